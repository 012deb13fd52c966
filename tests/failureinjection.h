#pragma once
// Real failures for tests that run as root, where a read-only folder stops no
// write: a child process whose files cannot grow past a limit (a full disk as
// the writer sees it), a child that runs as an unprivileged user (for whom a
// folder or file without permissions cannot be read), FIFOs and links, and a
// file whose opening is held back.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace FailureInjection
{

// Runs work in a forked child after prepare (which makes the failure) returned
// true. Returns the text work returned, or a text starting with "child " when
// the child could not report.
inline QString inChild(const std::function<bool()> &prepare, const std::function<QString()> &work)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return QStringLiteral("child not started: no pipe");
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return QStringLiteral("child not started: no fork");
    }
    if (pid == 0) {
        close(fds[0]);
        // A child stuck (a lock some thread of the parent held at the fork)
        // fails its test instead of hanging it.
        alarm(120);
        if (!prepare())
            _exit(3);
        const QByteArray answer = work().toUtf8();
        qint64 sent = 0;
        while (sent < answer.size()) {
            const ssize_t n = write(fds[1], answer.constData() + sent, size_t(answer.size() - sent));
            if (n <= 0)
                _exit(4);
            sent += n;
        }
        _exit(0);
    }
    close(fds[1]);
    QByteArray answer;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, int(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("child failed with status %1").arg(status);
    return QString::fromUtf8(answer);
}

// Runs work in a child in which no file can grow beyond limitBytes: with
// SIGXFSZ ignored, a write past the limit fails with EFBIG as on a full disk.
inline QString withFileSizeLimit(qint64 limitBytes, const std::function<QString()> &work)
{
    return inChild(
        [limitBytes] {
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit;
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = rlim_t(limitBytes);
            return setrlimit(RLIMIT_FSIZE, &limit) == 0;
        },
        work);
}

// The user "nobody", who owns nothing and reads only what permissions allow.
inline bool unprivilegedUser(uid_t &uid, gid_t &gid)
{
    const struct passwd *user = getpwnam("nobody");
    if (!user)
        return false;
    uid = user->pw_uid;
    gid = user->pw_gid;
    return true;
}

// Runs work in a forked child that has given up root for the user "nobody"
// (no supplementary groups), so that permissions hold. Returns as withFileSizeLimit.
inline QString asUnprivilegedUser(const std::function<QString()> &work)
{
    return inChild(
        [] {
            uid_t uid = 0;
            gid_t gid = 0;
            return unprivilegedUser(uid, gid) && setgroups(0, nullptr) == 0 && setgid(gid) == 0 &&
                   setuid(uid) == 0 && getuid() == uid && geteuid() == uid;
        },
        work);
}

// Makes path and everything below it (links themselves, not their targets)
// the unprivileged user's, so that a child run asUnprivilegedUser can work there.
inline bool giveToUnprivilegedUser(const QString &path)
{
    static uid_t uid;
    static gid_t gid;
    if (!unprivilegedUser(uid, gid))
        return false;
    return nftw(
               QFile::encodeName(path).constData(),
               [](const char *entry, const struct stat *, int, struct FTW *) {
                   return lchown(entry, uid, gid) == 0 ? 0 : 1;
               },
               16, FTW_PHYS) == 0;
}

inline bool makeFifo(const QString &path)
{
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A symbolic link at link whose target text is exactly target.
inline bool makeLink(const QString &target, const QString &link)
{
    return symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

// A file of size bytes that takes no space (a hole), for size bounds.
inline bool makeSparseFile(const QString &path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// A file or folder whose name, in bytes, need not be valid UTF-8 (Qt cannot spell
// such names): folder + "/" + name, made with open(2) or mkdir(2).
inline bool makeRawFile(const QString &folder, const QByteArray &name, const QByteArray &content)
{
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = write(fd, content.constData(), size_t(content.size())) == content.size();
    return close(fd) == 0 && written;
}
inline bool makeRawFolder(const QString &folder, const QByteArray &name)
{
    return mkdir((QFile::encodeName(folder) + '/' + name).constData(), 0755) == 0;
}
// True when folder + "/" + name exists (links not followed).
inline bool rawExists(const QString &folder, const QByteArray &name)
{
    struct stat info;
    return lstat((QFile::encodeName(folder) + '/' + name).constData(), &info) == 0;
}

// Holds back the next opening of a file by anyone else (a write lease): the opener
// waits until release(), or until the kernel's lease-break time has passed. The file
// must not be open elsewhere when the hold begins; isHeld() says whether it took.
class OpenHeld
{
public:
    explicit OpenHeld(const QString &path)
    {
        m_oldSigio = ::signal(SIGIO, SIG_IGN); // a lease's break is told by SIGIO
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd >= 0 && ::fcntl(m_fd, F_SETLEASE, F_WRLCK) != 0)
            release();
    }
    ~OpenHeld()
    {
        release();
        ::signal(SIGIO, m_oldSigio);
    }
    OpenHeld(const OpenHeld &) = delete;
    OpenHeld &operator=(const OpenHeld &) = delete;

    bool isHeld() const { return m_fd >= 0; }
    void release()
    {
        if (m_fd < 0)
            return;
        ::fcntl(m_fd, F_SETLEASE, F_UNLCK);
        ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    sighandler_t m_oldSigio = SIG_DFL;
};

} // namespace FailureInjection
