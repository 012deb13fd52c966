#pragma once
// The Lua completion list: the lexer's API list, which also completes the
// members of a library after its dot or colon and shows call tips for them.
#include <Qsci/qsciapis.h>

#include <QStringList>

class LuaApis : public QsciAPIs
{
    Q_OBJECT
public:
    explicit LuaApis(QsciLexer *lexer);

    // Adds an entry (a name, or a call form such as "n = math.floor(x)").
    void addEntry(const QString &entry);
    // Empties the list.
    void clearEntries();

    void updateAutoCompletionList(const QStringList &context, QStringList &list) override;
    QStringList callTips(const QStringList &context, int commas, QsciScintilla::CallTipsStyle style,
                         QList<int> &shifts) override;

private:
    QStringList m_entries;
};

// The qualified name an entry stands for: "string.format" for
// "s = string.format(format, ...)"; empty when it has none.
QString apiEntryName(const QString &entry);
// The members of library (a dotted name) whose names start with prefix
// (ignoring case), sorted and each once.
QStringList libraryMembers(const QStringList &entries, const QString &library, const QString &prefix);
// The call forms of the entries for the qualified name, from the name on
// ("string.format(format, ...)").
QStringList qualifiedCallTips(const QStringList &entries, const QString &name);
