/*
 * Finds which process owns a listening TCP socket and ends it with signals, working from text and
 * links under /proc. freeTcpPort drives it: findTcpPortOwner matches socket inodes from the
 * kernel's table against the descriptor links of running processes, and terminateProcessById
 * checks isProtectedProcess before it signals. Nothing is kept between calls, so each check reads
 * /proc afresh and may see a process that has exited since the last one. A stat that cannot be
 * read or parsed comes back with ok false, and callers must test that before using its fields.
 */
#include "device/freetcpport.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace
{

const quint64 kKernelThreadFlag = 0x00200000; // PF_KTHREAD
const char kListenState[] = "0A";

QByteArray readProcFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

ProcStat readStat(qint64 pid)
{
    return parseProcStat(readProcFile(QStringLiteral("/proc/%1/stat").arg(pid)));
}

bool isGone(qint64 pid)
{
    // A zombie stays listed in /proc until its parent reaps it, yet its descriptors are already
    // closed, so it counts as gone; waiting for the entry to vanish could run out the time.
    const ProcStat stat = readStat(pid);
    return !stat.ok || stat.state == 'Z' || stat.state == 'X';
}

bool isAncestorOfSelf(qint64 pid)
{
    qint64 current = qint64(getppid());
    // The climb normally ends at 0, the parent of pid 1 or of an unreadable process. The depth
    // limit ends it even if parents change between reads.
    for (int depth = 0; current > 0 && depth < 4096; ++depth) {
        if (current == pid)
            return true;
        current = parentProcessId(current);
    }
    return false;
}

bool isSystemImage(const QString &exe, const QString &comm)
{
    // The closing slash keeps the match to whole folders: "/sbin/init" matches, "/sbin-old/init"
    // does not.
    static const char *const systemFolders[] = {"/sbin/", "/usr/sbin/", "/lib/systemd/", "/usr/lib/systemd/",
                                                "/usr/libexec/"};
    for (const char *folder : systemFolders) {
        if (exe.startsWith(QLatin1String(folder)))
            return true;
    }
    return comm == QLatin1String("systemd") || comm == QLatin1String("init");
}

bool isAdbProcess(qint64 pid)
{
    const ProcStat stat = readStat(pid);
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return stat.ok &&
           (stat.comm == QLatin1String("adb") || QFileInfo(exe).fileName() == QLatin1String("adb"));
}

} // namespace

QList<quint64> listeningInodes(const QByteArray &procNetTcp, int port)
{
    QList<quint64> inodes;
    const QList<QByteArray> lines = procNetTcp.split('\n');
    for (int i = 1; i < lines.size(); ++i) { // line 0 is the header
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        if (fields.size() < 10)
            continue;
        const QByteArray &local = fields.at(1);
        const int colon = local.lastIndexOf(':');
        if (colon < 0)
            continue;
        bool ok = false;
        // The port is the hex text after the last colon: "0100007F:13AD" gives 0x13AD, which is
        // 5037.
        const int localPort = local.mid(colon + 1).toInt(&ok, 16);
        if (!ok || localPort != port || fields.at(3) != kListenState)
            continue;
        const quint64 inode = fields.at(9).toULongLong(&ok);
        if (ok && inode != 0)
            inodes.append(inode);
    }
    return inodes;
}

ProcStat parseProcStat(const QByteArray &statText)
{
    ProcStat stat;
    // The name may itself hold spaces and brackets, so it runs from the first "(" to the last ")":
    // "42 (a) b) S 1" gives the name "a) b". Splitting the whole line at spaces would shift the
    // later fields.
    const int open = statText.indexOf('(');
    const int close = statText.lastIndexOf(')');
    if (open <= 0 || close < open)
        return stat;
    bool ok = false;
    stat.pid = statText.left(open).trimmed().toLongLong(&ok);
    if (!ok)
        return stat;
    stat.comm = QString::fromUtf8(statText.mid(open + 1, close - open - 1));
    const QList<QByteArray> rest = statText.mid(close + 1).simplified().split(' ');
    // state ppid pgrp session tty_nr tpgid flags ...
    if (rest.size() < 7 || rest.at(0).size() != 1)
        return stat;
    stat.state = rest.at(0).at(0);
    stat.ppid = rest.at(1).toLongLong(&ok);
    if (!ok)
        return stat;
    stat.flags = rest.at(6).toULongLong(&ok);
    // Set only here, so an early return leaves ok false even when pid or comm is already filled
    // in.
    stat.ok = ok;
    return stat;
}

