// Every byte from the device is peer input. The stream goes through the
// link's own receiving code (frame splitting, message handling, screenshot
// assembly), cut into reads of sizes chosen by the input, once through each
// way of handing bytes over (copied, borrowed in place, read straight into
// the splitter): all three must see exactly the same events.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "device/devicereceiver.h"

namespace
{

QString scratchFolder()
{
    static QTemporaryDir dir;
    return dir.path();
}

class Recorder : public DeviceReceiver::Listener
{
public:
    std::vector<std::string> events;

    void scriptStopped() override { events.push_back("stopped"); }
    void logLine(const QString &text) override { events.push_back("log " + text.toStdString()); }
    void deviceInfo(const QString &name, const QString &version) override
    {
        events.push_back("info " + name.toStdString() + " " + version.toStdString());
    }
    void screenshotDone(const QString &path) override
    {
        std::string event = "screenshot";
        if (!path.isEmpty()) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                __builtin_trap();
            event += " " + file.readAll().toHex().toStdString();
            file.close();
            QFile::remove(path);
        }
        events.push_back(event);
    }
    void screenshotUnrequested(qint64 total) override
    {
        events.push_back("unrequested " + std::to_string(total));
    }
    void desynchronized() override { events.push_back("desync"); }
};

enum Way { Copied, Borrowed, ReadInto };

std::vector<std::string> run(Way way, const char *stream, size_t length, size_t step, int wanted)
{
    Recorder recorder;
    int counter = 1;
    DeviceReceiver receiver(&recorder, &counter);
    receiver.screenshots().setFolder(scratchFolder());
    for (int i = 0; i < wanted; ++i)
        receiver.expectScreenshot();
    for (size_t at = 0; at < length; at += step) {
        const size_t n = length - at < step ? length - at : step;
        switch (way) {
        case Copied:
            receiver.append(stream + at, qint64(n));
            break;
        case Borrowed:
            receiver.borrow(stream + at, qint64(n));
            break;
        case ReadInto:
            std::memcpy(receiver.reserve(qint64(n)), stream + at, n);
            receiver.commit(qint64(n));
            break;
        }
        if (receiver.handleFrames())
            __builtin_trap(); // without a budget every frame is taken
        if (way == Borrowed)
            receiver.release();
        if (receiver.splitter().pendingBytes() >
            FrameSplitter::kMaxMessageLength + FrameSplitter::kHeaderSize + qint64(step))
            __builtin_trap();
        if (receiver.expectedScreenshots() < 0)
            __builtin_trap();
    }

    // Whatever state the input left, a reset (a new connection) starts in
    // step: a frame split over two reads is taken whole.
    receiver.reset();
    static const char frame[] = {'s', 6, 0, 0, 0, 0x08, 0x00, 0x10, 0x09, 0x5a, 0x00};
    const size_t before = recorder.events.size();
    receiver.append(frame, 3);
    receiver.handleFrames();
    receiver.append(frame + 3, qint64(sizeof frame) - 3);
    receiver.handleFrames();
    if (recorder.events.size() != before + 1 || recorder.events.back() != "log ")
        __builtin_trap();
    return recorder.events;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The link's diagnostic lines would only slow the run down.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte sets the read size (1 to 256 bytes), the second how many
    // screenshots were asked for (0 to 3).
    const size_t step = size_t(bytes[0]) + 1;
    const int wanted = bytes[1] & 3;
    const char *stream = reinterpret_cast<const char *>(bytes + 2);
    const size_t length = size - 2;

    const std::vector<std::string> copied = run(Copied, stream, length, step, wanted);
    if (run(Borrowed, stream, length, step, wanted) != copied)
        __builtin_trap();
    if (run(ReadInto, stream, length, step, wanted) != copied)
        __builtin_trap();
    return 0;
}
