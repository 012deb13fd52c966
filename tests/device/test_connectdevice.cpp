// The connection dialog: address check, direct connection and the adb steps
// for the local emulator, run against the fake adb and the fake device app.
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include "device/adbrunner.h"
#include "device/connectdevice.h"
#include "device/managesocket.h"
#include "editor/textdocument.h"
#include "tests/device/fakedeviceprocess.h"
#include "tests/device/privatenetwork.h"
#include "tests/device/silentaddress.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"

namespace
{

// Lets the system pick a free loopback port, then gives it back when the probe is destroyed on
// return. A connection to that port is refused at once, unlike one to a SilentAddress, which stays
// pending until its time-out.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The lines of a file, here the fake adb's log. A file that cannot be opened gives an empty list,
// so "no log" and "no adb call" read the same to the tests.
QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Text ending in a newline splits into one piece too many: "a\nb\n" gives "a", "b" and "". The
    // empty last piece is dropped so that the list can be compared with the expected calls.
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The pid a fake adb wrote to the file, empty when there is none.
QString pidIn(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().trimmed()) : QString();
}

// Ended, or a zombie: a process left with parent 1 is reaped by whoever that is.
bool processGone(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // The line reads "pid (name) state ...", and the name may itself hold spaces or brackets. So
    // the last ")" is searched for, and the state letter stands two characters after it: in "42
    // (a) b) Z 1" that finds Z. Text without a bracket, as when the process vanishes between open
    // and read, counts as gone.
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) == "Z" || text.mid(close + 2, 1) == "X";
}

// Fills in the dialog's address as the user types it.
void aimAt(ConnectDevice &dialog, const QString &address, int port)
{
    // The widgets are found by object name, here and in the tests below, so renaming one in the
    // dialog breaks them at run time, not when compiling.
    dialog.findChild<QLineEdit *>(QStringLiteral("_line_ip"))->setText(address);
    dialog.findChild<QSpinBox *>(QStringLiteral("_spin_port"))->setValue(port);
}

// What a link reports while it connects: its states and its log lines.
struct LinkReports {
    // The slots write through this object's address, so it has to stay where it was built and must
    // not be copied or moved while the link can still report.
    explicit LinkReports(ManageSocket &socket)
    {
        QObject::connect(&socket, &ManageSocket::connected, &socket, [this](bool up) { states << up; });
        QObject::connect(&socket, &ManageSocket::logMessage, &socket,
                         [this](const QString &t) { logs << t; });
    }
    // One entry for each report, in order. A comparison with a list holding a single false
    // therefore also proves that no earlier attempt reported anything.
    QList<bool> states;
    QStringList logs;
};

// Time-out of each connection attempt in the tests below.
const int kAttemptMs = 600;

} // namespace

class TestConnectDevice : public QObject
{
    Q_OBJECT
    QTemporaryDir appDir;
    // Path of the fake adb's log. The names of its side files are made by adding ".pid", ".child"
    // or ".connects" to it.
    QString adbLog;
    // Whether the adb port belongs to this process alone. Tests that need this skip themselves
    // when it is false.
    bool ownNetwork = false;

private slots:
    void initTestCase()
    {
        // Comes before the tests open sockets or start children: a socket stays in the network it
        // was created in, and a child inherits the one its parent has at that moment.
        ownNetwork = usePrivateNetwork();
        // The studio's folder for this test, with the fake adb in its "adb" folder.
        QVERIFY(appDir.isValid());
        QVERIFY(QDir(appDir.path()).mkpath(QStringLiteral("adb")));
        QVERIFY(QFile::copy(QStringLiteral(FAKE_ADB_PATH), appDir.filePath(QStringLiteral("adb/adb"))));
        // The copy must be executable for its owner, or it could not be started as a program.
        QFile(appDir.filePath(QStringLiteral("adb/adb")))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Points the adb lookup at the copy made above; hangingAdbIsKilled() checks that the
        // runner really picks this path. Children inherit the variables set here, which is how the
        // fake adb gets them.
        qputenv("LUMORA_APP_DIR", appDir.path().toLocal8Bit());
        adbLog = appDir.filePath(QStringLiteral("adb.log"));
        qputenv("FAKE_ADB_LOG", adbLog.toLocal8Bit());
        // Answers message boxes in place of a user, as nobody is there to click them during a run.
        MyMessageBox::setResponder(
            [](QWidget *, const QString &, const QString &, int, int) { return 0x400; });
    }

