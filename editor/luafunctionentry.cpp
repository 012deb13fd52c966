/*
 * Finds functions by plain text search, without parsing Lua, so the keyword, the name and the
 * opening parenthesis must share a line.
 */
#include "editor/luafunctionentry.h"

#include <QStringList>

QList<LuaFunctionEntry> scanLuaFunctions(const QString &text)
{
    QList<LuaFunctionEntry> entries;
    const QString keyword = QStringLiteral("function");
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const int at = line.indexOf(keyword);
        if (at < 0)
            continue;
        const int open = line.indexOf(QLatin1Char('('), at);
        if (open < 0)
            continue;
        const int start = at + keyword.size();
        const QString candidate = line.mid(start, open - start).simplified();
        // An anonymous "function(" leaves an empty name; a space still inside means several words
        // before the parenthesis, as in prose, not a name.
        if (candidate.isEmpty() || candidate.contains(QLatin1Char(' ')))
            continue;
        entries.append(LuaFunctionEntry{i, candidate});
    }
    return entries;
}
