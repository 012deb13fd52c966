// formatLuaCode with the shipped configuration script on any text: every line
// comes back once, with only its leading blanks replaced.
#include "base/luajsontools.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setenv("LUMORA_APP_DIR", LUMORA_SOURCE_DIR "/resources", 1);
    return 0;
}

namespace {
QString stripLeading(QString line)
{
    int i = 0;
    while (i < line.size() && line.at(i) == QLatin1Char(' '))
        ++i;
    while (i < line.size() && line.at(i) == QLatin1Char('\t'))
        ++i;
    return line.mid(i);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    QString output;
    if (!formatLuaCode(text, output).isEmpty())
        std::abort();
    const QStringList in = text.split(QLatin1Char('\n'));
    const QStringList out = output.split(QLatin1Char('\n'));
    if (in.size() != out.size())
        std::abort();
    for (int i = 0; i < in.size(); ++i) {
        const QString body = stripLeading(in.at(i));
        if (!out.at(i).endsWith(body))
            std::abort();
        const QString indent = out.at(i).left(out.at(i).size() - body.size());
        if (indent.size() % 2 != 0 || indent != QString(indent.size(), QLatin1Char(' ')))
            std::abort();
    }
    return 0;
}