    // Qt Test calls this before each test function and each data row, so a log found afterwards
    // comes from that row alone. FAKE_ADB_SCENARIO is not reset here: it keeps the value of the
    // last test that set it, so a test that depends on a scenario has to set its own.
    void init()
    {
        QFile::remove(adbLog);
        QFile::remove(adbLog + QStringLiteral(".connects"));
        QFile::remove(adbLog + QStringLiteral(".pid"));
        QFile::remove(adbLog + QStringLiteral(".child"));
        qunsetenv("FAKE_ADB_DELAY");
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "192.168.1.20" << true;
        QTest::newRow("loopback") << "127.0.0.1" << true;
        // More than four parts are accepted while three are not, so the rows fix a lower limit on
        // the parts and not an exact number.
        QTest::newRow("five parts") << "192.168.1.20.5" << true;
        QTest::newRow("three parts") << "192.168.1" << false;
        QTest::newRow("letter") << "192.168.1.x" << false;
        QTest::newRow("empty part") << "192..1.2" << false;
        QTest::newRow("above 255") << "192.168.1.300" << false;
        QTest::newRow("negative") << "192.168.1.-1" << false;
        QTest::newRow("empty") << "" << false;
    }

    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(ConnectDevice::isValidAddress(address), valid);
    }

    void deviceList_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("serial");
        // The serial must come out without the tab, the state word and the carriage return of the
        // "\r\n" line ends.
        QTest::newRow("emulator") << "List of devices attached\r\n127.0.0.1:26944\tdevice\r\n\r\n"
                                  << "127.0.0.1:26944";
        QTest::newRow("usb phone only") << "List of devices attached\nABC123\tdevice\n"
                                        << "";
        // Neither the place in the list, nor the state "offline", nor a port other than 26944
        // keeps an entry from being found.
        QTest::newRow("second line") << "List of devices attached\nABC\tdevice\n127.0.0.1:5555\toffline\n"
                                     << "127.0.0.1:5555";
        QTest::newRow("nothing") << ""
                                 << "";
    }

    void deviceList()
    {
        QFETCH(QString, output);
        QFETCH(QString, serial);
        QCOMPARE(ConnectDevice::emulatorSerial(output), serial);
    }

    void portRange_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("kept");
        QTest::newRow("usual") << 12121 << 12121;
        QTest::newRow("high") << 65535 << 65535;
        // A port out of range is replaced by 12121, not moved to the nearest limit: 70000 gives
        // 12121 and not 65535.
        QTest::newRow("zero") << 0 << 12121;
        QTest::newRow("too large") << 70000 << 12121;
        QTest::newRow("negative") << -3 << 12121;
    }

    void portRange()
    {
        QFETCH(int, given);
        QFETCH(int, kept);
        ManageSocket socket;
        ConnectDevice dialog(nullptr, &socket, nullptr, QStringLiteral("0.0.0.0"), given);
        QCOMPARE(dialog.port(), kept);
        auto *spin = dialog.findChild<QSpinBox *>(QStringLiteral("_spin_port"));
        QCOMPARE(spin->value(), kept);
        // The spin box has the same limits as the check on the given port, so a user cannot enter
        // 0 or 65536 either.
        QCOMPARE(spin->minimum(), 1);
        QCOMPARE(spin->maximum(), 65535);
    }

    void malformedAddressIsRefused()
    {
        QStringList texts;
        // Collects the text of each box shown. It refers to a local list, so it must not stay
        // installed once this test is over.
        MyMessageBox::setResponder([&texts](QWidget *, const QString &, const QString &text, int, int) {
            texts << text;
            return 0x400;
        });
        ManageSocket socket;
        ConnectDevice dialog(nullptr, &socket, nullptr, QStringLiteral("0.0.0.0"), 12121);
        dialog.findChild<QLineEdit *>(QStringLiteral("_line_ip"))->setText(QStringLiteral("192.168.1"));
        dialog.saveIp();
        QCOMPARE(texts, QStringList{QStringLiteral("please input right ip first")});
        // The refused text is not taken over: the dialog still holds the address it was built
        // with, and the empty log shows that no adb step began.
        QCOMPARE(dialog.ip(), QStringLiteral("0.0.0.0"));
        QVERIFY(readLines(adbLog).isEmpty());
        MyMessageBox::setResponder(
            [](QWidget *, const QString &, const QString &, int, int) { return 0x400; });
    }

    void directConnection()
    {
        FakeDeviceProcess fake;
        QVERIFY(fake.start());
        ManageSocket socket;
        ConnectDevice dialog(nullptr, &socket, nullptr, QStringLiteral("0.0.0.0"), 12121);
        // The spaces around the address are on purpose: ip() has to return it trimmed further
        // down.
        aimAt(dialog, QStringLiteral("  127.0.0.1 "), fake.port);
        dialog.saveIp();
        // isConnecting() turns false after a failure as well, so this only waits for the end. The
        // checks after it decide whether the link is up.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isConnecting(), 20000);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(socket.isConnected());
        QCOMPARE(dialog.ip(), QStringLiteral("127.0.0.1"));
        QCOMPARE(dialog.port(), int(fake.port));
        QVERIFY(readLines(adbLog).isEmpty()); // no adb when the first attempt connects
    }

    void adbSteps_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("calls"); // %1 stands for the port
        QTest::addColumn<bool>("consoleFailure");
        // Both %1 markers are filled by a single arg() call, as Qt replaces every occurrence of
        // the lowest-numbered marker: port 40000 gives "forward tcp:40000 tcp:40000".
        const QString forward = QStringLiteral("-s 127.0.0.1:26944 forward tcp:%1 tcp:%1");
        const QString join = QStringLiteral("connect 127.0.0.1:26944");
        QTest::newRow("emulator listed")
            << "emulator"
            << "127.0.0.1" << QStringList{"start-server", "devices", forward} << false;
        // With no emulator in the list the dialog joins twice, starts the server again and asks
        // for the list once more. As that list has none either, no forward follows and the console
        // gets the failure text.
        QTest::newRow("emulator absent")
            << "absent"
            << "127.0.0.1" << QStringList{"start-server", "devices", join, join, "start-server", "devices"}
            << true;
        // Same road as above, but the second list has the emulator, so the port is forwarded and
        // the console stays free of the failure text.
        QTest::newRow("emulator appears after joining")
            << "appearing"
            << "127.0.0.1"
            << QStringList{"start-server", "devices", join, join, "start-server", "devices", forward}
            << false;
        // The scenario would offer an emulator, yet the log must stay empty: the address alone
        // decides whether adb is used.
        QTest::newRow("another address takes no adb step") << "emulator"
                                                           << "127.0.0.2" << QStringList{} << false;
    }

    void adbSteps()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, address);
        QFETCH(QStringList, calls);
        QFETCH(bool, consoleFailure);
        qputenv("FAKE_ADB_SCENARIO", scenario.toLocal8Bit());
        // Nothing listens on this port, so the first attempt fails quickly and leads into the adb
        // steps, and the last attempt fails too. The row is then judged by the calls made on the
        // way.
        const quint16 port = closedPort();
        ManageSocket socket;
        LinkReports reports(socket);
        ManageDebugInfo console(new TextDocument);
        ConnectDevice dialog(nullptr, &socket, &console, QStringLiteral("0.0.0.0"), 12121);
        aimAt(dialog, address, port);
        dialog.saveIp();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isConnecting(), 20000);
        QVERIFY(dialog.result() != int(QDialog::Accepted));
        QStringList expected;
        // Calls without a marker come back from arg() unchanged; Qt only prints a warning for
        // them.
        for (const QString &c : calls)
            expected << c.arg(port);
        // Compares the whole list, so an extra, missing or reordered adb call fails the row.
        QCOMPARE(readLines(adbLog), expected);
        QCOMPARE(console.editor()->text().contains(QStringLiteral("get virtual device id failed")),
                 consoleFailure);
        // Only the final attempt reports its failure.
        QCOMPARE(reports.states, QList<bool>{false});
        QVERIFY(!socket.isConnected());
    }

    // An address where nothing answers: the dialog says "is connecting..."
    // and keeps Cancel while both attempts (and for the emulator the adb
    // commands) go on, the event loop keeps turning, and each attempt still
    // waits its whole time-out.
    void silentAddressKeepsTheWindowAnswering_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("calls");
        const QString join = QStringLiteral("connect 127.0.0.1:26944");
        QTest::newRow("phone address") << "127.0.0.2" << QStringList{};
        QTest::newRow("emulator road")
            << "127.0.0.1" << QStringList{"start-server", "devices", join, join, "start-server", "devices"};
    }

    void silentAddressKeepsTheWindowAnswering()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, calls);
        // With no emulator to find, the adb stage runs through its full list of calls and still
        // ends in the last attempt.
        qputenv("FAKE_ADB_SCENARIO", "absent");
        qputenv("FAKE_ADB_DELAY", "0.2");
        SilentAddress silent;
        // The temporary byte array lives until the end of this statement, so the pointer is valid
        // for the whole of open(). The port is chosen by the system and read back through port().
        QVERIFY(silent.open(address.toLatin1().constData()));
        ManageSocket socket;
        // The first value is the time-out of one attempt; it comes back in the "no answer within"
        // text checked below.
        socket.setTimeouts(kAttemptMs, 30000);
        LinkReports reports(socket);
        ManageDebugInfo console(new TextDocument);
        ConnectDevice dialog(nullptr, &socket, &console, QStringLiteral("0.0.0.0"), 12121);
        aimAt(dialog, address, silent.port());
        auto *tip = dialog.findChild<QLabel *>(QStringLiteral("_label_tip"));
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("_button_ok"));
        auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("_button_cancel"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Whether "is connecting..." still shows when the failure is told (the
        // main window puts its notice up at that moment).
        QList<bool> tipAtFailure;
        // Notes the state of the tip at the moment the failure signal arrives. The check at the
        // end wants false, so the dialog must have hidden the tip before this slot runs.
        connect(&socket, &ManageSocket::connected, this, [&](bool up) {
            if (!up)
                tipAtFailure << tip->isVisible();
        });

        // The loop turns in every step: the first attempt, the adb commands after it
        // (the emulator's road only) and the last attempt.
        int attemptsEnded = 0;
        connect(&socket, &ManageSocket::connectFinished, this, [&] { ++attemptsEnded; });
        // Index 0 counts turns during the first attempt, 1 those between the attempts and 2 those
        // during the last one.
        int turnsIn[3] = {0, 0, 0};
        QTimer turns;
        connect(&turns, &QTimer::timeout, this, [&] {
            // Turns before the click on OK or after the end of the try belong to no stage and are
            // not counted.
            if (!dialog.isConnecting())
                return;
            // A busy link means an attempt is going on: the first while none has ended, otherwise
            // the last. An idle link after one ended attempt means the adb commands are running.
            if (socket.isConnecting())
                ++turnsIn[attemptsEnded == 0 ? 0 : 2];
            else if (attemptsEnded == 1)
                ++turnsIn[1];
        });
        // A timer of 0 ms fires each time the event loop has dealt with its waiting events. A
        // stage that blocked the loop would therefore leave its count at 0.
        turns.start(0);

        QElapsedTimer clock;
        clock.start();
        // The click has to return while the attempt is still pending, otherwise the checks right
        // after it could not see the tip and the Cancel button.
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(tip->isVisible());
        QCOMPARE(tip->text(), QStringLiteral("is connecting..."));
        QVERIFY(cancel->isVisible());
        QVERIFY(!ok->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!tip->isVisible(), 30000);
        const qint64 took = clock.elapsed();
        turns.stop();
        qInfo() << "turns of the loop in the first attempt, the adb steps and the last attempt:" << turnsIn[0]
                << turnsIn[1] << turnsIn[2] << "; the attempt took" << took << "ms";
        QVERIFY(turnsIn[0] > 0);
        // The phone address has no adb stage, so a count of 0 is right for the row with an empty
        // call list.
        QVERIFY(turnsIn[1] > 0 || calls.isEmpty());
        QVERIFY(turnsIn[2] > 0);
        // Two attempts of 600 ms each make at least 1200 ms; less would mean that one was given up
        // before its time-out.
        QVERIFY2(took >= 2 * kAttemptMs, qPrintable(QString::number(took)));

        // As before: only the final attempt reports, and the dialog stays for another try.
        QCOMPARE(reports.states, QList<bool>{false});
        QCOMPARE(tipAtFailure, QList<bool>{false});
        // Exactly one log line tells of the failure, though two attempts failed. For the emulator
        // address the adb failure is added to the same line: "connect failed: no answer within 600
        // ms; get virtual device id failed".
        QCOMPARE(reports.logs.filter(QStringLiteral("connect failed")),
                 QStringList{QStringLiteral("connect failed: no answer within %1 ms").arg(kAttemptMs) +
                             (address == QLatin1String("127.0.0.1")
                                  ? QStringLiteral("; get virtual device id failed")
                                  : QString())});
        QVERIFY(!socket.isConnected());
        QVERIFY(dialog.isVisible());
        QVERIFY(ok->isVisible());
        QCOMPARE(readLines(adbLog), calls);
    }

    // Cancel gives the attempt up at once, wherever it is: no attempt goes
    // on, no adb command is left running, and no failure is reported.
    void cancelGivesUpAtOnce_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("waitMs");
        // 100 ms after the click the first attempt, which lasts 600 ms, is still pending.
        QTest::newRow("first attempt") << "127.0.0.2"
                                       << "absent" << 100;
        // 600 + 200 = 800 ms falls inside the last attempt, which runs from about 600 to 1200 ms,
        // as this address has no adb stage in between.
        QTest::newRow("last attempt") << "127.0.0.2"
                                      << "absent" << kAttemptMs + 200;
        // A negative wait means no fixed time: the test watches for the pid file of the hanging
        // adb instead.
        QTest::newRow("adb command") << "127.0.0.1"
                                     << "hang" << -1;
    }

    void cancelGivesUpAtOnce()
    {
        QFETCH(QString, address);
        QFETCH(QString, scenario);
        QFETCH(int, waitMs);
        qputenv("FAKE_ADB_SCENARIO", scenario.toLocal8Bit());
        SilentAddress silent;
        QVERIFY(silent.open(address.toLatin1().constData()));
        ManageSocket socket;
        socket.setTimeouts(kAttemptMs, 30000);
        LinkReports reports(socket);
        ConnectDevice dialog(nullptr, &socket, nullptr, QStringLiteral("0.0.0.0"), 12121);
        aimAt(dialog, address, silent.port());
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("_button_ok"));
        auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("_button_cancel"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QTest::mouseClick(ok, Qt::LeftButton);
        QString adbPid;
        QString adbChild;
        if (waitMs >= 0) {
            QTest::qWait(waitMs);
        } else {
            // The adb command that never returns is running, with a child of its own.
            QTRY_VERIFY(!pidIn(adbLog + QStringLiteral(".pid")).isEmpty());
            adbPid = pidIn(adbLog + QStringLiteral(".pid"));
            // Read once without waiting, so the fake adb must have written this file by the time
            // its pid file has content.
            adbChild = pidIn(adbLog + QStringLiteral(".child"));
            QVERIFY(!adbChild.isEmpty());
            QVERIFY(!processGone(adbChild));
        }
        QVERIFY(cancel->isVisible());
        // Taken before the cancel and compared after the wait below, to show that no further adb
        // command was started.
        const QStringList callsBefore = readLines(adbLog);
        QTest::mouseClick(cancel, Qt::LeftButton);
        // Checked with no wait in between: the cancel has to take effect within the click itself.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QVERIFY(!socket.isConnecting());
        if (!adbPid.isEmpty()) {
            // The adb command is a direct child of this process, so its /proc entry goes away once
            // it is killed and reaped. Its own child is reaped by some other process, perhaps
            // later, so for that one a zombie is accepted as gone.
            QTRY_VERIFY(!QFile::exists(QStringLiteral("/proc/%1").arg(adbPid)));
            QTRY_VERIFY2(processGone(adbChild), qPrintable(adbChild));
        }

        // Past every time-out: nothing more happens.
        QTest::qWait(2 * kAttemptMs);
        QCOMPARE(reports.states, QList<bool>{});
        QVERIFY2(reports.logs.filter(QStringLiteral("connect failed")).isEmpty(),
                 qPrintable(reports.logs.join('|')));
        QCOMPARE(readLines(adbLog), callsBefore);
        QVERIFY(!socket.isConnected());
        // Shown again, the dialog is ready for another try.
        dialog.show();
        QVERIFY(ok->isVisible());
        QVERIFY(!dialog.findChild<QLabel *>(QStringLiteral("_label_tip"))->isVisible());
    }

    // Once an attempt has ended, however it ended, Enter in the form shown
    // again starts the next one.
    void enterConnectsAfterAnAttempt_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("failed") << "failed";
        QTest::newRow("connected, then disconnected") << "connected";
        QTest::newRow("cancelled") << "cancelled";
    }

    void enterConnectsAfterAnAttempt()
    {
        QFETCH(QString, ending);
        // Both fakes are built for every row, but only the row that needs one starts or opens it.
        FakeDeviceProcess fake;
        SilentAddress silent;
        ManageSocket socket;
        socket.setTimeouts(kAttemptMs, 30000);
        ConnectDevice dialog(nullptr, &socket, nullptr, QStringLiteral("0.0.0.0"), 12121);
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("_button_ok"));
        auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("_button_cancel"));
        if (ending == QLatin1String("connected")) {
            QVERIFY(fake.start());
            aimAt(dialog, QStringLiteral("127.0.0.1"), fake.port);
        } else if (ending == QLatin1String("cancelled")) {
            QVERIFY(silent.open("127.0.0.2"));
            aimAt(dialog, QStringLiteral("127.0.0.2"), silent.port());
        } else {
            // A refused connection ends the attempt without waiting for the time-out.
            aimAt(dialog, QStringLiteral("127.0.0.2"), closedPort());
        }
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(ok, Qt::LeftButton);
        // Holds even for the refused port, so the outcome must come through the event loop and not
        // within the click.
        QVERIFY(dialog.isConnecting());
        if (ending == QLatin1String("cancelled"))
            QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isConnecting(), 20000);
        if (ending == QLatin1String("connected")) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            // Ends the link again so that the next try starts from a link that is down, as in the
            // other rows.
            socket.disconnectDevice();
        }
        // Success and cancel close the dialog, while a failed try leaves it open; only a closed
        // one is shown again.
        if (!dialog.isVisible()) {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        }
        // In a QDialog, Enter clicks the default button. If Cancel had become the default during
        // the attempt, Enter would close the form instead of connecting.
        QVERIFY(ok->isDefault());
        QVERIFY(!cancel->isDefault());
        // focusWidget() is null when no child has the focus; the key then goes to the dialog
        // itself.
        QWidget *focus = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
        QTest::keyClick(focus, Qt::Key_Return);
        QVERIFY2(dialog.isConnecting(), qPrintable(focus->objectName()));
        QVERIFY(dialog.isVisible());
    }

    // The main window may end the link before the dialog (both are its children).
    void linkEndedWhileConnecting()
    {
        SilentAddress silent;
        QVERIFY(silent.open("127.0.0.2"));
        // Made with new so that it can be deleted while the dialog, which lives in the inner
        // block, still exists.
        auto *socket = new ManageSocket;
        socket->setTimeouts(kAttemptMs, 30000);
        {
            ConnectDevice dialog(nullptr, socket, nullptr, QStringLiteral("0.0.0.0"), 12121);
            aimAt(dialog, QStringLiteral("127.0.0.2"), silent.port());
            dialog.saveIp();
            QVERIFY(dialog.isConnecting());
            // Ends the link in the middle of an attempt. The dialog must notice at once, and the
            // wait after it runs past the time-outs, where a late step could still reach for the
            // deleted link.
            delete socket;
            QVERIFY(!dialog.isConnecting());
            QTest::qWait(2 * kAttemptMs);
            QVERIFY(!dialog.isConnecting());
            // With its link gone, a new try must do nothing rather than start.
            dialog.saveIp();
            QVERIFY(!dialog.isConnecting());
        }
    }

    void staleServerIsEnded()
    {
        // A listener of ours on the adb port stands in for the stale server. On the
        // machine's network another suite's could be there, or be taken for ours.
        if (!ownNetwork)
            QSKIP("needs root, for a network of its own where the adb port is the test's");
        FakeDeviceProcess stale;
        // start() returns only after the child has reported its port, so 5037 is taken before the
        // dialog looks at it.
        QVERIFY(stale.start({QStringLiteral("--port"), QStringLiteral("5037")}));
        qputenv("FAKE_ADB_SCENARIO", "stale");
        ManageSocket socket;
        ManageDebugInfo console(new TextDocument);
        ConnectDevice dialog(nullptr, &socket, &console, QStringLiteral("0.0.0.0"), 12121);
        aimAt(dialog, QStringLiteral("127.0.0.1"), closedPort());
        dialog.saveIp();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isConnecting(), 20000);
        // The state is checked first because waitForFinished() returns false for a process that
        // has already ended, which may have been noticed during the wait above.
        QVERIFY(stale.process.state() == QProcess::NotRunning || stale.process.waitForFinished(5000));
        // The server was freed, so the steps went on to the device list.
        QCOMPARE(readLines(adbLog).mid(0, 2), (QStringList{"start-server", "devices"}));
    }

    // Cancel while the stale server is being ended: it is left alone from then on.
    void cancelWhileFreeingTheAdbPort()
    {
        {
            // Only tests whether the port is free. The inner block closes the probe again, as the
            // stale server could not listen there otherwise.
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 5037))
                QSKIP("the adb port is in use on this machine");
        }
        // A server slow to go: it outlives the polite request, so only a
        // later, forced end would take it.
        FakeDeviceProcess stale;
        QVERIFY(
            stale.start({QStringLiteral("--port"), QStringLiteral("5037"), QStringLiteral("--ignore-term")}));
        qputenv("FAKE_ADB_SCENARIO", "stale");
        ManageSocket socket;
        LinkReports reports(socket);
        ConnectDevice dialog(nullptr, &socket, nullptr, QStringLiteral("0.0.0.0"), 12121);
        aimAt(dialog, QStringLiteral("127.0.0.1"), closedPort());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Set up before the click, so that a signal sent early is still recorded.
        QSignalSpy freeingEnded(&dialog, &ConnectDevice::portFreeingEnded);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("_button_ok")), Qt::LeftButton);
        // Waits until the server reports the polite request. waitFor() keeps the event loop
        // turning, without which the dialog could not get that far.
        QVERIFY(!stale.waitFor("term", 20000).isEmpty());
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("_button_cancel")), Qt::LeftButton);
        QVERIFY(!dialog.isConnecting());
        // Once the freeing has ended nothing more is sent: the server must still be there,
        // not a zombie waiting to be reaped.
        QVERIFY(!freeingEnded.isEmpty() || freeingEnded.wait(60000));
        QVERIFY2(!processGone(QString::number(stale.process.processId())),
                 "the stale server was ended after the cancel");
        QCOMPARE(stale.process.state(), QProcess::Running);
        // No "devices" follows: the cancel also stops the steps that would come after the freeing.
        QCOMPARE(readLines(adbLog), QStringList{"start-server"});
        QCOMPARE(reports.states, QList<bool>{});
    }

    // Without adb the dialog says so once, and the last attempt still runs.
    void missingAdbIsSaidOnce()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        const QByteArray appDirBefore = qgetenv("LUMORA_APP_DIR");
        const QByteArray pathBefore = qgetenv("PATH");
        // Puts both variables back however the test ends, since a failed check returns from the
        // function early and the tests after this one need the fake adb.
        const auto restore = qScopeGuard([&] {
            qputenv("LUMORA_APP_DIR", appDirBefore);
            qputenv("PATH", pathBefore);
        });
        qputenv("LUMORA_APP_DIR", empty.path().toLocal8Bit());
        // PATH is replaced too, so that an adb installed on the machine cannot be found there.
        qputenv("PATH", empty.path().toLocal8Bit());
        ManageSocket socket;
        LinkReports reports(socket);
        ManageDebugInfo console(new TextDocument);
        ConnectDevice dialog(nullptr, &socket, &console, QStringLiteral("0.0.0.0"), 12121);
        aimAt(dialog, QStringLiteral("127.0.0.1"), closedPort());
        dialog.saveIp();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isConnecting(), 20000);
        QVERIFY(dialog.result() != int(QDialog::Accepted));
        const QString text = console.editor()->text();
        // Several adb steps would each need the program, yet the text may appear only once, and
        // the emulator failure text must not be added to it.
        QCOMPARE(text.count(QStringLiteral("adb was not found")), 1);
        QVERIFY2(!text.contains(QStringLiteral("get virtual device id failed")), qPrintable(text));
        QCOMPARE(reports.states, QList<bool>{false});
        QVERIFY(!QFileInfo::exists(adbLog));
    }

    void staleServerThatCannotBeFreed()
    {
        if (!ownNetwork)
            QSKIP("needs root, for a network of its own where the adb port is the test's");
        // The scenario claims a stale server, but nothing listens on the adb port of this private
        // network, so there is no process to end. The steps must stop after "start-server" instead
        // of going on to the device list.
        qputenv("FAKE_ADB_SCENARIO", "stale");
        ManageSocket socket;
        ManageDebugInfo console(new TextDocument);
        ConnectDevice dialog(nullptr, &socket, &console, QStringLiteral("0.0.0.0"), 12121);
        aimAt(dialog, QStringLiteral("127.0.0.1"), closedPort());
        dialog.saveIp();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isConnecting(), 20000);
        QCOMPARE(readLines(adbLog), QStringList{"start-server"});
        QVERIFY(console.editor()->text().contains(QStringLiteral("get virtual device id failed")));
    }

    void hangingAdbIsKilled()
    {
        qputenv("FAKE_ADB_SCENARIO", "hang");
        // A short limit, as the "hang" scenario never returns by itself.
        AdbRunner runner(300);
        QCOMPARE(runner.program(), appDir.filePath(QStringLiteral("adb/adb")));
        AdbResult result;
        bool done = false;
        // The result arrives through the event loop, so the flag tells when it is there. The
        // callback writes to locals of this function, which therefore has to wait for it.
        runner.start({QStringLiteral("devices")}, [&](const AdbResult &r) {
            result = r;
            done = true;
        });
        QTRY_VERIFY(done);
        // Started but not finished is how a killed command differs from one that could not be run
        // at all.
        QVERIFY(result.started);
        QVERIFY(!result.finished);
        const QString pid = pidIn(adbLog + QStringLiteral(".pid"));
        const QString child = pidIn(adbLog + QStringLiteral(".child"));
        QVERIFY(!pid.isEmpty());
        QVERIFY(!child.isEmpty());
        QTRY_VERIFY(!QFile::exists(QStringLiteral("/proc/%1").arg(pid)));
        // What the command started goes with it.
        QTRY_VERIFY2(processGone(child), qPrintable(child));
    }
};

// Creates the application object the widgets need and runs the private slots in the order they are
// declared, with initTestCase() first.
QTEST_MAIN(TestConnectDevice)
#include "test_connectdevice.moc"
