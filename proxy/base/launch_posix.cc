#include "proxy/base/launch.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace base
{

namespace
{

// Only async-signal-safe calls from here on: the caller may have threads.
[[noreturn]] void ExecInGrandchild(const char *program, int report_fd)
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction action;
    memset(&action, 0, sizeof(action));
    action.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig)
        sigaction(sig, &action, nullptr);

    int null_fd = open("/dev/null", O_RDWR);
    if (null_fd < 0 || dup2(null_fd, STDIN_FILENO) < 0 || dup2(null_fd, STDOUT_FILENO) < 0 ||
        dup2(null_fd, STDERR_FILENO) < 0) {
        int err = errno;
        (void)!write(report_fd, &err, sizeof(err));
        _exit(127);
    }
    // Every other descriptor closes at exec, the report pipe included.
    if (syscall(SYS_close_range, 3U, ~0U, 4U /* CLOSE_RANGE_CLOEXEC */) != 0) {
        struct rlimit limit;
        int max_fd = 65536;
        if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
            limit.rlim_cur < static_cast<rlim_t>(max_fd))
            max_fd = static_cast<int>(limit.rlim_cur);
        for (int fd = 3; fd < max_fd; ++fd)
            fcntl(fd, F_SETFD, FD_CLOEXEC);
    }

    char *const argv[] = {const_cast<char *>(program), nullptr};
    execv(program, argv);
    int err = errno;
    (void)!write(report_fd, &err, sizeof(err));
    _exit(127);
}

} // namespace

bool LaunchProcessDetached(const FilePath &program)
{
    if (program.empty())
        return false;
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return false;

    pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        close(report[0]);
        // The second fork leaves the program without a parent to wait for it
        // and outside the caller's session and process group.
        if (setsid() < 0) {
            int err = errno;
            (void)!write(report[1], &err, sizeof(err));
            _exit(127);
        }
        pid_t grandchild = fork();
        if (grandchild < 0) {
            int err = errno;
            (void)!write(report[1], &err, sizeof(err));
            _exit(127);
        }
        if (grandchild == 0)
            ExecInGrandchild(program.value().c_str(), report[1]);
        _exit(0);
    }

    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // End of file without an error code: exec closed the pipe.
    int err = 0;
    ssize_t got;
    do {
        got = read(report[0], &err, sizeof(err));
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    return got == 0;
}

} // namespace base
