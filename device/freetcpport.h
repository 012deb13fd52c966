#pragma once
// Ends the process that listens on a local TCP port (a stale adb server
// holding its port). Linux: /proc/net/tcp gives the socket, /proc/<pid>/fd
// its owner. Protected processes are never ended: pid 1, the studio and its
// ancestors, kernel threads, other users' processes and system daemons.
#include <QByteArray>
#include <QList>
#include <QString>

#include "base/cancelgate.h"

struct ProcStat {
    bool ok = false;
    qint64 pid = 0;
    QString comm;
    char state = 0;
    qint64 ppid = 0;
    quint64 flags = 0;
};

// True when the process that listened on the port was ended. A freeing given up
// through stop sends no signal once stop->cancel() has returned.
bool freeTcpPort(int port, CancelGate *stop = nullptr);
// Pid of the first IPv4 listener on the local port; 0 when none, -1 when the lookup fails.
qint64 findTcpPortOwner(int port);
// Pid of the parent, 0 when it cannot be read.
qint64 parentProcessId(qint64 pid);
// True for a process that must never be ended.
bool isProtectedProcess(qint64 pid);
// Ends an unprotected process (TERM, then KILL); true once it is gone.
bool terminateProcessById(qint64 pid, CancelGate *stop = nullptr);

// Socket inodes of the listening rows for a local port, in table order.
QList<quint64> listeningInodes(const QByteArray &procNetTcp, int port);
// The fields of /proc/<pid>/stat the checks need.
ProcStat parseProcStat(const QByteArray &statText);
