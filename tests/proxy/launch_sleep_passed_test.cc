// The runtime pieces the proxy needs: the detached launch, the sleep, and a
// bound argument that is freed with a task that never runs.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "proxy/base/bind.h"
#include "proxy/base/bind_helpers.h"
#include "proxy/base/launch.h"
#include "proxy/base/location.h"
#include "proxy/base/message_loop.h"
#include "proxy/base/platform_thread.h"

namespace
{

// Splits the report at white space into pairs, so "fd0 /dev/null" becomes the value "/dev/null"
// under "fd0". A file that does not exist yet gives an empty map, which is what the launch test
// polls on.
std::map<std::string, std::string> ReadReport(const std::string &path)
{
    std::map<std::string, std::string> values;
    std::ifstream in(path);
    std::string key, value;
    while (in >> key >> value)
        values[key] = value;
    return values;
}

TEST(LaunchProcessDetached, RunsInItsOwnSessionWithNothingInherited)
{
    // mkdtemp replaces the X characters in place, so this has to be a writable array and holds the
    // real name afterwards.
    char dir_template[] = "/tmp/launchtest-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dir_template));
    std::string out_path = std::string(dir_template) + "/report";
    // The probe learns where to write from its environment, so the variable must be set before the
    // launch.
    setenv("PROBE_OUT", out_path.c_str(), 1);

    // A descriptor without close-on-exec, a blocked and an ignored signal:
    // none of them may reach the program.
    int leaky = open("/dev/null", O_RDONLY);
    ASSERT_GE(leaky, 0);
    sigset_t usr1, old_mask;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &usr1, &old_mask);
    struct sigaction ignore = {}, old_usr2;
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGUSR2, &ignore, &old_usr2);

    bool launched = base::LaunchProcessDetached(base::FilePath(LAUNCH_PROBE));

    // The signal state is put back before launched is asserted: a failing ASSERT returns from the
    // test at once and would leave later tests with SIGUSR1 blocked and SIGUSR2 ignored.
    sigaction(SIGUSR2, &old_usr2, nullptr);
    pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    close(leaky);
    ASSERT_TRUE(launched);

    // A busy machine may be slow to start the program.
    std::map<std::string, std::string> report;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (report.empty() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        report = ReadReport(out_path);
    }
    unlink(out_path.c_str());
    rmdir(dir_template);
    ASSERT_FALSE(report.empty()) << "the program did not run";

    // getsid here gives the session of the test process, which the probe must have left.
    EXPECT_NE(std::to_string(getsid(0)), report["sid"]);
    EXPECT_NE(report["pid"], report["sid"]) << "a session leader could take a terminal";
    EXPECT_EQ("/dev/null", report["fd0"]);
    EXPECT_EQ("/dev/null", report["fd1"]);
    EXPECT_EQ("/dev/null", report["fd2"]);
    // The leaky descriptor would be counted here if it survived the launch.
    EXPECT_EQ("0", report["extra-fds"]);
    EXPECT_EQ("0", report["usr1-blocked"]);
    EXPECT_EQ("0", report["usr2-ignored"]);
}

TEST(LaunchProcessDetached, FailsForAMissingOrNonExecutableProgram)
{
    EXPECT_FALSE(base::LaunchProcessDetached(base::FilePath("/nonexistent/zavorazava.exe")));
    EXPECT_FALSE(base::LaunchProcessDetached(base::FilePath()));
    // mkstemp creates the file readable and writable by its owner but without an execute bit, so
    // the path exists and still cannot be run.
    char path[] = "/tmp/launchtest-plain-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_FALSE(base::LaunchProcessDetached(base::FilePath(path)));
    unlink(path);
}

// Does nothing, but has to be installed: the default action of SIGALRM ends the process, and an
// ignored signal would not interrupt a sleep.
void AlarmHandler(int) {}

TEST(PlatformThreadSleep, SleepsTheWholeDurationAcrossSignals)
{
    struct sigaction action = {}, old;
    action.sa_handler = &AlarmHandler;
    sigaction(SIGALRM, &action, &old);
    pthread_t sleeper = pthread_self();
    // The signal goes to the sleeping thread itself, about 20 ms into its 80 ms. A sleep that gave
    // up on the interruption would measure roughly 20 ms and fail the check below.
    std::thread interrupter([sleeper] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        pthread_kill(sleeper, SIGALRM);
    });
    auto start = std::chrono::steady_clock::now();
    base::PlatformThread::Sleep(base::TimeDelta::FromMilliseconds(80));
    auto slept = std::chrono::steady_clock::now() - start;
    interrupter.join();
    sigaction(SIGALRM, &old, nullptr);
    EXPECT_GE(slept, std::chrono::milliseconds(80));

    start = std::chrono::steady_clock::now();
    base::PlatformThread::Sleep(base::TimeDelta::FromMilliseconds(-5));
    // Not slept at all; the bound is only for a busy machine's scheduling.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

// Adds one to an int owned by the test, so a deletion can still be seen once the object is gone.
struct Counted {
    explicit Counted(int *deleted) : deleted_(deleted) {}
    ~Counted() { ++*deleted_; }
    int *deleted_;
};

// Owns what it is given. Only a non-null argument counts as taken, which tells a real hand-over
// from a later run that gets null.
void TakeAndDelete(int *took, Counted *counted)
{
    if (counted)
        ++*took;
    delete counted;
}

TEST(Passed, AnUnrunTaskFreesItsArgumentAndARunHandsItOver)
{
    int deleted = 0, took = 0;
    {
        base::MessageLoop loop;
        loop.PostTask(FROM_HERE, base::Bind(&TakeAndDelete, &took, base::Passed(new Counted(&deleted))));
        // The loop goes away with the task still queued.
    }
    EXPECT_EQ(1, deleted);
    EXPECT_EQ(0, took);

    base::Closure closure = base::Bind(&TakeAndDelete, &took, base::Passed(new Counted(&deleted)));
    closure.Run();
    EXPECT_EQ(1, took);
    EXPECT_EQ(2, deleted);
    // Handed over once: a second run passes null.
    closure.Run();
    // Still 1 because the second run got null, and the deletion count of 2 after Reset shows that
    // the closure kept nothing to free again.
    EXPECT_EQ(1, took);
    closure.Reset();
    EXPECT_EQ(2, deleted);
}

} // namespace
