#include "device/devicereceiver.h"

#include <QDebug>
#include <QTextCodec>

#include <climits>

#include "KivScriptAssist/KivScriptIDE.pb.h"
#include "device/devicerequest.h"

namespace
{

QString fromDevice(const std::string &bytes)
{
    static QTextCodec *const codec = QTextCodec::codecForName("UTF-8");
    const int size = int(qMin<size_t>(bytes.size(), size_t(INT_MAX)));
    return codec ? codec->toUnicode(bytes.data(), size) : QString::fromUtf8(bytes.data(), size);
}

// Requests the studio can have outstanding; more clicks than this are not remembered.
constexpr int kMaxExpected = 64;
// A parsed message keeps its buffers for the next; not those of a large picture.
constexpr size_t kKeptMessageBytes = 1024 * 1024;

} // namespace

DeviceReceiver::DeviceReceiver(Listener *listener, int *counter)
    : m_listener(listener), m_screenshots(counter), m_message(new KivProto::KivScriptIDEProto)
{
}

DeviceReceiver::~DeviceReceiver() = default;

void DeviceReceiver::readStarts()
{
    // While desynchronized every read starts from nothing, the picture included.
    if (m_splitter.desynchronized()) {
        m_screenshots.clear();
        m_dropping = false;
    }
}

void DeviceReceiver::append(const char *data, qint64 size)
{
    readStarts();
    m_splitter.append(data, size);
}

char *DeviceReceiver::reserve(qint64 size)
{
    readStarts();
    return m_splitter.reserve(size);
}

void DeviceReceiver::commit(qint64 size)
{
    m_splitter.commit(size);
}

void DeviceReceiver::borrow(const char *data, qint64 size)
{
    readStarts();
    m_splitter.borrow(data, size);
}

void DeviceReceiver::release()
{
    m_splitter.release();
}

void DeviceReceiver::expectScreenshot()
{
    if (m_expected < kMaxExpected)
        ++m_expected;
}

void DeviceReceiver::reset()
{
    m_splitter.clear();
    m_screenshots.clear();
    m_expected = 0;
    m_dropping = false;
}

bool DeviceReceiver::handleFrames(const QElapsedTimer *clock, qint64 budgetMs)
{
    unsigned handled = 0;
    qint64 sinceCheck = 0;
    // The clock is read every few small frames (they come by the thousand), and
    // after every few KiB: what a long line costs its receivers grows with it.
    const auto outOfTime = [&](int size) {
        if (!clock || budgetMs < 0)
            return false;
        sinceCheck += size;
        if (++handled % 16 != 0 && sinceCheck < 4096)
            return false;
        sinceCheck = 0;
        return clock->elapsed() >= budgetMs;
    };
    for (;;) {
        bool wasDesync = m_splitter.desynchronized();
        bool stopped = false;
        const FrameSplitter::Result result = m_splitter.takeFrames([&](const char *data, int size) {
            wasDesync = false; // a frame taken ends a desynchronisation
            handleMessage(data, size);
            stopped = outOfTime(size);
            return !stopped;
        });
        if (stopped)
            return true;
        if (result == FrameSplitter::NeedMore)
            return false;
        m_screenshots.clear();
        m_dropping = false;
        // One notice per desynchronisation, however many bad reads follow.
        if (!wasDesync)
            m_listener->desynchronized();
        if (outOfTime(0))
            return true;
    }
}

bool DeviceReceiver::handleMessage(const char *data, int size)
{
    if (size <= 0)
        return false;
    KivProto::KivScriptIDEProto &message = *m_message;
    message.Clear();
    // Malformed bytes are dropped; a message only lacking required fields is
    // read as far as it goes.
    if (!message.ParsePartialFromArray(data, size)) {
        qDebug() << "dropped a malformed message of" << size << "bytes";
        return true;
    }
    switch (message.subcmd()) {
    case DeviceRequest::PlayScript:
        break;
    case DeviceRequest::ScriptStopped:
        m_listener->scriptStopped();
        break;
    case DeviceRequest::LogLine:
        m_listener->logLine(fromDevice(message.log_response_req().log_text()));
        break;
    case DeviceRequest::DeviceInfoReply: {
        const auto &info = message.device_info_res();
        m_listener->deviceInfo(fromDevice(info.device_name()), fromDevice(info.app_version()));
        break;
    }
    case DeviceRequest::ScreenReply: {
        const auto &picture = message.device_screen_res().catch_screen();
        const std::string &bytes = picture.file_bytes();
        handleChunk(picture.size(), bytes.data(), qint64(bytes.size()));
        if (bytes.capacity() > kKeptMessageBytes)
            m_message.reset(new KivProto::KivScriptIDEProto);
        break;
    }
    default:
        break;
    }
    return true;
}

void DeviceReceiver::handleChunk(qint64 total, const char *chunk, qint64 size)
{
    if (m_dropping) {
        m_dropped += size;
        if (m_dropped < m_dropTotal)
            return;
        m_dropping = false;
        if (m_dropped == m_dropTotal)
            return;
        // Past the total: the chunk starts a new picture.
    }
    if (m_screenshots.pendingBytes() == 0 && m_expected == 0) {
        m_listener->screenshotUnrequested(total);
        if (total >= 0 && size < total) {
            m_dropping = true;
            m_dropTotal = total;
            m_dropped = size;
        }
        return;
    }
    QString path;
    const ScreenshotAssembler::Outcome outcome = m_screenshots.addChunk(total, chunk, size, &path);
    if (outcome == ScreenshotAssembler::Incomplete)
        return;
    if (m_expected > 0)
        --m_expected;
    m_listener->screenshotDone(path);
}
