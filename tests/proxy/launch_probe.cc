// Started detached by the launch test: writes what it inherited to $PROBE_OUT,
// one "key value" line each.
#include <dirent.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main()
{
    const char *out_path = getenv("PROBE_OUT");
    if (!out_path)
        return 2;
    std::string report;
    report += "pid " + std::to_string(getpid()) + "\n";
    report += "sid " + std::to_string(getsid(0)) + "\n";
    report += "pgid " + std::to_string(getpgid(0)) + "\n";
    for (int fd = 0; fd <= 2; ++fd) {
        char target[256] = {0};
        std::string link = "/proc/self/fd/" + std::to_string(fd);
        // readlink writes no terminating zero, so the buffer starts zeroed and one byte is held
        // back. A failed call means the descriptor is not open, and the word "closed" takes the
        // place of a target.
        if (readlink(link.c_str(), target, sizeof(target) - 1) < 0)
            snprintf(target, sizeof(target), "closed");
        report += "fd" + std::to_string(fd) + " " + target + "\n";
    }
    // Descriptors beyond stdio, not counting the one that lists them.
    int extra = 0;
    if (DIR *dir = opendir("/proc/self/fd")) {
        while (struct dirent *entry = readdir(dir)) {
            int fd = atoi(entry->d_name);
            // atoi turns "." and ".." into 0, which the test for fd above 2 rejects as well. The
            // directory stream's own descriptor exists only because of this count.
            if (entry->d_name[0] != '.' && fd > 2 && fd != dirfd(dir))
                ++extra;
        }
        closedir(dir);
    }
    report += "extra-fds " + std::to_string(extra) + "\n";
    sigset_t blocked;
    // With a null set the call changes nothing and only reads the current mask.
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    report += std::string("usr1-blocked ") + (sigismember(&blocked, SIGUSR1) ? "1" : "0") + "\n";
    struct sigaction action;
    sigaction(SIGUSR2, nullptr, &action);
    report += std::string("usr2-ignored ") + (action.sa_handler == SIG_IGN ? "1" : "0") + "\n";

    // The report is finished under another name and then renamed, so a reader polling for the
    // final name finds either nothing or the whole text.
    std::string tmp = std::string(out_path) + ".tmp";
    FILE *out = fopen(tmp.c_str(), "w");
    if (!out)
        return 2;
    fputs(report.c_str(), out);
    fclose(out);
    return rename(tmp.c_str(), out_path) == 0 ? 0 : 2;
}
