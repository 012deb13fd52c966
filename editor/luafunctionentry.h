#pragma once
// One function found in a Lua text: its line (from 0) and its name.
#include <QList>
#include <QString>

struct LuaFunctionEntry
{
    int line = 0;
    QString name;
};

// Lines of the forms "function f(", "local function f(", "function M.f(" and
// "function M:f(" give f, f, M.f and M:f; only the first "function" of a line counts.
QList<LuaFunctionEntry> scanLuaFunctions(const QString &text);
