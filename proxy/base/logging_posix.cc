/*
 * Finds, opens and appends to the log file, and supplies the time stamp and the fatal exit. The
 * caller owns the descriptor that OpenLogFile returns: it passes it to each AppendToLogFile call
 * and gives it up with CloseLogFile.
 */
#include "proxy/base/logging_posix.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace logging
{
namespace internal
{

std::string DefaultLogFileName()
{
    char buffer[PATH_MAX];
    // readlink adds no terminator, so the length goes to the string explicitly. If it fails, the
    // bare name lands in the current directory.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return "debug.log";
    std::string path(buffer, static_cast<size_t>(length));
    std::string::size_type slash = path.rfind('/');
    // For "/opt/app/host" the last slash is at 8, so 9 characters stay: "/opt/app/".
    path.resize(slash == std::string::npos ? 0 : slash + 1);
    return path + "debug.log";
}

int OpenLogFile(const std::string &path)
{
    int fd;
    do {
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool AppendToLogFile(int fd, const std::string &text)
{
    int locked;
    do {
        // If locking fails for another reason, the text is still written, just unlocked.
        locked = flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);

    // O_APPEND puts every write at the current end; the lock keeps a line that
    // needs more than one write in one piece.
    bool ok = true;
    const char *p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t written = write(fd, p, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        p += written;
        left -= static_cast<size_t>(written);
    }
    if (locked == 0)
        flock(fd, LOCK_UN);
    return ok;
}

void CloseLogFile(int fd)
{
    // The descriptor is released even when close reports EINTR.
    close(fd);
}

std::string TimeStamp()
{
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    char buffer[32];
    // tm_mon counts from 0; 5 March, 14:07:09 gives "0305/140709".
    snprintf(buffer, sizeof(buffer), "%02d%02d/%02d%02d%02d", local.tm_mon + 1, local.tm_mday, local.tm_hour,
             local.tm_min, local.tm_sec);
    return buffer;
}

void StopForFatal()
{
    raise(SIGTRAP);
    // Reached only when SIGTRAP is handled or ignored; no exit handlers run.
    _exit(1);
}

} // namespace internal
} // namespace logging
