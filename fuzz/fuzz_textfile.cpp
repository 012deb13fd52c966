// The reading of a text file on any bytes: the detection from a file says what
// the detection from its bytes says; a reading called lossless gives the very
// bytes back; the line it names as unreadable is a line of the file; a
// conversion that reports success loses nothing but the line ends it unifies,
// one that fails leaves the file as it was; and the unified text has as many
// lines as Lua's own lexer counts.
#include "base/commonfunctions.h"
#include "base/textencoding.h"

#include "memoryfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <lua.hpp>

#include <cstdint>
#include <cstdlib>

namespace
{

struct Fixture {
    // In memory where the machine has it: a file is written for every input.
    QTemporaryDir dir{memoryFolderTemplate(QStringLiteral("fuzz_textfile"))};
    QString file = dir.filePath(QStringLiteral("a b \xe6\x96\x87.lua"));
    lua_State *lua = luaL_newstate();
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

// The line Lua's lexer is on at the end of text: the text's line ends, every
// other character a blank, then a symbol it stops at.
int luaLines(lua_State *lua, const QString &text)
{
    QByteArray chunk(text.size(), ' ');
    for (int i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n'))
            chunk[i] = char(text.at(i).unicode());
    chunk += '@';
    if (luaL_loadbuffer(lua, chunk.constData(), size_t(chunk.size()), "=t") == 0)
        std::abort();
    const QByteArray message = lua_tostring(lua, -1);
    lua_pop(lua, 1);
    // "t:<line>: unexpected symbol near '@'"
    const int end = message.indexOf(':', 2);
    bool ok = false;
    const int line = message.mid(2, end - 2).toInt(&ok);
    if (!message.startsWith("t:") || !ok)
        std::abort();
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture fixture;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    write(fixture.file, bytes);

    const CharsetDetection detected = detectReading(bytes);
    const CharsetDetection fromFile = detectTextCodec(fixture.file);
    if (fromFile.outcome != detected.outcome || fromFile.charset != detected.charset ||
        fromFile.inDoubt != detected.inDoubt)
        std::abort();

    const TextEncoding encoding = TextEncoding::forCharset(detected.charset, bytes);
    QString text;
    if (!encoding.isNull()) {
        text = encoding.decode(bytes);
        const int unreadable = encoding.firstUnreadableLine(bytes);
        if (unreadable == 0 && encoding.encode(text) != bytes)
            std::abort();
        if (unreadable > 0 && unreadable > luaLines(fixture.lua, text))
            std::abort();
    }

    const QString unified = unifyLineEnds(text);
    if (unified.contains(QLatin1Char('\r')) ||
        unified.count(QLatin1Char('\n')) + 1 != luaLines(fixture.lua, text))
        std::abort();

    QByteArray converted = bytes;
    const QString error = convertBytesToUtf8(fixture.file, converted, QString());
    const QByteArray after = readAll(fixture.file);
    if (!error.isEmpty()) {
        // Refused: the file is as it was.
        if (after != bytes || converted != bytes)
            std::abort();
    } else if (converted != bytes) {
        // Converted: what was written is the whole text the reading gave, as UTF-8,
        // and that reading gave back the very bytes.
        if (after != converted || !isValidUtf8(converted) || encoding.isNull() ||
            encoding.firstUnreadableLine(bytes) != 0 || encoding.encode(text) != bytes ||
            converted != unified.toUtf8())
            std::abort();
    } else if (after != bytes || !(detected.isUtf8() || (!bytes.contains('\0') && isValidUtf8(bytes)))) {
        // Left as it is: the reading is the studio's UTF-8.
        std::abort();
    }
    return 0;
}
