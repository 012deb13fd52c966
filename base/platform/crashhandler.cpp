#include "base/platform/crashhandler.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

extern char **environ;

namespace
{
char g_exePath[PATH_MAX];
std::vector<std::string> *g_noticeEnvStrings = nullptr;
std::vector<char *> *g_noticeEnv = nullptr;
char g_altStack[64 * 1024];

void writeAll(int fd, const char *text, size_t length)
{
    while (length > 0) {
        ssize_t n = ::write(fd, text, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text += n;
        length -= size_t(n);
    }
}

void writeText(int fd, const char *text)
{
    writeAll(fd, text, std::strlen(text));
}

// Async-signal-safe number formatting.
void writeNumber(int fd, unsigned long value, int base)
{
    char buf[32];
    int pos = int(sizeof(buf));
    do {
        buf[--pos] = "0123456789abcdef"[value % unsigned(base)];
        value /= unsigned(base);
    } while (value && pos > 0);
    if (base == 16) {
        buf[--pos] = 'x';
        buf[--pos] = '0';
    }
    writeAll(fd, buf + pos, sizeof(buf) - size_t(pos));
}

// fork() runs the library's fork handlers, which take the allocator's locks: a signal
// that arrived inside malloc would hang there. The raw system call takes no lock; the
// children only make system calls before execve.
pid_t rawFork()
{
    return pid_t(::syscall(SYS_fork));
}

// strsignal() may format into a buffer of its own: not for a signal handler.
const char *signalName(int signo)
{
    switch (signo) {
    case SIGSEGV:
        return "Segmentation fault";
    case SIGBUS:
        return "Bus error";
    case SIGFPE:
        return "Floating point exception";
    case SIGILL:
        return "Illegal instruction";
    case SIGABRT:
        return "Aborted";
    default:
        return "fatal signal";
    }
}

void startNoticeProcess()
{
    if (!g_noticeEnv || !g_exePath[0])
        return;
    pid_t child = rawFork();
    if (child != 0) {
        if (child > 0) {
            int status = 0;
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }
        return;
    }
    // Detach twice so the notice outlives this process and is nobody's zombie.
    ::setsid();
    if (rawFork() != 0)
        ::_exit(0);
    int devnull = ::open("/dev/null", O_RDWR);
    if (devnull >= 0) {
        ::dup2(devnull, 0);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
    }
    char *argv[] = {g_exePath, nullptr};
    ::execve(g_exePath, argv, g_noticeEnv->data());
    ::_exit(127);
}

void onFatalSignal(int signo, siginfo_t *info, void *)
{
    int fd = ::open("dumpfile.dmp", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        writeText(fd, "signal ");
        writeNumber(fd, unsigned(signo), 10);
        writeText(fd, " (");
        writeText(fd, signalName(signo));
        writeText(fd, ")\naddress ");
        writeNumber(fd, reinterpret_cast<unsigned long>(info ? info->si_addr : nullptr), 16);
        writeText(fd, "\npid ");
        writeNumber(fd, unsigned(::getpid()), 10);
        writeText(fd, "\nbacktrace:\n");
        void *frames[64];
        int count = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, count, fd);
        ::close(fd);
    }
    startNoticeProcess();
    // Let the default action end the process with the same signal.
    ::signal(signo, SIG_DFL);
    ::raise(signo);
}
} // namespace

void installCrashHandler()
{
    ssize_t n = ::readlink("/proc/self/exe", g_exePath, sizeof(g_exePath) - 1);
    g_exePath[n > 0 ? n : 0] = '\0';

    // The notice process's environment is built now: nothing may allocate in the handler.
    g_noticeEnvStrings = new std::vector<std::string>();
    for (char **e = environ; e && *e; ++e) {
        if (std::strncmp(*e, kCrashNoticeVariable, std::strlen(kCrashNoticeVariable)) != 0)
            g_noticeEnvStrings->push_back(*e);
    }
    g_noticeEnvStrings->push_back(std::string(kCrashNoticeVariable) + "=1");
    g_noticeEnv = new std::vector<char *>();
    for (std::string &s : *g_noticeEnvStrings)
        g_noticeEnv->push_back(s.data());
    g_noticeEnv->push_back(nullptr);

    // Warm up backtrace() so its first use is not inside the handler (it may load libgcc).
    void *warm[1];
    ::backtrace(warm, 1);

    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof(g_altStack);
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {
    };
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signo : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        ::sigaction(signo, &action, nullptr);
}
