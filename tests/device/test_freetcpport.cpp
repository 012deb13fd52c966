// Finding and ending the process that listens on a local TCP port.
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include "device/freetcpport.h"
#include "tests/device/fakedeviceprocess.h"
#include "tests/device/privatenetwork.h"

namespace
{

// Rows in the layout of /proc/net/tcp: addresses and ports are hexadecimal, state 0A is a listener
// and 01 an established connection. 13AD is 5037, 1F90 is 8080 and D431 is 54321. For port 5037
// the table holds one established row, two usable listeners and one listener whose inode is 0.
const char kTcpTable[] =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
    "   0: 0100007F:13AD 0100007F:D431 01 00000000:00000000 00:00000000 00000000  1000        0 222 1 0 20 4 "
    "30 10 -1\n"
    "   1: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 333 1 0 100 "
    "0 0 10 0\n"
    "   2: 0100007F:13AD 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 111 1 0 100 "
    "0 0 10 0\n"
    "   3: 00000000:13AD 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 0 1 0 100 0 "
    "0 10 0\n"
    "   4: garbage line\n"
    "   5: 00000000:13AD 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 444 1 0 100 "
    "0 0 10 0\n";

// waitForFinished() returns false for a process that has already ended, so the state is looked at
// first.
bool waitGone(QProcess &p)
{
    return p.state() == QProcess::NotRunning || p.waitForFinished(30000);
}

// Binding is the test itself: listen() fails while another listener holds the port. The server
// closes as it leaves scope, so the check does not keep the port.
bool portIsFree(quint16 port)
{
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, port);
}

} // namespace

// Goes from the parsers, fed with fixed text, to real processes: a fake device listens, the
// functions look up its port and end it, and the test checks who survived.
class TestFreeTcpPort : public QObject
{
    Q_OBJECT
private slots:
    // A port found free a moment ago may be another suite's listener by now: with a
    // network of its own the test never ends a process it did not start.
    void initTestCase() { usePrivateNetwork(); }

    void tcpTable()
    {
        // 0x13AD is 5037. Row 0 is established, row 3 has no inode and row 4 cannot be parsed,
        // which leaves 111 and 444 in table order.
        QCOMPARE(listeningInodes(kTcpTable, 5037), (QList<quint64>{111, 444}));
        QCOMPARE(listeningInodes(kTcpTable, 8080), (QList<quint64>{333}));
        QVERIFY(listeningInodes(kTcpTable, 54321).isEmpty()); // only an established row uses it
        QVERIFY(listeningInodes(QByteArray(), 5037).isEmpty());
    }

