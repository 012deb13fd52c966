// The device link against the fake device app over 127.0.0.1.
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

#include "KivScriptAssist/KivScriptIDE.pb.h"
#include "device/devicereceiver.h"
#include "device/managesocket.h"
#include "device/screenshotassembler.h"
#include "tests/device/bytesread.h"
#include "tests/device/fakedeviceprocess.h"
#include "tests/device/turngapmeter.h"

#include <algorithm>
#include <memory>

#include <signal.h>

namespace
{

// A log-line message as the device frames it: "s", length, message.
QByteArray logFrame(const QByteArray &text)
{
    KivProto::KivScriptIDEProto m;
    m.set_result(0);
    m.set_subcmd(9);
    m.mutable_log_response_req()->set_log_text(text.toStdString());
    const std::string body = m.SerializeAsString();
    const quint32 n = quint32(body.size());
    QByteArray out("s");
    out.append(char(n & 0xff))
        .append(char((n >> 8) & 0xff))
        .append(char((n >> 16) & 0xff))
        .append(char(n >> 24));
    return out + QByteArray(body.data(), int(body.size()));
}

// A file of random bytes, which no socket buffer along the way can hold whole.
QString randomFile(const QString &path, int bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(data.data()), bytes / 4);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return QString();
    return path;
}

} // namespace

class TestManageSocket : public QObject
{
    Q_OBJECT
    QTemporaryDir appDir;

    QStringList logs;

    bool connectTo(ManageSocket &socket, FakeDeviceProcess &fake, const QStringList &args = {})
    {
        if (!fake.start(args))
            return false;
        return socket.connectToDevice(QStringLiteral("127.0.0.1"), fake.port, true) &&
               !fake.waitFor("frame 19").isEmpty();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(appDir.isValid());
        QVERIFY(QDir(appDir.path()).mkpath(QStringLiteral("temp")));
        qputenv("LUMORA_APP_DIR", appDir.path().toLocal8Bit());
    }

    void init() { logs.clear(); }

    void deviceInfoOnConnect()
    {
        ManageSocket socket;
        QSignalSpy names(&socket, &ManageSocket::changeDeviceName);
        QSignalSpy states(&socket, &ManageSocket::connected);
        FakeDeviceProcess fake;
        QVERIFY(connectTo(socket, fake, {"--name", "Pixel-Fake", "--version", "android:1.0.8"}));
        QCOMPARE(states.size(), 1);
        QCOMPARE(states.at(0).at(0).toBool(), true);
        QTRY_COMPARE(names.size(), 1);
        QCOMPARE(names.at(0).at(0).toString(), QStringLiteral("Pixel-Fake"));
        QCOMPARE(names.at(0).at(1).toString(), QStringLiteral("android:1.0.8"));
        QCOMPARE(socket.deviceName(), QStringLiteral("Pixel-Fake"));
    }

    void logLinesSplitAnywhere()
    {
        ManageSocket socket;
        connect(&socket, &ManageSocket::logMessage, this, [this](const QString &t) { logs << t; });
        FakeDeviceProcess fake;
        QVERIFY(connectTo(socket, fake));
        logs.clear();
        QVERIFY(fake.command("split 3"));
        const QStringList sent = {QStringLiteral("first line"), QStringLiteral("日志 第二行"),
                                  QStringLiteral("third")};
        for (const QString &line : sent)
            QVERIFY(fake.command("log " + line.toUtf8()));
        QTRY_COMPARE(logs, sent);
    }

    void stopNoticeAndPartialMessages()
    {
        ManageSocket socket;
        QSignalSpy stops(&socket, &ManageSocket::stopRunning);
        connect(&socket, &ManageSocket::logMessage, this, [this](const QString &t) { logs << t; });
        FakeDeviceProcess fake;
        QVERIFY(connectTo(socket, fake));
        logs.clear();
        QVERIFY(fake.command("stopped"));
        QTRY_COMPARE(stops.size(), 1);
        QCOMPARE(stops.at(0).at(0).toInt(), 1);
        QCOMPARE(logs, QStringList{QStringLiteral("running is stoped")});
        // Only subcmd = 6, no result field: read as far as it goes.
        QVERIFY(fake.command("frame 1006"));
        QTRY_COMPARE(stops.size(), 2);
        // Malformed bytes are dropped; the next frame is still read.
        QVERIFY(fake.command("frame ffffffffffffffffffff01"));
        QVERIFY(fake.command("frame 1009"));
        QVERIFY(fake.command("log after"));
        QTRY_VERIFY(logs.contains(QStringLiteral("after")));
        QCOMPARE(stops.size(), 2);
    }

