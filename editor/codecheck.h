#pragma once
// The check and the reformatting of a Lua or JSON document, as one piece: one
// Lua state kept for every check, one name for the file in what they report,
// and the editor's text read with its line ends as Lua reads them.
#include <QString>

struct lua_State;

class CodeCheck
{
public:
    CodeCheck() = default;
    ~CodeCheck();
    CodeCheck(const CodeCheck &) = delete;
    CodeCheck &operator=(const CodeCheck &) = delete;

    // Whether the file at path is one they know: Lua or JSON, by its suffix.
    static bool supports(const QString &path);

    // The errors of text as the file at path, on one line; empty when it is sound.
    QString check(const QString &path, const QString &text);
    // text laid out afresh into formatted; a Lua text is checked first. The
    // error on one line, empty on success.
    QString format(const QString &path, const QString &text, QString &formatted);

private:
    lua_State *state();

    lua_State *m_state = nullptr;
};
