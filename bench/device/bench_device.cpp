// The device link's receiving side against its real limits, measured fairly:
//  - FrameSplitter: log frames of 20 to 60 bytes taken from 64 KiB reads the
//    way the link takes them (reserve, copy, commit, takeFrames), against memcpy
//    of the same reads into an equally warm buffer, with the floor of a bare
//    walk over the frame headers beside them;
//  - Screenshot8MiB: an 8 MiB picture asked for and received through the real
//    ManageSocket, against the same bytes over plain sockets (two threads, no
//    Qt); both sides write each picture to a new file on tmpfs and remove it;
//  - LinkLogFlood: the real ManageSocket and ManageDebugInfo with the event
//    loop running, fed by a separate device process flooding short log lines:
//    lines shown per second, the longest event-loop stall, GUI-thread time per line.
//  - PackingGap: F5 on a project of 60 MB of incompressible resources, through
//    the real device actions and ManageSocket into a device process that reads
//    as fast as it can: the longest event-loop stall until the package is there.
//  - SwitchGap: F5 while a preview shows, on a new project, through the real device
//    actions and ManageSocket: the stop, the pause the device needs, the run's
//    package; the longest event-loop stall until that package is there.
// Headless; run with --benchmark_enable_random_interleaving=true and repetitions.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "KivScriptAssist/KivScriptIDE.pb.h"
#include "device/deviceactions.h"
#include "device/devicerequest.h"
#include "device/devicewindow.h"
#include "device/framesplitter.h"
#include "device/managesocket.h"
#include "editor/textdocument.h"
#include "project/manageproject.h"
#include "widgets/managedebuginfo.h"
#include "widgets/mymessagebox.h"

#include "stallmeter.h"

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

// ---- frame splitter ----

// About 16 MiB of log frames whose messages are 20 to 60 bytes long, as one
// stream; the link reads it in pieces of 64 KiB.
const QByteArray &logStream()
{
    static const QByteArray stream = [] {
        QByteArray out;
        quint32 seed = 12345;
        while (out.size() < 16 * 1024 * 1024) {
            seed = seed * 1664525u + 1013904223u;
            out += incoming(QByteArray(20 + int((seed >> 16) % 41), 'x'));
        }
        return out;
    }();
    return stream;
}

const qint64 kReadBytes = 65536;