    void screenshotInChunks()
    {
        ManageSocket socket;
        QStringList paths;
        int counterSeen = 0;
        connect(&socket, &ManageSocket::getCatchScreen, this, [&](const QString &p) {
            paths << p;
            counterSeen = ScreenshotAssembler::programCounter;
        });
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("screen.png"));
        QByteArray bytes(100000, Qt::Uninitialized);
        for (char &c : bytes)
            c = char(QRandomGenerator::global()->bounded(256));
        {
            QFile f(picture);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        FakeDeviceProcess fake;
        QVERIFY(connectTo(socket, fake, {"--screen", picture, "--chunk", "7000"}));
        const int first = ScreenshotAssembler::programCounter;
        QVERIFY(fake.command("split 4093"));
        socket.requestScreen();
        QVERIFY(!fake.waitFor("frame 21").isEmpty());
        QTRY_COMPARE(paths.size(), 1);
        QCOMPARE(paths.at(0), QStringLiteral("%1/temp/%2.png").arg(appDir.path()).arg(first));
        QCOMPARE(counterSeen, first + 1); // advanced before the signal
        QFile saved(paths.at(0));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), bytes);
    }

    void partialPictureDoesNotSurviveReconnect()
    {
        QTemporaryDir dir;
        const QString half = dir.filePath(QStringLiteral("half.bin"));
        const QString whole = dir.filePath(QStringLiteral("whole.bin"));
        {
            QFile a(half), b(whole);
            QVERIFY(a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly));
            a.write(QByteArray(50, 'a'));
            b.write(QByteArray(100, 'b'));
        }
        ManageSocket socket;
        QStringList paths;
        connect(&socket, &ManageSocket::getCatchScreen, this, [&](const QString &p) { paths << p; });
        connect(&socket, &ManageSocket::logMessage, this, [this](const QString &t) { logs << t; });
        FakeDeviceProcess fake;
        QVERIFY(connectTo(socket, fake));
        // Half of a 100-byte picture, then the link goes down and up again. A log line
        // sent behind the bytes tells that the link has read them.
        socket.requestScreen();
        QVERIFY(fake.command("screen " + half.toUtf8() + " 50 100"));
        QVERIFY(fake.command("log first half read"));
        QTRY_VERIFY(logs.contains(QStringLiteral("first half read")));
        socket.disconnectDevice();
        QVERIFY(socket.connectToDevice(QStringLiteral("127.0.0.1"), fake.port, true));
        QVERIFY(!fake.waitFor("frame 19").isEmpty());
        socket.requestScreen();
        // 50 more bytes would have completed the old picture; alone they do not.
        QVERIFY(fake.command("screen " + half.toUtf8() + " 50 100"));
        QVERIFY(fake.command("log second half read"));
        QTRY_VERIFY(logs.contains(QStringLiteral("second half read")));
        QVERIFY(paths.isEmpty());
        QVERIFY(fake.command("screen " + whole.toUtf8() + " 100 100"));
        QTRY_COMPARE(paths.size(), 1);
        QFile saved(paths.at(0));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray(100, 'b'));
    }

    void garbageGivesOneError()
    {
        ManageSocket socket;
        QSignalSpy errors(&socket, &ManageSocket::sockError);
        connect(&socket, &ManageSocket::logMessage, this, [this](const QString &t) { logs << t; });
        FakeDeviceProcess fake;
        // Identified first: unreadable data from the device app itself.
        QVERIFY(connectTo(socket, fake, {"--name", "Phone", "--version", "android:1.0.8"}));
        QTRY_COMPARE(socket.deviceName(), QStringLiteral("Phone"));
        QVERIFY(fake.command("split 7"));
        QVERIFY(fake.command("garbage 300"));
        QVERIFY(fake.command("raw 73ffffffff00"));
        QTRY_COMPARE(errors.size(), 1);
        QTest::qWait(200);
        QCOMPARE(errors.size(), 1);
        // A frame that starts a read brings the link back in step.
        QVERIFY(fake.command("split 0"));
        QVERIFY(fake.command("log back"));
        QTRY_VERIFY(logs.contains(QStringLiteral("back")));
        QVERIFY(fake.command("garbage 10"));
        QTRY_COMPARE(errors.size(), 2);
    }

    // Garbage on one connection must not leave the next one desynchronized.
    void reconnectStartsInStep_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("studio disconnects") << "disconnect";
        QTest::newRow("device closes") << "close";
        QTest::newRow("connect again while connected") << "connect";
    }

    void reconnectStartsInStep()
    {
        QFETCH(QString, how);
        ManageSocket socket;
        QSignalSpy errors(&socket, &ManageSocket::sockError);
        connect(&socket, &ManageSocket::logMessage, this, [this](const QString &t) { logs << t; });
        FakeDeviceProcess fake;
        // Identified first: unreadable data from the device app itself.
        QVERIFY(connectTo(socket, fake, {"--name", "Phone", "--version", "android:1.0.8"}));
        QTRY_COMPARE(socket.deviceName(), QStringLiteral("Phone"));
        QVERIFY(fake.command("garbage 20"));
        QTRY_COMPARE(errors.size(), 1);

        if (how == QLatin1String("disconnect")) {
            socket.disconnectDevice();
        } else if (how == QLatin1String("close")) {
            QVERIFY(fake.command("close"));
            QTRY_VERIFY(!socket.isConnected());
        }
        QVERIFY(socket.connectToDevice(QStringLiteral("127.0.0.1"), fake.port, true));
        QVERIFY(!fake.waitFor("frame 19").isEmpty());

        // A frame split over two reads of the new connection is taken.
        const QByteArray frame = logFrame("fresh start");
        QVERIFY(fake.command("raw " + frame.left(3).toHex()));
        QTest::qWait(100);
        QVERIFY(fake.command("raw " + frame.mid(3).toHex()));
        QTRY_VERIFY(logs.contains(QStringLiteral("fresh start")));
        QCOMPARE(errors.size(), 1);

        // New garbage is a new desynchronisation: one more error, however many reads.
        QVERIFY(fake.command("split 5"));
        QVERIFY(fake.command("garbage 40"));
        QTRY_COMPARE(errors.size(), 2);
        QTest::qWait(200);
        QCOMPARE(errors.size(), 2);
    }

    void longLinesEndTheTurnOnTime()
    {
        // A receiver that takes its time over each line, as the console does
        // over a long wrapped one: the turn ends once the budget is spent, not
        // after a fixed number of frames.
        struct SlowLines : DeviceReceiver::Listener {
            int lines = 0;
            void scriptStopped() override {}
            void logLine(const QString &) override
            {
                ++lines;
                QThread::msleep(20);
            }
            void deviceInfo(const QString &, const QString &) override {}
            void screenshotDone(const QString &) override {}
            void screenshotUnrequested(qint64) override {}
            void desynchronized() override {}
        } slow;
        DeviceReceiver receiver(&slow);
        const QByteArray frame = logFrame(QByteArray(8192, 'x'));
        for (int i = 0; i < 32; ++i)
            receiver.append(frame.constData(), frame.size());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(receiver.handleFrames(&clock, 10));
        QCOMPARE(slow.lines, 1);
        // Short lines are still taken by the dozen between looks at the clock.
        QVERIFY(!receiver.handleFrames());
        QCOMPARE(slow.lines, 32);
    }

    void nestedReadsKeepOrder()
    {
        ManageSocket socket;
        FakeDeviceProcess fake;
        QVERIFY(connectTo(socket, fake));
        QStringList seen;
        bool blocked = false;
        connect(&socket, &ManageSocket::logMessage, this, [&](const QString &t) {
            seen << t;
            if (t == QLatin1String("block") && !blocked) {
                // What a modal box does: run events while the slot is open.
                blocked = true;
                fake.process.write("log two\nlog three\n");
                QEventLoop loop;
                QTimer::singleShot(400, &loop, &QEventLoop::quit);
                loop.exec();
            }
        });
        QVERIFY(fake.command("log block"));
        QVERIFY(fake.command("log four"));
        QTRY_COMPARE(seen.size(), 4);
        QTest::qWait(100);
        QCOMPARE(seen, (QStringList{"block", "two", "three", "four"}));
    }

    // A device that keeps sending while a modal box holds the reading loop is
    // held back by the connection, and nothing of what it sent is lost.
    void floodWhileBlockedArrivesWhole()
    {
        ManageSocket socket;
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("big.png"));
        QByteArray bytes(3 * ManageSocket::kSocketBufferBytes, Qt::Uninitialized);
        for (char &c : bytes)
            c = char(QRandomGenerator::global()->bounded(256));
        {
            QFile f(picture);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        FakeDeviceProcess fake;
        QVERIFY(connectTo(socket, fake, {"--screen", picture, "--chunk", "1048576"}));
        QStringList seen;
        QStringList paths;
        connect(&socket, &ManageSocket::getCatchScreen, this, [&](const QString &p) { paths << p; });
        connect(&socket, &ManageSocket::logMessage, this, [&](const QString &t) {
            seen << t;
            if (t == QLatin1String("block")) {
                socket.requestScreen();
                fake.process.write("log after\n");
                QEventLoop loop;
                QTimer::singleShot(1500, &loop, &QEventLoop::quit);
                loop.exec();
            }
        });
        QVERIFY(fake.command("log block"));
        QTRY_COMPARE_WITH_TIMEOUT(paths.size(), 1, 20000);
        QTRY_COMPARE(seen, (QStringList{"block", "after"}));
        QFile saved(paths.at(0));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), bytes);
    }

    void remoteCloseIsADisconnection()
    {
        ManageSocket socket;
        QSignalSpy states(&socket, &ManageSocket::connected);
        FakeDeviceProcess fake;
        QVERIFY(connectTo(socket, fake, {"--name", "dev", "--version", "android:1.0.8"}));
        QTRY_COMPARE(socket.deviceName(), QStringLiteral("dev"));
        QVERIFY(fake.command("close"));
        QTRY_COMPARE(states.size(), 2);
        QCOMPARE(states.at(1).at(0).toBool(), false);
        QVERIFY(!socket.isConnected());
        QVERIFY(socket.deviceName().isEmpty());
    }

    // A device that stops reading: the package goes out while the event loop
    // keeps turning, and its send ends by the time-out, by being given up or
    // by disconnecting. The rest of the frame must never reach the device
    // later, when the studio has already said that the run failed: the link
    // is given up with it.
    void stalledSendGivesUpTheLink_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("failure"); // the line logged, empty for none
        QTest::newRow("time-out") << "time-out"
                                  << "send message failed: Network operation timed out";
        QTest::newRow("given up") << "give up"
                                  << "send message failed: cancelled";
        QTest::newRow("disconnected") << "disconnect"
                                      << "";
        // Nothing of it went out yet: the link stays up.
        QTest::newRow("given up before it goes out") << "give up early"
                                                     << "send message failed: cancelled";
    }

    void stalledSendGivesUpTheLink()
    {
        QFETCH(QString, end);
        QFETCH(QString, failure);
        QTemporaryDir dir;
        const QString package = randomFile(dir.filePath(QStringLiteral("big.rvn")), 48 * 1024 * 1024);
        QVERIFY(!package.isEmpty());
        ManageSocket socket;
        const bool timeOut = end == QLatin1String("time-out");
        const bool early = end == QLatin1String("give up early");
        socket.setTimeouts(3000, timeOut ? 1500 : 120000);
        QSignalSpy states(&socket, &ManageSocket::connected);
        QSignalSpy progress(&socket, &ManageSocket::sendProgress);
        QSignalSpy outcome(&socket, &ManageSocket::runSent);
        connect(&socket, &ManageSocket::logMessage, this, [this](const QString &t) { logs << t; });
        FakeDeviceProcess fake;
        QVERIFY(connectTo(socket, fake));
        QVERIFY(::kill(pid_t(fake.pid()), SIGSTOP) == 0);

        // The longest the event loop stood still, the call to runScript included.
        TurnGapMeter gaps;
        QVERIFY(socket.runScript(package));
        QVERIFY(socket.sendingScript());
        if (timeOut) {
            QTRY_COMPARE_WITH_TIMEOUT(outcome.size(), 1, 20000);
        } else {
            if (!early) {
                // Part of it is on its way, the rest waits for the device.
                QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty(), 20000);
                QTest::qWait(500);
                QVERIFY(socket.sendingScript());
                QVERIFY(socket.isConnected());
                QVERIFY(outcome.isEmpty());
            }
            if (end == QLatin1String("disconnect"))
                socket.disconnectDevice();
            else
                socket.giveUpSending();
            // At once, not at the time-out.
            QCOMPARE(outcome.size(), 1);
            QVERIFY(!socket.sendingScript());
            QTest::qWait(early ? 2000 : 0); // whatever was being built stays unsent
        }
        gaps.stop();
        ::kill(pid_t(fake.pid()), SIGCONT);
        QCOMPARE(outcome.at(0).at(0).toBool(), false);
        QVERIFY(!socket.sendingScript());
        QCOMPARE(socket.isConnected(), early);
        QCOMPARE(states.size(), early ? 1 : 2);
        QCOMPARE(states.last().at(0).toBool(), early);
        QCOMPARE(progress.isEmpty(), early);
        QVERIFY2(gaps.longest() < 1000, qPrintable(QString::number(gaps.longest())));
        const QStringList failures = logs.filter(QRegularExpression(QStringLiteral("^send message failed")));
        QCOMPARE(failures, failure.isEmpty() ? QStringList() : QStringList{failure});
        QCOMPARE(logs.contains(QStringLiteral("disconnect from host")), !early);
        QVERIFY(!logs.contains(QStringLiteral("send message over...")));
        if (early) {
            // The link still works.
            QVERIFY(fake.command("log still here"));
            QTRY_VERIFY(logs.contains(QStringLiteral("still here")));
        } else {
            QVERIFY(!fake.waitFor("disconnected").isEmpty());
            QTest::qWait(200);
        }
        for (const QByteArray &event : fake.events)
            QVERIFY2(!event.startsWith("frame 3 "), event.constData());
    }

    // Requests queued behind a package that is going out follow it whole and
    // in order, and the package reports how far it got until it is out.
    void requestsFollowAPackageGoingOut()
    {
        QTemporaryDir dir;
        const int size = 16 * 1024 * 1024;
        const QString package = randomFile(dir.filePath(QStringLiteral("big.rvn")), size);
        QVERIFY(!package.isEmpty());
        ManageSocket socket;
        QSignalSpy progress(&socket, &ManageSocket::sendProgress);
        QSignalSpy outcome(&socket, &ManageSocket::runSent);
        connect(&socket, &ManageSocket::logMessage, this, [this](const QString &t) { logs << t; });
        FakeDeviceProcess fake;
        QVERIFY(connectTo(socket, fake));
        logs.clear();
        QVERIFY(socket.runScript(package));
        QVERIFY(socket.sendingScript());
        socket.requestDeviceInfo();
        socket.stopScript();
        const QByteArray play = fake.waitFor("frame 3 ");
        QVERIFY(!play.isEmpty());
        QFile original(package);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray sha1 =
            QCryptographicHash::hash(original.readAll(), QCryptographicHash::Sha1).toHex();
        QVERIFY2(play.contains(" size=" + QByteArray::number(size) + ' ') && play.endsWith(" sha1=" + sha1),
                 play.constData());
        QVERIFY(!fake.waitFor("frame 19").isEmpty());
        QVERIFY(!fake.waitFor("frame 5 ").isEmpty());
        QTRY_COMPARE(outcome.size(), 1);
        QCOMPARE(outcome.at(0).at(0).toBool(), true);
        QVERIFY(!socket.sendingScript());
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.first().at(1).toLongLong(), progress.last().at(1).toLongLong());
        for (int i = 1; i < progress.size(); ++i)
            QVERIFY(progress.at(i).at(0).toLongLong() > progress.at(i - 1).at(0).toLongLong());
        QVERIFY(progress.last().at(0).toLongLong() < progress.last().at(1).toLongLong());
        QCOMPARE(logs,
                 (QStringList{"start to run script...", "send message over...", "send stop command..."}));
        QVERIFY(socket.isConnected());
    }

    // A device that reads slowly but steadily: the time-out is for a link that
    // writes nothing, not a budget for a whole frame, and a request queued while
    // the package is still being built starts its clock only once it is handed
    // to the socket behind it. The package needs several times the limit.
    void slowLinkCarriesAPackage_data()
    {
        QTest::addColumn<QString>("request"); // queued right after the run
        QTest::newRow("package alone") << "";
        QTest::newRow("device information behind it") << "info";
        QTest::newRow("screenshot behind it") << "screen";
    }

    void slowLinkCarriesAPackage()
    {
        QFETCH(QString, request);
        QTemporaryDir dir;
        const int size = 24 * 1024 * 1024;
        // A pause of the reader or of the studio on a busy machine must not pass for a
        // link that writes nothing: the limit is seconds, the package needs several.
        const int writeLimitMs = 3000;
        const int pace = 3 * 1024 * 1024; // bytes a second: eight seconds for the package
        const QString package = randomFile(dir.filePath(QStringLiteral("big.rvn")), size);
        QVERIFY(!package.isEmpty());
        const QString picture = randomFile(dir.filePath(QStringLiteral("shot.png")), 5000);
        QVERIFY(!picture.isEmpty());
        ManageSocket socket;
        socket.setTimeouts(3000, writeLimitMs);
        QSignalSpy outcome(&socket, &ManageSocket::runSent);
        QSignalSpy states(&socket, &ManageSocket::connected);
        QStringList pictures;
        connect(&socket, &ManageSocket::getCatchScreen, this, [&](const QString &p) { pictures << p; });
        connect(&socket, &ManageSocket::logMessage, this, [this](const QString &t) { logs << t; });
        FakeDeviceProcess fake;
        QVERIFY(connectTo(socket, fake,
                          {"--pace", QString::number(pace), "--name", "slow", "--version", "android:1.0.8",
                           "--screen", picture}));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(socket.runScript(package));
        if (request == QLatin1String("info"))
            socket.requestDeviceInfo();
        else if (request == QLatin1String("screen"))
            socket.requestScreen();
        QTRY_COMPARE_WITH_TIMEOUT(outcome.size(), 1, 60000);
        QVERIFY2(outcome.at(0).at(0).toBool(), qPrintable(logs.join(QLatin1Char('\n'))));
        const QByteArray play = fake.waitFor("frame 3 ", 30000);
        QVERIFY(!play.isEmpty());
        qInfo() << "package through a paced link in" << clock.elapsed() << "ms";
        // Slower than the limit, or the test proves nothing.
        QVERIFY2(clock.elapsed() > 2 * writeLimitMs, qPrintable(QString::number(clock.elapsed())));
        if (request == QLatin1String("info")) {
            QVERIFY(!fake.waitFor("frame 19").isEmpty());
            QTRY_COMPARE(socket.deviceName(), QStringLiteral("slow"));
        } else if (request == QLatin1String("screen")) {
            QVERIFY(!fake.waitFor("frame 21").isEmpty());
            QTRY_COMPARE(pictures.size(), 1);
        }
        QVERIFY(socket.isConnected());
        QCOMPARE(states.size(), 1);
        QVERIFY(logs.filter(QStringLiteral("send message failed")).isEmpty());
    }

    // A run request given up while it is still being built stops reading the
    // package: a large one is not read to its end (nor serialized) for nothing.
    void givenUpBuildStopsReading_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("given up") << "give up";
        QTest::newRow("disconnected") << "disconnect";
        QTest::newRow("link destroyed") << "destroy";
    }

    void givenUpBuildStopsReading()
    {
        QFETCH(QString, end);
        QTemporaryDir dir;
        // Sparse: large on the disk's word, quick to make and to read.
        const qint64 size = 256 * 1024 * 1024;
        const QString package = dir.filePath(QStringLiteral("huge.rvn"));
        {
            QFile f(package);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(size));
        }
        auto socket = std::make_unique<ManageSocket>();
        FakeDeviceProcess fake;
        QVERIFY(connectTo(*socket, fake));
        QThreadPool::globalInstance()->waitForDone();
        const qint64 before = bytesReadByThisProcess();
        QVERIFY(before >= 0);
        QVERIFY(socket->runScript(package));
        if (end == QLatin1String("give up"))
            socket->giveUpSending();
        else if (end == QLatin1String("disconnect"))
            socket->disconnectDevice();
        else
            socket.reset();
        QThreadPool::globalInstance()->waitForDone();
        const qint64 read = bytesReadByThisProcess() - before;
        qInfo() << "read of the package given up:" << read << "bytes";
        QVERIFY2(read < size / 4, qPrintable(QString::number(read)));
        QTest::qWait(300);
        for (const QByteArray &event : fake.events)
            QVERIFY2(!event.startsWith("frame 3 "), event.constData());
    }

    // Pictures nobody asked for are dropped with a line, not saved; the one
    // asked for is saved.
    void unrequestedScreenshotsDropped()
    {
        QTemporaryDir dir;
        const QString picture = randomFile(dir.filePath(QStringLiteral("shot.png")), 3000);
        QVERIFY(!picture.isEmpty());
        ManageSocket socket;
        QStringList paths;
        connect(&socket, &ManageSocket::getCatchScreen, this, [&](const QString &p) { paths << p; });
        connect(&socket, &ManageSocket::logMessage, this, [this](const QString &t) { logs << t; });
        FakeDeviceProcess fake;
        QVERIFY(connectTo(socket, fake, {"--screen", picture, "--chunk", "1000"}));
        const QStringList before = QDir(appDir.filePath(QStringLiteral("temp"))).entryList(QDir::Files);
        QVERIFY(fake.command("screen " + picture.toUtf8() + " 1000"));
        QVERIFY(fake.command("screen " + picture.toUtf8() + " 3000"));
        QVERIFY(fake.command("screen " + picture.toUtf8() + " 700"));
        QVERIFY(fake.command("log after the pictures"));
        QTRY_VERIFY(logs.contains(QStringLiteral("after the pictures")));
        QVERIFY(paths.isEmpty());
        QCOMPARE(logs.filter(QStringLiteral("was not asked for")).size(), 3);
        QCOMPARE(QDir(appDir.filePath(QStringLiteral("temp"))).entryList(QDir::Files), before);

        socket.requestScreen();
        QTRY_COMPARE(paths.size(), 1);
        QFile saved(paths.at(0));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QFile original(picture);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), original.readAll());
        // Answered: the next one is not wanted again.
        QVERIFY(fake.command("screen " + picture.toUtf8() + " 3000"));
        QVERIFY(fake.command("log end"));
        QTRY_VERIFY(logs.contains(QStringLiteral("end")));
        QCOMPARE(paths.size(), 1);
        QCOMPARE(logs.filter(QStringLiteral("was not asked for")).size(), 4);
    }

    void failedConnect_data()
    {
        QTest::addColumn<bool>("report");
        QTest::newRow("silent") << false;
        QTest::newRow("reported") << true;
    }

    void failedConnect()
    {
        QFETCH(bool, report);
        quint16 port;
        {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            port = probe.serverPort();
        }
        ManageSocket socket;
        QSignalSpy states(&socket, &ManageSocket::connected);
        connect(&socket, &ManageSocket::logMessage, this, [this](const QString &t) { logs << t; });
        QVERIFY(!socket.connectToDevice(QStringLiteral("127.0.0.1"), port, report));
        QVERIFY(!socket.isConnected());
        QCOMPARE(states.size(), report ? 1 : 0);
        // Told with its reason, in the studio's words.
        const QString told =
            QStringLiteral("connect failed: nothing accepts connections at 127.0.0.1:%1").arg(port);
        QCOMPARE(logs.contains(told), report);
        QCOMPARE(socket.connectFailure(), report ? told.mid(16) : QString());
    }

    void notWritableWhenNeverConnected()
    {
        ManageSocket socket;
        connect(&socket, &ManageSocket::logMessage, this, [this](const QString &t) { logs << t; });
        socket.stopScript();
        socket.requestScreen();
        QVERIFY(!socket.runScript(QStringLiteral("/nonexistent/pkg.rvn")));
        QCOMPARE(logs, (QStringList{"socket is not writable", "socket is not writable",
                                    "start to run script...", "socket is not writable"}));
    }
};

QTEST_GUILESS_MAIN(TestManageSocket)
#include "test_managesocket.moc"
