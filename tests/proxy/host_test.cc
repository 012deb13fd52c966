// Runs every host scenario in a process of its own, each with a private
// $ZEPHIPC_DIR, and afterwards ends the fake services it started and removes
// the folder.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace
{

const std::chrono::seconds kScenarioLimit(60);

// A file that cannot be opened yields an empty string, so a scenario that wrote no service log
// simply gives EndServices nothing to do.
std::string ReadFile(const std::string &path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Expects a flat folder: unlink does not remove directories, so a subfolder would stay and make
// rmdir fail.
void RemoveTree(const std::string &path)
{
    if (DIR *dir = opendir(path.c_str())) {
        while (struct dirent *entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..")
                unlink((path + "/" + name).c_str());
        }
        closedir(dir);
    }
    rmdir(path.c_str());
}

// The services a scenario's library or host started, by the pids they logged.
void EndServices(const std::string &dir)
{
    std::istringstream log(ReadFile(dir + "/service.log"));
    std::string line;
    while (std::getline(log, line)) {
        std::istringstream words(line);
        std::string word, who;
        long pid = 0;
        // A line such as "start host 4312" gives pid 4312; other lines are skipped. Pids of 1 and
        // below are refused because kill treats 0 and negative numbers as process groups, and 1 is
        // init.
        if (!(words >> word >> who >> pid) || word != "start" || pid <= 1)
            continue;
        // The logged process may have ended and its pid gone to another one, so the kill depends
        // on what the pid runs now. A pid that is gone reads as empty and does not match.
        std::string cmdline = ReadFile("/proc/" + std::to_string(pid) + "/cmdline");
        if (cmdline.find("zavorazava.exe") != std::string::npos)
            kill(static_cast<pid_t>(pid), SIGKILL);
    }
}

std::vector<std::string> ListScenarios()
{
    std::vector<std::string> names;
    std::string command = std::string("'") + HOST_SCENARIOS + "' --gtest_list_tests";
    FILE *list = popen(command.c_str(), "r");
    if (!list)
        return names;
    char buffer[512];
    std::string suite;
    while (fgets(buffer, sizeof(buffer), list)) {
        std::string line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == ' '))
            line.pop_back();
        if (line.empty())
            continue;
        // The listing puts a suite flush left with its dot and its tests indented below, so
        // "Suite." followed by "  Name" becomes "Suite.Name".
        if (line[0] != ' ')
            suite = line;
        else
            names.push_back(suite + line.substr(line.find_first_not_of(' ')));
    }
    pclose(list);
    return names;
}

class HostScenario : public ::testing::Test
{
public:
    explicit HostScenario(const std::string &name) : name_(name) {}

    void TestBody() override
    {
        char dir_template[] = "/tmp/proxyhost-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(dir_template));
        std::string dir = dir_template;
        std::string out_path = dir + "/host-output.txt";

        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Set in the child, between fork and exec, so the folder reaches this scenario and the
            // services it starts but not the test runner.
            setenv("ZEPHIPC_DIR", dir.c_str(), 1);
            int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, 1);
            dup2(out, 2);
            std::string filter = "--gtest_filter=" + name_;
            execl(HOST_SCENARIOS, HOST_SCENARIOS, filter.c_str(), static_cast<char *>(nullptr));
            // Reached when execl failed. _exit skips the exit handlers and the stdio buffers
            // copied from the parent, and 127 makes the scenario fail.
            _exit(127);
        }

        int status = 0;
        bool ended = false;
        auto end = std::chrono::steady_clock::now() + kScenarioLimit;
        // waitpid has no timeout, so it is polled without blocking until the child ends or the
        // limit passes.
        while (std::chrono::steady_clock::now() < end) {
            pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                ended = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!ended) {
            // The blocking wait reaps the killed child and leaves a signal status, so WIFEXITED is
            // false below.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        EndServices(dir);
        // Both files lie in the folder, so they are read before it is removed.
        std::string output = ReadFile(out_path);
        std::string service_log = ReadFile(dir + "/service.log");
        RemoveTree(dir);

        EXPECT_TRUE(ended) << name_ << " did not end within " << kScenarioLimit.count() << " s";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << name_ << " ended with status " << status << "\n--- host output\n"
            << output << "--- service log\n"
            << service_log;
    }

private:
    std::string name_;
};

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The names are needed before RUN_ALL_TESTS, since tests must be registered by then.
    std::vector<std::string> scenarios = ListScenarios();
    if (scenarios.empty()) {
        fprintf(stderr, "no scenarios listed by %s\n", HOST_SCENARIOS);
        return 1;
    }
    for (const std::string &name : scenarios) {
        // "Suite.Name" is shown as "Name"; the lambda keeps the full name, which the child's
        // filter needs.
        std::string test_name = name.substr(name.find('.') + 1);
        ::testing::RegisterTest("HostScenario", test_name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                [name]() -> ::testing::Test * { return new HostScenario(name); });
    }
    return RUN_ALL_TESTS();
}
