// checkJsonSyntax and formatJson on any text: never crash, and what formatJson
// writes parses again to the same text.
#include "base/luajsontools.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QString checked = checkJsonSyntax(QStringLiteral("f.json"), text);
    QString output;
    const QString error = formatJson(text, output);
    if (!text.isEmpty() && checked.isEmpty() != error.isEmpty())
        std::abort();
    if (error.isEmpty() && !text.isEmpty()) {
        QString again;
        if (!formatJson(output, again).isEmpty())
            std::abort();
        // Comments may move on the first pass; without them the layout is stable.
        if (!text.contains(QLatin1Char('/')) && again != output)
            std::abort();
    }
    return 0;
}
