// A stand-in for the script runtime app on a phone: listens on 127.0.0.1,
// speaks the device framing, records every frame it receives and plays
// replies. Driven line by line on stdin; reports events on stdout.
//
// Options: --port N (0 picks one), --record FILE (every received frame is
// appended raw), --name NAME --version V (answer device-info requests),
// --ack-stop (answer a stop request with "script stopped"),
// --screen FILE --chunk N (answer a screenshot request with FILE in chunks),
// --no-stdin (no commands; keep running when stdin is closed),
// --web (not the device app: answers whatever it receives with an HTTP error
// page and closes, as a web server does),
// --pace N (read what the studio sends at N bytes a second, not faster),
// --hang-up (closes every connection as soon as it is accepted, as a port
// forward with nothing behind it does),
// --ignore-term (SIGTERM only makes it say "term").
//
// Commands: info NAME VERSION | log TEXT | flood COUNT TEXT (COUNT log lines
// as fast as the connection takes them) | stopped | screen FILE CHUNK [TOTAL]
// | garbage N | raw HEX | frame HEX (a framed message of the given bytes)
// | split N (later writes go out in pieces of N bytes) | close | quit
//
// Events: "listening PORT", "connected", "disconnected",
// "frame SUBCMD LEN name=.. size=.. id=.. type=.. sha1=..".
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "KivScriptAssist/KivScriptIDE.pb.h"

