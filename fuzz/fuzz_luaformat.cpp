// formatLuaCode with the shipped configuration script on any text: every line
// comes back once, as it was or with only its leading blanks replaced; a second
// run changes nothing; text that compiles compiles to the same program after it.
// The script is read and compiled once, and its one state takes every input:
// the shipped script keeps its reading state in locals, which start afresh for
// each text, as they would in a new state.
#include "base/luajsontools.h"

#include <QStringList>

#include <lua.hpp>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setenv("LUMORA_APP_DIR", LUMORA_SOURCE_DIR "/resources", 1);
    return 0;
}

namespace
{
struct Fixture {
    lua_State *format = nullptr;
    // For the compiled program: no libraries needed, one state reused.
    lua_State *compiler = luaL_newstate();

    Fixture()
    {
        QString error;
        format = openLuaFormatState(error);
        if (!format || !compiler)
            std::abort();
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

int appendChunk(lua_State *, const void *data, size_t size, void *target)
{
    static_cast<QByteArray *>(target)->append(static_cast<const char *>(data), int(size));
    return 0;
}

// The dumped program (line numbers included) of text, or empty when it does not compile.
QByteArray compiled(const QString &text)
{
    lua_State *state = fixture().compiler;
    const QByteArray bytes = text.toUtf8();
    QByteArray program;
    if (luaL_loadbuffer(state, bytes.constData(), size_t(bytes.size()), "=f") == 0)
        lua_dump(state, appendChunk, &program);
    lua_settop(state, 0);
    return program;
}

QString stripLeading(QString line)
{
    int i = 0;
    while (i < line.size() && (line.at(i) == QLatin1Char(' ') || line.at(i) == QLatin1Char('\t')))
        ++i;
    return line.mid(i);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    QString output;
    lua_State *state = fixture().format;
    if (!formatLuaCodeIn(state, text, output).isEmpty())
        std::abort();
    const QStringList in = text.split(QLatin1Char('\n'));
    const QStringList out = output.split(QLatin1Char('\n'));
    if (in.size() != out.size())
        std::abort();
    for (int i = 0; i < in.size(); ++i) {
        if (out.at(i) == in.at(i))
            continue;
        const QString body = stripLeading(in.at(i));
        if (!out.at(i).endsWith(body))
            std::abort();
        const QString indent = out.at(i).left(out.at(i).size() - body.size());
        if (indent.size() % 2 != 0 || indent != QString(indent.size(), QLatin1Char(' ')))
            std::abort();
    }
    // Formatting what was formatted changes nothing.
    QString again;
    if (!formatLuaCodeIn(state, output, again).isEmpty() || again != output)
        std::abort();
    const QByteArray program = compiled(text);
    if (!program.isEmpty() && compiled(output) != program)
        std::abort();
    // What this input left is freed now: the states end each input as they began,
    // and the fuzzer sees no growth to take for a leak.
    lua_gc(state, LUA_GCCOLLECT, 0);
    lua_gc(fixture().compiler, LUA_GCCOLLECT, 0);
    return 0;
}
