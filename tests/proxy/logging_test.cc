/*
 * Logs through the macros and LogMessage, then reads the file back and compares its lines with
 * patterns or counts. The fixture gives a test its own temporary directory and points the logger
 * at a file in it, so the lines found there come from that test alone. ReadFile and Lines turn the
 * file into a list in which a missing final newline stays visible. Two tests need other processes:
 * one forks two writers onto the same file, the other lets fatal checks end a child and matches
 * its standard error.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "proxy/base/logging.h"

namespace
{

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Marks a last line without a newline instead of accepting it: "a\nb" gives "a" and "b<no
// newline>", which then fails the exact patterns. Empty text gives no lines.
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no newline>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class LoggingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char dir_template[] = "/tmp/proxy-logging-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(dir_template));
        dir_ = dir_template;
        log_path_ = dir_ + "/debug.log";
        logging::SetLogFileName(log_path_);
    }

    void TearDown() override
    {
        // The logger is taken off the file before its directory is removed.
        logging::SetLogFileName(std::string());
        std::string command = "rm -rf '" + dir_ + "'";
        ASSERT_EQ(0, system(command.c_str()));
    }

    std::string dir_;
    std::string log_path_;
};

// Matches an opening bracket, four digits, a slash, six digits and a colon, such as
// "[1234/567890:". The severity name follows directly.
const char kPrefix[] = R"(\[\d{4}/\d{6}:)";

TEST_F(LoggingTest, WritesThePrefixAndSendsErrorsToStandardError)
{
    struct stat info;
    EXPECT_NE(0, stat(log_path_.c_str(), &info)) << "no file before the first line";

    const struct {
        logging::LogSeverity severity;
        const char *name;
        bool on_stderr;
    } cases[] = {
        {logging::LOG_INFO, "INFO", false},
        {logging::LOG_WARNING, "WARNING", false},
        {logging::LOG_ERROR, "ERROR", true},
    };
    for (const auto &c : cases) {
        testing::internal::CaptureStderr();
        // Must stay directly above the LogMessage line, because the number is computed as this
        // line plus one.
        int line = __LINE__ + 1;
        logging::LogMessage(__FILE__, line, c.severity).stream() << "message " << 42;
        std::string err = testing::internal::GetCapturedStderr();
        std::string expected = std::string(kPrefix) + c.name + R"(:logging_test\.cc\()" +
                               std::to_string(line) + R"(\)\] message 42)";
        // The file grows over the three cases, so only its last line belongs to the current one.
        std::vector<std::string> lines = Lines(ReadFile(log_path_));
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(std::regex_match(lines.back(), std::regex(expected))) << lines.back();
        EXPECT_EQ(c.on_stderr, !err.empty()) << c.name;
        if (c.on_stderr) {
            // regex_match covers the whole text, so standard error must hold exactly this one line
            // and its newline.
            EXPECT_TRUE(std::regex_match(err, std::regex(expected + "\n"))) << err;
        }
    }
    EXPECT_EQ(3u, Lines(ReadFile(log_path_)).size());
}

TEST(LoggingNames, SeverityNames)
{
    // Below zero the name carries the negated value. INT_MIN is the edge: 2147483648 does not fit
    // an int, so the negation needs a wider type.
    const struct {
        logging::LogSeverity severity;
        const char *name;
    } cases[] = {{0, "INFO"},  {1, "WARNING"},   {2, "ERROR"},     {3, "ERROR_REPORT"},
                 {4, "FATAL"}, {-1, "VERBOSE1"}, {-2, "VERBOSE2"}, {INT_MIN, "VERBOSE2147483648"}};
    for (const auto &c : cases)
        EXPECT_EQ(c.name, logging::SeverityName(c.severity));
}

TEST_F(LoggingTest, KeepsErrnoAndAppendsTheSystemText)
{
    // Logging makes system calls of its own, and a caller must still find its errno afterwards.
    errno = EAGAIN;
    LOG(INFO) << "plain";
    EXPECT_EQ(EAGAIN, errno);

    errno = ENOENT;
    PLOG(WARNING) << "opening";
    EXPECT_EQ(ENOENT, errno);
    std::vector<std::string> lines = Lines(ReadFile(log_path_));
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(std::string::npos, lines[1].find("] opening: No such file or directory")) << lines[1];
}

TEST_F(LoggingTest, FallsBackToTheCurrentDirectory)
{
    char old_cwd[4096];
    ASSERT_NE(nullptr, getcwd(old_cwd, sizeof(old_cwd)));
    ASSERT_EQ(0, chdir(dir_.c_str()));
    // No directory can be created under /proc, so this path cannot be opened even by root, and the
    // line has to land in debug.log in the current directory.
    logging::SetLogFileName("/proc/no-such-folder/debug.log");
    LOG(WARNING) << "beside the current directory";
    // Goes back before TearDown removes the directory that was current.
    ASSERT_EQ(0, chdir(old_cwd));
    EXPECT_NE(std::string::npos, ReadFile(dir_ + "/debug.log").find("beside the current directory"));
}

TEST_F(LoggingTest, DebugChecksAreNotEvaluated)
{
    int evaluated = 0;
    // If the condition were evaluated, it would both raise the counter and fail, since 1 is not
    // above 100.
    DCHECK(++evaluated > 100) << "never";
    DCHECK_EQ(++evaluated, 100);
    EXPECT_EQ(0, evaluated);
    CHECK(++evaluated == 1) << "fatal checks always run";
    CHECK_EQ(1, evaluated);
    EXPECT_EQ(1, evaluated);
    // The text is allocated for the caller, who has to delete it.
    std::string *text = logging::CheckOpMessage(1, 2, "a == b");
    EXPECT_EQ("a == b (1 vs. 2)", *text);
    delete text;
}

TEST_F(LoggingTest, TwoProcessesNeverInterleaveWithinALine)
{
    const int kLines = 200;
    // Long enough that a line written in several pieces would very likely be cut by the other
    // process.
    const size_t kPayload = 20000;
    std::vector<pid_t> children;
    for (char marker : {'A', 'B'}) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            logging::SetLogFileName(log_path_);
            std::string payload(kPayload, marker);
            for (int i = 0; i < kLines; ++i)
                LOG(INFO) << marker << ' ' << payload;
            // _exit keeps the child from returning into the remaining tests and from flushing
            // output buffers copied from the parent.
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(pid, waitpid(pid, &status, 0));
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    std::map<char, int> counts;
    // The payload group accepts both letters on purpose: a mixed payload gets past the shape and
    // is then caught by the exact comparison with 20000 copies of its marker.
    std::regex shape(std::string(kPrefix) + R"(INFO:logging_test\.cc\(\d+\)\] ([AB]) ([AB]+))");
    for (const std::string &line : Lines(ReadFile(log_path_))) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, shape)) << line.substr(0, 80);
        char marker = match.str(1)[0];
        EXPECT_EQ(std::string(kPayload, marker), match.str(2));
        ++counts[marker];
    }
    EXPECT_EQ(kLines, counts['A']);
    EXPECT_EQ(kLines, counts['B']);
}

using LoggingDeathTest = LoggingTest;

TEST_F(LoggingDeathTest, FailedFatalCheckEndsTheProcess)
{
    // In this style the child starts the test program afresh and runs only this test up to the
    // statement, rather than continuing from a forked copy.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    int one = 1;
    EXPECT_DEATH(CHECK(one == 2) << "boom",
                 R"(FATAL:logging_test\.cc\([0-9]+\)\] Check failed: one == 2\. boom)");
    // The pattern is searched for in the child's standard error, where the operands appear as
    // written, followed by their values 1 and 2.
    EXPECT_DEATH(CHECK_EQ(one, 2), R"(Check failed: one == 2 \(1 vs\. 2\))");
    EXPECT_DEATH(LOG(FATAL) << "stop", "stop");
}

} // namespace
