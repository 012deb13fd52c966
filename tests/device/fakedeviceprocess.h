#pragma once
// Starts the fake device app as a child process and talks to it by lines.
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTest>

class FakeDeviceProcess
{
public:
    ~FakeDeviceProcess() { stop(); }

    bool start(const QStringList &arguments = {})
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(FAKE_DEVICE_PATH), arguments);
        if (!process.waitForStarted(30000))
            return false;
        const QByteArray line = waitFor("listening ");
        if (line.isEmpty())
            return false;
        port = quint16(line.mid(10).trimmed().toUInt());
        return port != 0;
    }

    void stop()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    // Sends one command and waits for its acknowledgement.
    bool command(const QByteArray &line)
    {
        process.write(line + '\n');
        const QByteArray verb = line.split(' ').value(0);
        return !waitFor("done " + verb).isEmpty();
    }

    // The next event line starting with the prefix (earlier lines are kept
    // in `events`); empty after the time-out, which leaves a busy machine room
    // for packages of many MiB. The Qt event loop keeps running.
    QByteArray waitFor(const QByteArray &prefix, int timeoutMs = 60000)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            for (int i = consumed; i < events.size(); ++i) {
                if (events.at(i).startsWith(prefix)) {
                    consumed = i + 1;
                    return events.at(i);
                }
            }
            if (timer.elapsed() > timeoutMs || process.state() == QProcess::NotRunning)
                return QByteArray();
            process.waitForReadyRead(10);
            QCoreApplication::processEvents();
            while (process.canReadLine())
                events.append(process.readLine().trimmed());
        }
    }

    qint64 pid() const { return process.processId(); }

    QProcess process;
    quint16 port = 0;
    QList<QByteArray> events;
    int consumed = 0;
};
