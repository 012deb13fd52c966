// The output of "adb devices" (the adb found beside the studio or on PATH
// prints it), decoded as the studio decodes adb's output, and the emulator's
// serial taken from it: empty, or the first field of the first line that
// starts with the emulator's address, which goes to adb as one argument.
#include "device/connectdevice.h"

#include <QTextCodec>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTextCodec *const codec = QTextCodec::codecForName("GB18030");
    if (!codec)
        std::abort();
    const QString output = codec->toUnicode(reinterpret_cast<const char *>(data), int(size));
    const QString serial = ConnectDevice::emulatorSerial(output);
    if (serial.isEmpty())
        return 0;
    if (!serial.startsWith(QLatin1String("127.0.0.1")) || serial.contains(QLatin1Char('\t')) ||
        serial.contains(QLatin1Char('\n')) || serial.contains(QLatin1Char('\r')))
        std::abort();
    // It is where a line starts, up to a tab or the line's end.
    QString text = output;
    text.remove(QLatin1Char('\r'));
    const QString line = QLatin1Char('\n') + text + QLatin1Char('\n');
    if (!line.contains(QLatin1Char('\n') + serial + QLatin1Char('\t')) &&
        !line.contains(QLatin1Char('\n') + serial + QLatin1Char('\n')))
        std::abort();
    return 0;
}
