#pragma once
// Syntax checks and re-formatting of Lua and JSON sources. Each returns an
// error text, empty on success.
#include <QJsonDocument>
#include <QString>

struct lua_State;
class QTextCodec;
struct QJsonParseError;

// Compiles source (or, when empty, the ".lua" file fileName) in state without
// running it; returns Lua's compile message, "fileName:line: message" (a long
// name loses its start, never its end). The state's stack is left as found.
QString checkLuaSyntax(const QString &fileName, lua_State *state, QString source = QString());

// Parses text (or, when empty, the ".json" file fileName); returns one
// "fileName:line:column: message" line per error on failure.
QString checkJsonSyntax(const QString &fileName, QString text = QString());

// The name a check reports a file by: its path from the project folder
// ("demo/rvn/ui/helpers.lua") when it lies in a project's "rvn" folder,
// otherwise the path itself.
QString checkedFileName(const QString &path);

// Re-indents Lua text with the rules of the configuration script beside the
// executable and appends the result to output.
QString formatLuaCode(const QString &text, QString &output);
// A new state with the standard libraries and that script compiled, not yet
// run; null, with error set, when the script cannot be read or compiled.
lua_State *openLuaFormatState(QString &error);
// formatLuaCode with such a state, which takes text after text: the script runs
// again first, so its locals start afresh for each; what it keeps in globals
// it does not set as it runs stays from the text before.
QString formatLuaCodeIn(lua_State *state, const QString &text, QString &output);

// Pretty-prints JSON text into output (replaced only on success).
QString formatJson(const QString &text, QString &output);

// Gives the top-level member key of the JSON object in text (UTF-8, leading
// byte-order marks allowed) the string value by editing the text: each member of
// that name takes the value, or one is added after the last member, laid out
// like it. Every other byte stays. False, out untouched, when text is not one object,
// or when a member would be added to one that names a key twice.
bool withTopLevelString(const QByteArray &text, const QString &key, const QString &value, QByteArray &out);

// Parses UTF-8 JSON text as a device reads it: a U+FEFF inside a string, a key's
// first character too, is a character of that string (the toolkit's reader would
// drop it, so that "\uFEFFa" and "a" became one key). A leading byte-order mark is
// the caller's to take off. The error's offset counts the bytes of text.
QJsonDocument parseJsonKeepingMarks(const QByteArray &text, QJsonParseError *error = nullptr);

// Appends the executable's folder to package.path so that scripts beside it can
// be required.
void setLuaPackagePath(lua_State *state, QTextCodec *codec);

// Strips the line's leading spaces and tabs, and asks the script whether it
// closes (decrease) and opens (increase) a block. False when a script call failed.
bool queryIndentChange(QString &line, lua_State *state, int &decrease, int &increase);

// Two spaces per level.
QString makeIndent(int level);

// The configuration script's file name, in the executable's folder.
extern const char *const luaConfigScriptName;