qint64 findTcpPortOwner(int port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QList<quint64> inodes = listeningInodes(table.readAll(), port);
    if (inodes.isEmpty())
        return 0;

    QHash<quint64, qint64> owners;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : pids) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (!ok)
            continue;
        const QString fdDir = QStringLiteral("/proc/%1/fd").arg(pid);
        // A socket's link points to no real path, and QDir lists such broken links only with
        // QDir::System.
        const QStringList fds = QDir(fdDir).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &fd : fds) {
            const QByteArray target = QFile::symLinkTarget(fdDir + QLatin1Char('/') + fd).toUtf8();
            // symLinkTarget makes the text absolute; the link itself reads "socket:[inode]".
            const int at = target.lastIndexOf("socket:[");
            if (at < 0 || !target.endsWith(']'))
                continue;
            // Skips the 8 characters of "socket:[" and the closing bracket: in
            // "/proc/77/fd/socket:[4242]", at is 12 and the size 25, leaving 25 - 12 - 9 = 4
            // digits.
            const quint64 inode = target.mid(at + 8, target.size() - at - 9).toULongLong(&ok);
            // Several processes can share one inherited socket; the first one listed is kept.
            if (ok && inodes.contains(inode) && !owners.contains(inode))
                owners.insert(inode, pid);
        }
    }
    for (quint64 inode : inodes) {
        if (owners.contains(inode))
            return owners.value(inode);
    }
    return 0;
}

qint64 parentProcessId(qint64 pid)
{
    if (pid <= 0)
        return 0;
    const ProcStat stat = readStat(pid);
    return stat.ok ? stat.ppid : 0;
}

// Doubt counts as protection: an unreadable stat, folder or exe link gives true, so a process that
// cannot be identified gets no signal.
bool isProtectedProcess(qint64 pid)
{
    if (pid <= 1 || pid == qint64(getpid()) || isAncestorOfSelf(pid))
        return true;
    const ProcStat stat = readStat(pid);
    if (!stat.ok || stat.pid != pid)
        return true;
    if ((stat.flags & kKernelThreadFlag) || stat.ppid == 2 || pid == 2)
        return true;
    struct stat info;
    const QByteArray procDir = QStringLiteral("/proc/%1").arg(pid).toLocal8Bit();
    if (::stat(procDir.constData(), &info) != 0 || info.st_uid != geteuid())
        return true;
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (exe.isEmpty())
        return true;
    return isSystemImage(exe, stat.comm);
}

bool terminateProcessById(qint64 pid, CancelGate *stop)
{
    if (pid <= 0 || isProtectedProcess(pid))
        return false;
    const int endSignals[] = {SIGTERM, SIGKILL};
    for (int sig : endSignals) {
        int sent = -1;
        // The result of kill goes into sent, while the lambda's fixed true lets the test below
        // tell only whether the gate let it run.
        const auto send = [&] {
            sent = ::kill(pid_t(pid), sig);
            return true;
        };
        if (stop ? !stop->runUnlessCancelled(send) : !send())
            return false;
        // A failed kill may just mean that the process exited first, which still counts as
        // success.
        if (sent != 0)
            return isGone(pid);
        // Up to 100 waits of 20 ms, about 2 seconds per signal, during which the calling thread is
        // blocked.
        for (int i = 0; i < 100; ++i) {
            if (isGone(pid))
                return true;
            QThread::msleep(20);
        }
    }
    return isGone(pid);
}

bool freeTcpPort(int port, CancelGate *stop)
{
    const qint64 pid = findTcpPortOwner(port);
    if (pid <= 0)
        return false;
    // Only an adb parent is ended with it (it would restart the server);
    // any other parent may be the user's session.
    const qint64 parent = parentProcessId(pid);
    if (parent > 1 && isAdbProcess(parent))
        terminateProcessById(parent, stop);
    return terminateProcessById(pid, stop);
}
