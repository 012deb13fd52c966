/*
 * Line ends are unified first, then the document kind picks the Lua or the JSON routines, whose
 * message is flattened to one line. The Lua state is created on first need and shared by checks
 * and formats until destruction.
 */
#include "editor/codecheck.h"

#include "base/commonfunctions.h"
#include "base/luajsontools.h"
#include "editor/documentkind.h"

#include <lua.hpp>

namespace
{
bool isLua(const QString &path)
{
    return kindOf(path) == DocumentKind::Lua;
}

bool isJson(const QString &path)
{
    return kindOf(path) == DocumentKind::Json;
}

// The debug pane shows a message a line at a time.
QString oneLine(QString text)
{
    // Breaks are removed with nothing in their place: "a\nb" becomes "ab".
    return text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}
} // namespace

CodeCheck::~CodeCheck()
{
    // Still null when no Lua text was ever handled.
    if (m_state)
        lua_close(m_state);
}

bool CodeCheck::supports(const QString &path)
{
    return isLua(path) || isJson(path);
}

lua_State *CodeCheck::state()
{
    if (!m_state) {
        m_state = luaL_newstate();
        luaL_openlibs(m_state);
    }
    return m_state;
}

QString CodeCheck::check(const QString &path, const QString &text)
{
    const QString source = unifyLineEnds(text);
    if (isLua(path))
        return oneLine(checkLuaSyntax(checkedFileName(path), state(), source));
    if (isJson(path))
        return oneLine(checkJsonSyntax(checkedFileName(path), source));
    // An unknown kind looks just like a sound text; supports() tells them apart.
    return QString();
}

QString CodeCheck::format(const QString &path, const QString &text, QString &formatted)
{
    const QString source = unifyLineEnds(text);
    QString error;
    if (isLua(path)) {
        error = checkLuaSyntax(checkedFileName(path), state(), source);
        // After a syntax error, formatted keeps what the caller had in it.
        if (error.isEmpty())
            error = formatLuaCode(source, formatted);
    } else if (isJson(path)) {
        error = formatJson(source, formatted);
    }
    return oneLine(error);
}