    // After the name come the state, the parent id and, as the seventh field, the flags. The name
    // may itself hold blanks and parentheses, so it reaches to the last closing one: "77 (a (b) c)
    // R 12" gives "a (b) c" and parent 12.
    void statText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("comm");
        QTest::addColumn<qint64>("ppid");
        QTest::addColumn<quint64>("flags");
        QTest::newRow("plain") << QByteArray(
                                      "4321 (adb) S 1 4321 4321 0 -1 1077936192 120 0 0 0 1 2 0 0 20 0 3 0\n")
                               << true << "adb" << qint64(1) << quint64(1077936192);
        QTest::newRow("name with blanks and parentheses")
            << QByteArray("77 (a (b) c) R 12 77 77 34816 77 4194304 5 0 0 0") << true << "a (b) c"
            << qint64(12) << quint64(4194304);
        QTest::newRow("kernel thread") << QByteArray("2 (kthreadd) S 0 0 0 0 -1 2129984 0 0 0 0") << true
                                       << "kthreadd" << qint64(0) << quint64(2129984);
        QTest::newRow("cut short") << QByteArray("12 (x) S 1") << false << "x" << qint64(0) << quint64(0);
        QTest::newRow("no name") << QByteArray("12 x S 1 2 3 4 5 6") << false << "" << qint64(0)
                                 << quint64(0);
        QTest::newRow("empty") << QByteArray() << false << "" << qint64(0) << quint64(0);
    }

    void statText()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        QFETCH(QString, comm);
        QFETCH(qint64, ppid);
        QFETCH(quint64, flags);
        const ProcStat stat = parseProcStat(text);
        QCOMPARE(stat.ok, ok);
        // The other fields are compared only for a text that parsed, so the values in the failing
        // rows are mere fillers.
        if (ok) {
            QCOMPARE(stat.comm, comm);
            QCOMPARE(stat.ppid, ppid);
            QCOMPARE(stat.flags, flags);
        }
    }

    void listenerFoundAndEnded()
    {
        FakeDeviceProcess fake;
        // Port 0 lets the system pick a free port; fake.port then holds the real one.
        QVERIFY(fake.start({QStringLiteral("--port"), QStringLiteral("0")}));
        QCOMPARE(findTcpPortOwner(fake.port), fake.pid());
        QVERIFY(freeTcpPort(fake.port));
        // The fake is a child of this test, so QProcess has to collect it before it is fully gone.
        QVERIFY(waitGone(fake.process));
        QCOMPARE(findTcpPortOwner(fake.port), qint64(0));
        QVERIFY(portIsFree(fake.port));
    }

    void establishedOnlyIsNotFound()
    {
        FakeDeviceProcess fake;
        QVERIFY(fake.start());
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, fake.port);
        QVERIFY(client.waitForConnected(5000));
        // The client's own port appears in the table as a local address, but in an established
        // row. It must count as having no owner, and the connection has to outlive the call.
        QCOMPARE(findTcpPortOwner(client.localPort()), qint64(0));
        QVERIFY(!freeTcpPort(client.localPort()));
        QCOMPARE(client.state(), QAbstractSocket::ConnectedState);
    }

    void nothingListens()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        QCOMPARE(findTcpPortOwner(port), qint64(0));
        QVERIFY(!freeTcpPort(port));
    }

    void protectedProcesses()
    {
        QVERIFY(isProtectedProcess(1));
        QVERIFY(isProtectedProcess(0));
        QVERIFY(isProtectedProcess(qint64(getpid())));
        QVERIFY(isProtectedProcess(qint64(getppid())));
        // A refusal shows as false; if the call went through, the test would end itself here.
        QVERIFY(!terminateProcessById(qint64(getpid())));
        QVERIFY(!terminateProcessById(1));
        // In a container with its own process ids, 2 can be an ordinary process, so the check
        // applies only where it really is kthreadd.
        if (QFile::exists(QStringLiteral("/proc/2/stat")) && parseProcStat([] {
                                                                 QFile f(QStringLiteral("/proc/2/stat"));
                                                                 f.open(QIODevice::ReadOnly);
                                                                 return f.readAll();
                                                             }())
                                                                     .comm == QLatin1String("kthreadd"))
            QVERIFY(isProtectedProcess(2));
    }

    void otherUsersProcessIsLeftAlone()
    {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (geteuid() != 0 || setpriv.isEmpty())
            QSKIP("needs root and setpriv to start a process of another user");
        QProcess other;
        other.start(setpriv,
                    {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                     QStringLiteral("--clear-groups"), QStringLiteral("sleep"), QStringLiteral("600")});
        QVERIFY(other.waitForStarted(30000));
        // Until setpriv has become the other user and started sleep, the process is still ours.
        const QString proc = QStringLiteral("/proc/%1").arg(other.processId());
        // The lambda runs again at each poll. Both conditions are needed, as the owner changes
        // before setpriv is replaced by sleep.
        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo(proc).ownerId() == 65534 &&
                [&proc] {
                    QFile f(proc + QStringLiteral("/stat"));
                    return f.open(QIODevice::ReadOnly) &&
                           parseProcStat(f.readAll()).comm == QLatin1String("sleep");
                }(),
            30000);
        // Root may signal other users' processes, so the refusal has to come from the functions
        // and not from the system.
        QVERIFY(isProtectedProcess(other.processId()));
        QVERIFY(!terminateProcessById(other.processId()));
        QCOMPARE(other.state(), QProcess::Running);
        other.kill();
        other.waitForFinished(5000);
    }

    void parentEndedOnlyWhenAdb_data()
    {
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<bool>("parentEnded");
        QTest::newRow("an adb parent is ended") << "adb" << true;
        QTest::newRow("any other parent is left alone") << "session" << false;
    }

    void parentEndedOnlyWhenAdb()
    {
        QFETCH(QString, parentName);
        QFETCH(bool, parentEnded);
        QTemporaryDir dir;
        // Linux names a process started from a script after the script file, so this file name
        // decides whether the parent counts as adb.
        const QString script = dir.filePath(parentName);
        {
            // The block closes the file before it is started: a file still open for writing cannot
            // be executed.
            QFile f(script);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The parent stays until it is ended, however slow the machine.
            f.write("#!/bin/sh\n\"" FAKE_DEVICE_PATH "\" --port 0 --no-stdin &\nwhile :; do sleep 1; done\n");
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QProcess parent;
        parent.start(script, QStringList());
        QVERIFY(parent.waitForStarted(30000));
        QByteArray line;
        QElapsedTimer clock;
        clock.start();
        // Takes one line per pass until the listener reports its port. "listening " is ten
        // characters, so "listening 40123" gives 40123; after a time-out with no output the number
        // is 0 and the next check fails.
        while (!line.startsWith("listening ") && clock.elapsed() < 60000) {
            parent.waitForReadyRead(100);
            if (parent.canReadLine())
                line = parent.readLine().trimmed();
        }
        const quint16 port = quint16(line.mid(10).toUInt());
        QVERIFY(port != 0);
        const qint64 listener = findTcpPortOwner(port);
        QVERIFY(listener > 0);
        // Makes sure the listener really is a child of the script, or neither case would prove
        // anything about parents.
        QCOMPARE(parentProcessId(listener), parent.processId());

        QVERIFY(freeTcpPort(port));
        QVERIFY(portIsFree(port));
        if (parentEnded) {
            QVERIFY(waitGone(parent));
        } else {
            // Turns the event loop for a while, so that QProcess would notice if the parent had
            // been ended after all.
            QTest::qWait(200);
            QCOMPARE(parent.state(), QProcess::Running);
            // The script loops forever, so the surviving parent is ended here.
            parent.kill();
            parent.waitForFinished(5000);
        }
    }
};

QTEST_GUILESS_MAIN(TestFreeTcpPort)
#include "test_freetcpport.moc"
