// Splitter throughput against memcpy of the same bytes, and an 8 MiB
// screenshot through the device link against a raw loopback transfer.
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "KivScriptAssist/KivScriptIDE.pb.h"
#include "device/framesplitter.h"
#include "device/managesocket.h"

namespace
{

QByteArray incoming(const QByteArray &body)
{
    const quint32 n = quint32(body.size());
    QByteArray out("s");
    out.append(char(n & 0xff))
        .append(char((n >> 8) & 0xff))
        .append(char((n >> 16) & 0xff))
        .append(char(n >> 24));
    return out + body;
}

// A stream of frames of the given body size, about 16 MiB, cut into 64 KiB reads.
QList<QByteArray> makeReads(int bodySize)
{
    QByteArray stream;
    const QByteArray frame = incoming(QByteArray(bodySize, 'x'));
    while (stream.size() < 16 * 1024 * 1024)
        stream += frame;
    QList<QByteArray> reads;
    for (int at = 0; at < stream.size(); at += 65536)
        reads.append(stream.mid(at, 65536));
    return reads;
}

void splitterRun(benchmark::State &state)
{
    const QList<QByteArray> reads = makeReads(int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        FrameSplitter splitter;
        qint64 frames = 0;
        for (const QByteArray &read : reads) {
            splitter.append(read.constData(), read.size());
            const char *data;
            int size;
            while (splitter.next(&data, &size) == FrameSplitter::Frame)
                ++frames;
        }
        benchmark::DoNotOptimize(frames);
        bytes += 0;
        for (const QByteArray &read : reads)
            bytes += read.size();
    }
    state.SetBytesProcessed(bytes);
}

void memcpyRun(benchmark::State &state)
{
    const QList<QByteArray> reads = makeReads(int(state.range(0)));
    std::vector<char> target(size_t(16 * 1024 * 1024 + 65536 * 2));
    qint64 bytes = 0;
    for (auto _ : state) {
        size_t at = 0;
        for (const QByteArray &read : reads) {
            std::memcpy(target.data() + at, read.constData(), size_t(read.size()));
            at += size_t(read.size());
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
        bytes += qint64(at);
    }
    state.SetBytesProcessed(bytes);
}

// Small log frames and large screenshot chunks.
BENCHMARK(splitterRun)->Arg(40)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(memcpyRun)->Arg(40)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

const int kPicture = 8 * 1024 * 1024;

// The 8 MiB picture as the device sends it: chunks of 512 KiB, each a frame.
QByteArray screenshotStream()
{
    QByteArray bytes(kPicture, 'p');
    QByteArray stream;
    for (int at = 0; at < kPicture; at += 512 * 1024) {
        KivProto::KivScriptIDEProto m;
        m.set_result(0);
        m.set_subcmd(22);
        auto *f = m.mutable_device_screen_res()->mutable_catch_screen();
        f->set_size(kPicture);
        f->set_file_bytes(bytes.constData() + at, 512 * 1024);
        const std::string body = m.SerializePartialAsString();
        stream += incoming(QByteArray(body.data(), int(body.size())));
    }
    return stream;
}

void screenshotThroughLink(benchmark::State &state)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("temp"));
    qputenv("LUMORA_APP_DIR", dir.path().toLocal8Bit());
    const QByteArray stream = screenshotStream();
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    ManageSocket link;
    link.connectToDevice(QStringLiteral("127.0.0.1"), server.serverPort(), false);
    server.waitForNewConnection(3000);
    QTcpSocket *device = server.nextPendingConnection();
    QString saved;
    QObject::connect(&link, &ManageSocket::getCatchScreen, [&saved](const QString &p) { saved = p; });
    for (auto _ : state) {
        saved.clear();
        device->write(stream);
        while (saved.isEmpty()) {
            device->waitForBytesWritten(0);
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        state.PauseTiming();
        QFile::remove(saved);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(qint64(state.iterations()) * stream.size());
}

void rawLoopback(benchmark::State &state)
{
    const QByteArray stream = screenshotStream();
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    client.waitForConnected(3000);
    server.waitForNewConnection(3000);
    QTcpSocket *device = server.nextPendingConnection();
    for (auto _ : state) {
        device->write(stream);
        qint64 got = 0;
        QByteArray sink;
        while (got < stream.size()) {
            device->waitForBytesWritten(0);
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            const QByteArray part = client.readAll();
            got += part.size();
            sink.append(part);
        }
        benchmark::DoNotOptimize(sink.data());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * stream.size());
}

BENCHMARK(screenshotThroughLink)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(rawLoopback)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
