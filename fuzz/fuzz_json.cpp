// checkJsonSyntax and formatJson on any text: never crash, they agree (but for
// a member named twice, which only the format refuses), and
// what formatJson writes from accepted text checks again and reads back to the
// same values.
#include "base/luajsontools.h"

#include <json/json.h>

#include <cstdint>
#include <cstdlib>

namespace
{

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
bool read(const QString &text, Json::Value &root)
{
    const QByteArray bytes = text.toUtf8();
    Json::Reader reader;
    return reader.parse(bytes.constData(), bytes.constData() + bytes.size(), root, true);
}
#pragma GCC diagnostic pop

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QString checked = checkJsonSyntax(QStringLiteral("f.json"), text);
    QString output;
    const QString error = formatJson(text, output);
    // The format refuses what the check lets pass only for a member named twice.
    if (!text.isEmpty() && checked.isEmpty() != error.isEmpty() &&
        !(checked.isEmpty() && error.contains(QLatin1String("is given twice in one object"))))
        std::abort();
    if (error.isEmpty() && !text.isEmpty()) {
        if (!checkJsonSyntax(QStringLiteral("f.json"), output).isEmpty())
            std::abort();
        Json::Value before;
        Json::Value after;
        if (!read(text, before) || !read(output, after) || !(before == after))
            std::abort();
        QString again;
        if (!formatJson(output, again).isEmpty())
            std::abort();
        // Comments may move on the first pass; without them the layout is stable.
        if (!text.contains(QLatin1Char('/')) && again != output)
            std::abort();
    }
    return 0;
}