namespace
{

void say(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray incomingFrame(const KivProto::KivScriptIDEProto &message)
{
    const std::string body = message.SerializePartialAsString();
    QByteArray out;
    const quint32 n = quint32(body.size());
    out.append('s');
    out.append(char(n & 0xff))
        .append(char((n >> 8) & 0xff))
        .append(char((n >> 16) & 0xff))
        .append(char(n >> 24));
    out.append(body.data(), int(body.size()));
    return out;
}

class FakeDevice : public QObject
{
public:
    QTcpServer server;
    QTcpSocket *peer = nullptr;
    QByteArray received;
    QString recordPath, name, version, screenPath;
    int screenChunk = 65536;
    int splitSize = 0;
    bool ackStop = false;
    bool web = false;
    bool hangUp = false;
    QByteArray stdinLine;
    // Bytes a second read from the studio; 0 reads them as they come.
    qint64 pace = 0;
    QTimer paceTicks;
    static constexpr int kPaceTickMs = 10;

    QElapsedTimer paceClock;
    qint64 pacedBytes = 0;

    // What the socket may hold: a tenth of a second's worth.
    qint64 paceBuffer() const { return qMax<qint64>(1, pace / 10); }

    void send(const QByteArray &bytes)
    {
        if (!peer)
            return;
        if (splitSize <= 0) {
            peer->write(bytes);
            peer->flush();
            while (peer->bytesToWrite() > 0 && peer->waitForBytesWritten(5000)) {
            }
            return;
        }
        for (int at = 0; at < bytes.size(); at += splitSize) {
            peer->write(bytes.mid(at, splitSize));
            while (peer->bytesToWrite() > 0 && peer->waitForBytesWritten(5000)) {
            }
            QThread::msleep(2);
        }
    }

    void sendMessage(const KivProto::KivScriptIDEProto &message) { send(incomingFrame(message)); }

    void sendInfo(const QString &n, const QString &v)
    {
        KivProto::KivScriptIDEProto m;
        m.set_result(0);
        m.set_subcmd(20);
        m.mutable_device_info_res()->set_device_name(n.toStdString());
        m.mutable_device_info_res()->set_app_version(v.toStdString());
        sendMessage(m);
    }

    void sendStopped()
    {
        KivProto::KivScriptIDEProto m;
        m.set_result(0);
        m.set_subcmd(6);
        sendMessage(m);
    }

    void sendScreen(const QString &path, int chunk, qint64 total)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        if (total < 0)
            total = bytes.size();
        if (chunk <= 0)
            chunk = bytes.size() > 0 ? bytes.size() : 1;
        int at = 0;
        do {
            KivProto::KivScriptIDEProto m;
            m.set_result(0);
            m.set_subcmd(22);
            KivProto::FileObject *f = m.mutable_device_screen_res()->mutable_catch_screen();
            f->set_size(int(total));
            const QByteArray part = bytes.mid(at, chunk);
            f->set_file_bytes(part.constData(), size_t(part.size()));
            sendMessage(m);
            at += chunk;
        } while (at < bytes.size());
    }

    void onFrame(const QByteArray &body)
    {
        KivProto::KivScriptIDEProto m;
        m.ParsePartialFromArray(body.constData(), body.size());
        QByteArray line = "frame " + QByteArray::number(m.subcmd()) + ' ' + QByteArray::number(body.size());
        if (m.has_script_play_req()) {
            const auto &play = m.script_play_req();
            const auto &file = play.file_object();
            const QByteArray bytes(file.file_bytes().data(), int(file.file_bytes().size()));
            line += " name=" + QByteArray::fromStdString(play.script_name()) +
                    " size=" + QByteArray::number(file.has_size() ? file.size() : -1) +
                    " id=" + QByteArray::number(file.id()) +
                    " type=" + QByteArray::number(int(file.filetype())) +
                    " sha1=" + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
        }
        say(line);
        if (m.subcmd() == 19 && !name.isEmpty())
            sendInfo(name, version);
        else if (m.subcmd() == 5 && ackStop)
            sendStopped();
        else if (m.subcmd() == 21 && !screenPath.isEmpty())
            sendScreen(screenPath, screenChunk, -1);
    }

    void onRead() { onBytes(peer->readAll()); }

    // What the pace allows by now, however late the tick: the socket holds
    // little, so the rest waits in the connection and holds the studio back.
    void onPacedRead()
    {
        if (!peer)
            return;
        const qint64 due = pace * paceClock.elapsed() / 1000;
        const qint64 allowed = qMin(due - pacedBytes, paceBuffer());
        if (allowed <= 0)
            return;
        const QByteArray more = peer->read(allowed);
        // Time with nothing to read earns no credit.
        pacedBytes = more.size() < allowed ? due : pacedBytes + more.size();
        onBytes(more);
    }

    void onBytes(const QByteArray &more)
    {
        if (!recordPath.isEmpty()) {
            QFile record(recordPath);
            if (record.open(QIODevice::Append))
                record.write(more);
        }
        if (web) {
            const QByteArray page = "<html><body><h1>400 Bad Request</h1></body></html>\r\n";
            send("HTTP/1.1 400 Bad Request\r\nContent-Type: text/html\r\nContent-Length: " +
                 QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
            say("web answered");
            peer->disconnectFromHost();
            return;
        }
        received.append(more);
        // Outgoing studio frames: 4-byte little-endian length, then the message.
        while (received.size() >= 4) {
            const uchar *p = reinterpret_cast<const uchar *>(received.constData());
            const quint32 n =
                quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
            if (qint64(received.size()) < qint64(n) + 4)
                break;
            const QByteArray body = received.mid(4, int(n));
            received.remove(0, int(n) + 4);
            onFrame(body);
        }
    }

    void onConnection()
    {
        QTcpSocket *next = server.nextPendingConnection();
        if (hangUp) {
            next->close();
            next->deleteLater();
            say("hung up");
            return;
        }
        if (peer) {
            peer->disconnect(this);
            peer->deleteLater();
        }
        peer = next;
        received.clear();
        if (pace > 0) {
            peer->setReadBufferSize(paceBuffer());
            paceClock.start();
            pacedBytes = 0;
        } else
            connect(peer, &QTcpSocket::readyRead, this, [this] { onRead(); });
        connect(peer, &QTcpSocket::disconnected, this, [this, next] {
            if (peer == next) {
                say("disconnected");
                peer->deleteLater();
                peer = nullptr;
            }
        });
        say("connected");
    }

    void command(const QByteArray &line)
    {
        const QList<QByteArray> words = line.split(' ');
        const QByteArray verb = words.value(0);
        const QByteArray rest = line.mid(verb.size() + 1);
        if (verb == "info") {
            sendInfo(QString::fromUtf8(words.value(1)), QString::fromUtf8(words.value(2)));
        } else if (verb == "log") {
            KivProto::KivScriptIDEProto m;
            m.set_result(0);
            m.set_subcmd(9);
            m.mutable_log_response_req()->set_log_text(rest.toStdString());
            sendMessage(m);
        } else if (verb == "flood") {
            const int count = words.value(1).toInt();
            KivProto::KivScriptIDEProto m;
            m.set_result(0);
            m.set_subcmd(9);
            m.mutable_log_response_req()->set_log_text(
                line.mid(verb.size() + words.value(1).size() + 2).toStdString());
            const QByteArray frame = incomingFrame(m);
            QByteArray batch;
            for (int i = 0; i < count; ++i) {
                batch += frame;
                if (batch.size() >= 1024 * 1024 || i + 1 == count) {
                    send(batch);
                    batch.clear();
                }
            }
        } else if (verb == "stopped") {
            sendStopped();
        } else if (verb == "screen") {
            sendScreen(QString::fromUtf8(words.value(1)), words.value(2).toInt(),
                       words.size() > 3 ? words.value(3).toLongLong() : -1);
        } else if (verb == "garbage") {
            send(QByteArray(words.value(1).toInt(), 'x'));
        } else if (verb == "raw") {
            send(QByteArray::fromHex(words.value(1)));
        } else if (verb == "frame") {
            const QByteArray body = QByteArray::fromHex(words.value(1));
            QByteArray out("s");
            const quint32 n = quint32(body.size());
            out.append(char(n & 0xff))
                .append(char((n >> 8) & 0xff))
                .append(char((n >> 16) & 0xff))
                .append(char(n >> 24));
            send(out + body);
        } else if (verb == "split") {
            splitSize = words.value(1).toInt();
        } else if (verb == "close") {
            if (peer)
                peer->disconnectFromHost();
        } else if (verb == "quit") {
            QCoreApplication::quit();
            return;
        }
        say("done " + verb);
    }

    void onStdin()
    {
        char buf[4096];
        const ssize_t n = ::read(0, buf, sizeof buf);
        if (n <= 0) {
            QCoreApplication::quit();
            return;
        }
        stdinLine.append(buf, int(n));
        int eol;
        while ((eol = stdinLine.indexOf('\n')) >= 0) {
            const QByteArray line = stdinLine.left(eol).trimmed();
            stdinLine.remove(0, eol + 1);
            if (!line.isEmpty())
                command(line);
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FakeDevice device;
    quint16 port = 0;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        const QString &a = args.at(i);
        const QString v = args.at(i + 1);
        if (a == QLatin1String("--port"))
            port = quint16(v.toUInt());
        else if (a == QLatin1String("--record"))
            device.recordPath = v;
        else if (a == QLatin1String("--name"))
            device.name = v;
        else if (a == QLatin1String("--version"))
            device.version = v;
        else if (a == QLatin1String("--screen"))
            device.screenPath = v;
        else if (a == QLatin1String("--chunk"))
            device.screenChunk = v.toInt();
        else if (a == QLatin1String("--pace"))
            device.pace = v.toLongLong();
        else
            continue;
        ++i;
    }
    device.ackStop = args.contains(QStringLiteral("--ack-stop"));
    device.web = args.contains(QStringLiteral("--web"));
    device.hangUp = args.contains(QStringLiteral("--hang-up"));
    if (args.contains(QStringLiteral("--ignore-term")))
        std::signal(SIGTERM, [](int) { (void)!::write(1, "term\n", 5); });
    if (!device.server.listen(QHostAddress::LocalHost, port)) {
        say("error " + device.server.errorString().toUtf8());
        return 1;
    }
    QObject::connect(&device.server, &QTcpServer::newConnection, &device,
                     [&device] { device.onConnection(); });
    if (device.pace > 0) {
        QObject::connect(&device.paceTicks, &QTimer::timeout, &device, [&device] { device.onPacedRead(); });
        device.paceTicks.start(FakeDevice::kPaceTickMs);
    }
    QSocketNotifier input(0, QSocketNotifier::Read);
    if (args.contains(QStringLiteral("--no-stdin")))
        input.setEnabled(false);
    else
        QObject::connect(&input, &QSocketNotifier::activated, &device, [&device] { device.onStdin(); });
    say("listening " + QByteArray::number(device.server.serverPort()));
    return app.exec();
}