// Each read lands where the previous one did: the target stays warm, as the
// splitter's own buffer does.
void FrameSplitter_base(benchmark::State &state)
{
    const QByteArray &stream = logStream();
    std::vector<char> target(kReadBytes);
    for (auto _ : state) {
        for (qint64 at = 0; at < stream.size(); at += kReadBytes) {
            const qint64 n = std::min(kReadBytes, stream.size() - at);
            std::memcpy(target.data(), stream.constData() + at, size_t(n));
            benchmark::DoNotOptimize(target.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(qint64(state.iterations()) * stream.size());
}

// What the link does with received bytes: room reserved beyond what the
// socket holds, the read copied in, committed, the frames taken in place and
// the unfinished one kept for the next read.
void FrameSplitter_ours(benchmark::State &state)
{
    const QByteArray &stream = logStream();
    FrameSplitter splitter;
    qint64 frames = 0;
    qint64 messageBytes = 0;
    for (auto _ : state) {
        for (qint64 at = 0; at < stream.size(); at += kReadBytes) {
            const qint64 n = std::min(kReadBytes, stream.size() - at);
            const qint64 room = n + ManageSocket::kReadSlack;
            std::memcpy(splitter.reserve(room), stream.constData() + at, size_t(n));
            splitter.commit(n);
            splitter.takeFrames([&](const char *, int size) {
                ++frames;
                messageBytes += size;
                return true;
            });
        }
    }
    benchmark::DoNotOptimize(frames);
    benchmark::DoNotOptimize(messageBytes);
    state.SetBytesProcessed(qint64(state.iterations()) * stream.size());
}

// The floor: a bare walk over the frame headers of the stream where it lies,
// no copy, no state kept.
void FrameSplitter_floor(benchmark::State &state)
{
    const QByteArray &stream = logStream();
    qint64 frames = 0;
    qint64 messageBytes = 0;
    for (auto _ : state) {
        const char *p = stream.constData();
        const char *const end = p + stream.size();
        while (end - p >= FrameSplitter::kHeaderSize && *p == FrameSplitter::kMarker) {
            quint32 raw;
            std::memcpy(&raw, p + 1, sizeof raw);
            const qint64 length = qint32(qFromLittleEndian(raw));
            if (length < 0 || end - p - FrameSplitter::kHeaderSize < length)
                break;
            ++frames;
            messageBytes += length;
            p += FrameSplitter::kHeaderSize + length;
        }
    }
    benchmark::DoNotOptimize(frames);
    benchmark::DoNotOptimize(messageBytes);
    state.SetBytesProcessed(qint64(state.iterations()) * stream.size());
}

BENCHMARK(FrameSplitter_base)->Name("FrameSplitter/base")->Unit(benchmark::kMillisecond);
BENCHMARK(FrameSplitter_ours)->Name("FrameSplitter/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(FrameSplitter_floor)->Name("FrameSplitter/floor")->Unit(benchmark::kMillisecond);

// ---- screenshot ----

const int kPicture = 8 * 1024 * 1024;
const int kChunk = 512 * 1024;

// The 8 MiB picture as the device sends it: chunks of 512 KiB, each a frame.
const QByteArray &screenshotStream()
{
    static const QByteArray stream = [] {
        QByteArray bytes(kPicture, Qt::Uninitialized);
        for (int i = 0; i < kPicture; ++i)
            bytes[i] = char(i * 131 + (i >> 9));
        QByteArray out;
        for (int at = 0; at < kPicture; at += kChunk) {
            KivProto::KivScriptIDEProto m;
            m.set_result(0);
            m.set_subcmd(22);
            auto *f = m.mutable_device_screen_res()->mutable_catch_screen();
            f->set_size(kPicture);
            f->set_file_bytes(bytes.constData() + at, kChunk);
            const std::string body = m.SerializePartialAsString();
            out += incoming(QByteArray(body.data(), int(body.size())));
        }
        return out;
    }();
    return stream;
}

// A folder on tmpfs for the pictures of both sides.
QString scratchRoot()
{
    for (const char *root : {"/dev/shm", "/run/user"}) {
        if (QFileInfo(QString::fromLatin1(root)).isWritable())
            return QString::fromLatin1(root);
    }
    return QDir::tempPath();
}

bool sendAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool receiveAll(int fd, char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::recv(fd, data, size, 0);
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

int listenLocal(quint16 *port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    ::listen(fd, 1);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    *port = ntohs(addr.sin_port);
    return fd;
}

// The device side of both: answers every screenshot request with the whole
// stream, over a plain socket on its own thread; other requests (all of the
// same size) are not answered.
class PlainDevice
{
public:
    PlainDevice() : m_request(DeviceRequest::screen()) { m_listener = listenLocal(&port); }
    ~PlainDevice()
    {
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
    }
    void serve()
    {
        m_thread = std::thread([this] {
            const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            const QByteArray &stream = screenshotStream();
            // Studio frames: a 32-bit little-endian length, then the message.
            std::vector<char> request;
            for (;;) {
                quint32 length = 0;
                if (!receiveAll(fd, reinterpret_cast<char *>(&length), sizeof length))
                    break;
                request.resize(qFromLittleEndian(length));
                if (!receiveAll(fd, request.data(), request.size()))
                    break;
                const bool screen =
                    int(request.size()) + 4 == m_request.size() &&
                    std::memcmp(request.data(), m_request.constData() + 4, request.size()) == 0;
                if (screen && !sendAll(fd, stream.constData(), size_t(stream.size())))
                    break;
            }
            ::close(fd);
        });
    }
    quint16 port = 0;

private:
    QByteArray m_request;
    int m_listener = -1;
    std::thread m_thread;
};

void Screenshot8MiB_base(benchmark::State &state)
{
    // The studio side without Qt: ask, receive the frames and keep the
    // picture bytes, write them to a file.
    PlainDevice device;
    device.serve();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(device.port);
    ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    const QByteArray request = DeviceRequest::screen();
    const qint64 streamSize = screenshotStream().size();
    std::vector<char> buffer(static_cast<size_t>(streamSize));
    QTemporaryDir dir(scratchRoot() + QStringLiteral("/bench_device_XXXXXX"));
    int counter = 1;
    for (auto _ : state) {
        sendAll(fd, request.constData(), size_t(request.size()));
        receiveAll(fd, buffer.data(), buffer.size());
        // As many bytes as the picture, to a new file each time, removed
        // again: what ours does.
        QFile out(QStringLiteral("%1/%2.png").arg(dir.path()).arg(counter++));
        out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
        out.write(buffer.data(), kPicture);
        out.close();
        out.remove();
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    state.SetBytesProcessed(qint64(state.iterations()) * streamSize);
}

void Screenshot8MiB_ours(benchmark::State &state)
{
    QTemporaryDir dir(scratchRoot() + QStringLiteral("/bench_device_XXXXXX"));
    QDir(dir.path()).mkpath(QStringLiteral("temp"));
    qputenv("LUMORA_APP_DIR", dir.path().toLocal8Bit());
    PlainDevice device;
    device.serve();
    QString saved;
    {
        ManageSocket link;
        link.connectToDevice(QStringLiteral("127.0.0.1"), device.port, false);
        QObject::connect(&link, &ManageSocket::getCatchScreen, [&saved](const QString &p) { saved = p; });
        // The device-information request that connecting sends is not answered.
        for (auto _ : state) {
            saved.clear();
            link.requestScreen();
            while (saved.isEmpty())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QFile::remove(saved);
        }
        link.disconnectDevice();
    }
    state.SetBytesProcessed(qint64(state.iterations()) * screenshotStream().size());
}

BENCHMARK(Screenshot8MiB_base)->Name("Screenshot8MiB/base")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Screenshot8MiB_ours)->Name("Screenshot8MiB/ours")->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- log flood ----

const char kFloodText[] = "line of a busy script 0123456789";

// A line of `size` characters with word breaks, starting as the short one.
QByteArray floodText(int size)
{
    QByteArray text(kFloodText);
    while (text.size() < size)
        text += " word of a long log line";
    text.truncate(size);
    return text;
}

// Enough lines to pass the console's bounds a few times: the line bound for
// short lines, the byte bound for long ones.
int floodLines(int size)
{
    return size <= 64 ? 300000 : int(3 * (ManageDebugInfo::maxBytes / 2) / size);
}

// The device process: listens, says its port, floods the lines, then waits
// for the studio to close the connection.
int floodDevice(int lines, int size)
{
    quint16 port = 0;
    const int listener = listenLocal(&port);
    std::printf("%u\n", unsigned(port));
    std::fflush(stdout);
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    KivProto::KivScriptIDEProto m;
    m.set_result(0);
    m.set_subcmd(9);
    m.mutable_log_response_req()->set_log_text(floodText(size).toStdString());
    const std::string body = m.SerializeAsString();
    const QByteArray frame = incoming(QByteArray(body.data(), int(body.size())));
    QByteArray batch;
    for (int i = 0; i < lines; ++i) {
        batch += frame;
        if (batch.size() >= 256 * 1024 || i + 1 == lines) {
            if (!sendAll(fd, batch.constData(), size_t(batch.size())))
                return 1;
            batch.clear();
        }
    }
    char byte;
    while (::recv(fd, &byte, 1, 0) > 0) {
    }
    ::close(fd);
    return 0;
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A console as the studio shows it: word wrap, a window of its size.
TextDocument *consoleEditor()
{
    auto *editor = new TextDocument;
    editor->setWrapMode(QsciScintilla::WrapWord);
    editor->resize(1200, 240);
    editor->show();
    return editor;
}

// The argument is the length of a line's text. One run is one flood; the
// table takes the median of the runs' longest stalls.
void LinkLogFlood(benchmark::State &state)
{
    const int size = int(state.range(0));
    const int lines = floodLines(size);
    double stallMs = 0;
    double usPerLine = 0;
    double linesPerSecond = 0;
    for (auto _ : state) {
        QProcess device;
        device.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--flood-device"), QString::number(lines), QString::number(size)});
        device.waitForReadyRead(10000);
        const quint16 port = quint16(device.readLine().trimmed().toUInt());
        ManageDebugInfo console(consoleEditor());
        ManageSocket link;
        QObject::connect(&link, &ManageSocket::logMessage, &console, &ManageDebugInfo::inputString);
        int shown = 0;
        const QString text = QString::fromLatin1(floodText(size));
        QObject::connect(&link, &ManageSocket::logMessage,
                         [&](const QString &line) { shown += line == text; });
        // The timing starts before connecting: lines arrive already while
        // the connection sends its first request.

        const double cpuBefore = threadCpuSeconds();
        StallMeter stalls;
        link.connectToDevice(QStringLiteral("127.0.0.1"), port, false);
        while (shown < lines)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The lines still being laid out count too.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const double seconds = stalls.elapsedSeconds() - 0.3;
        stallMs = stalls.stopMs();
        const double cpu = threadCpuSeconds() - cpuBefore;
        link.disconnectDevice();
        device.waitForFinished(10000);

        usPerLine = cpu * 1e6 / lines;
        linesPerSecond = lines / seconds;
    }
    state.counters["stall_ms"] = stallMs;
    state.counters["us_per_line"] = usPerLine;
    state.counters["lines_per_s"] = linesPerSecond;
}

BENCHMARK(LinkLogFlood)
    ->Arg(40)
    ->Arg(4096)
    ->Arg(16384)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ---- console time per line ----

// Lines as a device sends them: the short flood line, this many a turn of the
// event loop (what one 64 KiB read holds), until the batch is in.
const int kLinesPerTurn = 1500;
const int kBatchLines = 30000;

// Turns the event loop until the editor has nothing left to lay out, then
// makes it lay out whatever is still pending.
void settleEditor(QsciScintilla *editor)
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    editor->SendScintilla(QsciScintillaBase::SCI_ENSUREVISIBLE, long(editor->lines() - 1));
}

// The editor's own cost: the same stamped lines appended once a turn, laid out.
void LogConsoleLine_base(benchmark::State &state)
{
    const QByteArray line = QByteArray("[12:34:56] ") + kFloodText + '\n';
    QByteArray turn;
    for (int i = 0; i < kLinesPerTurn; ++i)
        turn += line;
    for (auto _ : state) {
        std::unique_ptr<TextDocument> editor(consoleEditor());
        // The editor at its cheapest: no undo, no annotations (shown, they
        // make it lay out each added line twice).
        editor->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
        editor->SendScintilla(QsciScintillaBase::SCI_ANNOTATIONSETVISIBLE,
                              (unsigned long)QsciScintillaBase::ANNOTATION_HIDDEN);
        const double before = threadCpuSeconds();
        for (int done = 0; done < kBatchLines; done += kLinesPerTurn) {
            editor->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, (unsigned long)turn.size(),
                                  turn.constData());
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        settleEditor(editor.get());
        state.SetIterationTime((threadCpuSeconds() - before) / kBatchLines);
    }
}

class LineSource : public QObject
{
    Q_OBJECT
signals:
    void logMessage(const QString &);
};

// The console: each line through a signal, as from the device link.
void LogConsoleLine_ours(benchmark::State &state)
{
    const QString text = QString::fromLatin1(kFloodText);
    for (auto _ : state) {
        LineSource source;
        ManageDebugInfo console(consoleEditor());
        QObject::connect(&source, &LineSource::logMessage, &console, &ManageDebugInfo::inputString);
        const double before = threadCpuSeconds();
        for (int done = 0; done < kBatchLines; done += kLinesPerTurn) {
            for (int i = 0; i < kLinesPerTurn; ++i)
                emit source.logMessage(text);
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        settleEditor(console.editor());
        state.SetIterationTime((threadCpuSeconds() - before) / kBatchLines);
    }
}

BENCHMARK(LogConsoleLine_base)
    ->Name("LogConsoleLine/base")
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK(LogConsoleLine_ours)
    ->Name("LogConsoleLine/ours")
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

} // namespace

// ---- packing a large project ----

// The device process: listens, says its port, and reads until the studio closes.
int sinkDevice()
{
    quint16 port = 0;
    const int listener = listenLocal(&port);
    std::printf("%u\n", unsigned(port));
    std::fflush(stdout);
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    static char buffer[1 << 20];
    while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
    ::close(fd);
    return 0;
}

// The window the device actions run in, as far as they need one.
class BenchWindow : public DeviceWindow
{
public:
    QWidget *dialogParent() override { return nullptr; }
    ManageDebugInfo *debugInfo() const override { return nullptr; }
    ManageProject *currentProject() override { return project; }
    DocumentManager *documentManager() const override { return nullptr; }
    bool showsLink() const override { return true; }
    void showLink(bool, const QString &) override {}
    void quietLinkEnd() override {}
    void showConnection(bool, const QString &) override {}
    void showDeviceIdentified() override {}
    QString keptDeviceAddress() const override { return QString(); }
    int keptDevicePort() const override { return 0; }
    void keepDeviceAddress(const QString &, int) override {}
    void showRunState(DeviceRunState state, int) override { m_state = state; }
    DeviceRunState runState() const override { return m_state; }
    void showDeviceName(const QString &) override {}
    void requestRestart() override {}

    std::unique_ptr<ManageSocket> link = std::make_unique<ManageSocket>();
    ManageProject *project = nullptr;
    DeviceRunState m_state = DeviceRunState::Idle;
};

// The actions of a BenchWindow.
class BenchActions : public DeviceActions
{
public:
    explicit BenchActions(BenchWindow *window) : DeviceActions(window, window->link.get()) {}
    // A preview stands on the device, as the actions would have left it.
    void showPreviewStarted() { state().previewRunning = true; }
};

// A project whose resources are random bytes: 40 files of 1 MB and two of 10 MB.
ManageProject *largeProject(int megabytes)
{
    static QTemporaryDir work;
    static ManageProject project;
    static bool made = false;
    if (!made) {
        made = true;
        if (!QDir(work.path()).mkpath(QStringLiteral("Big")) ||
            !project.createFiles(work.filePath(QStringLiteral("Big/Big.rvnproj")), true).isEmpty())
            return nullptr;
        quint32 seed = 99;
        int left = megabytes;
        for (int i = 0; left > 0; ++i) {
            const int size = (left > 40 ? 10 : 1);
            QByteArray bytes(size * 1000 * 1000, Qt::Uninitialized);
            for (char &c : bytes) {
                seed = seed * 1664525u + 1013904223u;
                c = char(seed >> 24);
            }
            QFile file(project.resDirectory() + QStringLiteral("/noise%1.bin").arg(i));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return nullptr;
            left -= size;
        }
    }
    return &project;
}

// F5 on project with a sink device on loopback, from a preview when previewing: the longest
// the GUI thread stood still until the package was on the device.
void runGap(benchmark::State &state, ManageProject *project, bool previewing)
{
    if (!project) {
        state.SkipWithError("the project could not be written");
        return;
    }
    // A notice would wait for an answer: it ends the run as an error instead.
    QString notice;
    MyMessageBox::setResponder([&](QWidget *, const QString &, const QString &text, int, int) {
        notice = text;
        return int(QMessageBox::Ok);
    });
    double gapMs = 0;
    for (auto _ : state) {
        QProcess device;
        device.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--sink-device")});
        device.waitForReadyRead(10000);
        const quint16 port = quint16(device.readLine().trimmed().toUInt());
        BenchWindow window;
        window.project = project;
        BenchActions actions(&window);
        if (!window.link->connectToDevice(QStringLiteral("127.0.0.1"), port, false)) {
            MyMessageBox::setResponder(nullptr);
            state.SkipWithError("no device");
            return;
        }
        if (previewing) {
            actions.showPreviewStarted();
            window.m_state = DeviceRunState::Previewing;
        }
        StallMeter stalls;
        actions.run();
        while (window.m_state != DeviceRunState::Running && window.m_state != DeviceRunState::Idle)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double stallMs = stalls.stopMs();
        if (window.m_state != DeviceRunState::Running) {
            MyMessageBox::setResponder(nullptr);
            state.SkipWithError(qPrintable(QStringLiteral("the package did not go out: ") + notice));
            return;
        }
        window.link->disconnectDevice();
        device.waitForFinished(10000);
        gapMs = stallMs;
    }
    MyMessageBox::setResponder(nullptr);
    state.counters["gap_ms"] = gapMs;
}

void PackingGap(benchmark::State &state)
{
    runGap(state, largeProject(int(state.range(0))), false);
}

BENCHMARK(PackingGap)->Arg(60)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// A new project as the studio makes it.
ManageProject *smallProject()
{
    static QTemporaryDir work;
    static ManageProject project;
    static const bool made =
        QDir(work.path()).mkpath(QStringLiteral("Small")) &&
        project.createFiles(work.filePath(QStringLiteral("Small/Small.rvnproj")), true).isEmpty();
    return made ? &project : nullptr;
}

void SwitchGap(benchmark::State &state)
{
    // A preview shows on the device.
    runGap(state, smallProject(), true);
}

BENCHMARK(SwitchGap)
    ->Name("SwitchGap/preview_to_run")
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--flood-device") == 0)
        return floodDevice(std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc == 2 && std::strcmp(argv[1], "--sink-device") == 0)
        return sinkDevice();
    // Headless: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "bench_device.moc"
