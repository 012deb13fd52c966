// Every byte from the device is peer input: the stream is cut into reads of
// sizes chosen by the input, split into frames, parsed and acted on as the
// device link does (screenshots assembled into a scratch folder).
#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "KivScriptAssist/KivScriptIDE.pb.h"
#include "device/framesplitter.h"
#include "device/screenshotassembler.h"

namespace
{

QString scratchFolder()
{
    static QTemporaryDir dir;
    return dir.path();
}

void handle(ScreenshotAssembler &screenshots, const char *data, int size)
{
    if (size <= 0)
        return;
    KivProto::KivScriptIDEProto message;
    if (!message.ParsePartialFromArray(data, size))
        return;
    switch (message.subcmd()) {
    case 9:
        (void)QString::fromUtf8(message.log_response_req().log_text().c_str());
        break;
    case 20:
        (void)QString::fromStdString(message.device_info_res().device_name());
        break;
    case 22: {
        const auto &picture = message.device_screen_res().catch_screen();
        const std::string &bytes = picture.file_bytes();
        QString path;
        screenshots.addChunk(picture.size(), QByteArray::fromRawData(bytes.data(), int(bytes.size())), &path);
        if (!path.isEmpty())
            QFile::remove(path);
        break;
    }
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte sets the read size (1 to 256 bytes).
    const size_t step = size_t(bytes[0]) + 1;
    const char *stream = reinterpret_cast<const char *>(bytes + 1);
    const size_t length = size - 1;

    int counter = 1;
    ScreenshotAssembler screenshots(&counter);
    screenshots.setFolder(scratchFolder());
    FrameSplitter splitter;
    for (size_t at = 0; at < length; at += step) {
        const size_t n = length - at < step ? length - at : step;
        splitter.append(stream + at, qint64(n));
        for (;;) {
            const char *data = nullptr;
            int frameSize = 0;
            const FrameSplitter::Result r = splitter.next(&data, &frameSize);
            if (r == FrameSplitter::Frame) {
                if (frameSize < 0)
                    __builtin_trap();
                handle(screenshots, data, frameSize);
            } else if (r == FrameSplitter::Desync) {
                screenshots.clear();
                if (splitter.pendingBytes() != 0)
                    __builtin_trap();
            } else {
                break;
            }
        }
        if (splitter.pendingBytes() >
            FrameSplitter::kMaxMessageLength + FrameSplitter::kHeaderSize + qint64(step))
            __builtin_trap();
    }

    // Whatever state the input left, a reset (a new connection) starts in
    // step: a frame split over two reads is taken whole.
    splitter.clear();
    static const char frame[] = {'s', 3, 0, 0, 0, 0x08, 0x00, 0x10};
    splitter.append(frame, 3);
    const char *data = nullptr;
    int frameSize = 0;
    if (splitter.next(&data, &frameSize) != FrameSplitter::NeedMore)
        __builtin_trap();
    splitter.append(frame + 3, qint64(sizeof frame) - 3);
    if (splitter.next(&data, &frameSize) != FrameSplitter::Frame || frameSize != 3 ||
        std::memcmp(data, frame + 5, 3) != 0)
        __builtin_trap();
    return 0;
}
