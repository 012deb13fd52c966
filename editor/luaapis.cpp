/*
 * Feeds Lua completion and call tips from two parallel stores: the base class list serves single
 * words, m_entries serves dotted names. Qualified lookups go through apiEntryName, which reduces
 * an entry to a dotted name with colons turned into dots, so both separators match alike. Nothing
 * is cached, so each qualified lookup scans the entries again.
 */
#include "editor/luaapis.h"

#include <QRegularExpression>

LuaApis::LuaApis(QsciLexer *lexer) : QsciAPIs(lexer) {}

// Both stores must receive the entry, or it would complete as a plain word but not as a library
// member.
void LuaApis::addEntry(const QString &entry)
{
    add(entry);
    m_entries << entry;
}

void LuaApis::clearEntries()
{
    clear();
    m_entries.clear();
}

namespace
{
// The context without the empty word the caret stands on after "(".
QStringList trimmedContext(QStringList context)
{
    // A trailing empty word would make the joined name end in a dot and match no entry.
    while (!context.isEmpty() && context.last().isEmpty())
        context.removeLast();
    return context;
}
} // namespace

void LuaApis::updateAutoCompletionList(const QStringList &context, QStringList &list)
{
    if (context.size() < 2) {
        QsciAPIs::updateAutoCompletionList(context, list);
        return;
    }
    // After "string." only the library's members make sense.
    const QString library = context.mid(0, context.size() - 1).join(QLatin1Char('.'));
    for (const QString &member : libraryMembers(m_entries, library, context.last()))
        if (!list.contains(member))
            list << member;
}

QStringList LuaApis::callTips(const QStringList &context, int commas, QsciScintilla::CallTipsStyle style,
                              QList<int> &shifts)
{
    const QStringList words = trimmedContext(context);
    if (words.size() < 2)
        return QsciAPIs::callTips(context, commas, style, shifts);
    const QString library = words.mid(0, words.size() - 1).join(QLatin1Char('.'));
    const QStringList tips = qualifiedCallTips(m_entries, words.join(QLatin1Char('.')));
    // Each tip starts with the library's name: shifted left by it, it lines up
    // with the text typed.
    for (int i = 0; i < tips.size(); ++i)
        shifts << (style == QsciScintilla::CallTipsContext ? int(library.size()) + 1 : 0);
    return tips;
}

QString apiEntryName(const QString &entry)
{
    static const QRegularExpression name(
        QStringLiteral("([A-Za-z_][A-Za-z0-9_]*(?:[.:][A-Za-z_][A-Za-z0-9_]*)*)\\s*(\\(|$)"));
    QString call = entry;
    const int equals = call.indexOf(QLatin1Char('='));
    const int paren = call.indexOf(QLatin1Char('('));
    // An "=" counts as an assignment only before the parenthesis: "n = math.floor(x)" loses its "n
    // =", while one among the parameters stays.
    if (equals >= 0 && (paren < 0 || equals < paren))
        call = call.mid(equals + 1);
    const QRegularExpressionMatch m = name.match(call.trimmed());
    // The pattern is not anchored, so a match further in means other text stands before the name,
    // and the entry is refused.
    if (!m.hasMatch() || m.capturedStart() != 0)
        return QString();
    return QString(m.captured(1)).replace(QLatin1Char(':'), QLatin1Char('.'));
}

QStringList libraryMembers(const QStringList &entries, const QString &library, const QString &prefix)
{
    const QString head = library + QLatin1Char('.');
    QStringList members;
    for (const QString &entry : entries) {
        const QString name = apiEntryName(entry);
        if (!name.startsWith(head))
            continue;
        // Only the next level is offered: for library "a", an entry "a.b.c" yields "b".
        const QString member = name.mid(head.size()).section(QLatin1Char('.'), 0, 0);
        if (!member.isEmpty() && member.startsWith(prefix, Qt::CaseInsensitive) && !members.contains(member))
            members << member;
    }
    members.sort(Qt::CaseInsensitive);
    return members;
}

QStringList qualifiedCallTips(const QStringList &entries, const QString &name)
{
    QStringList tips;
    for (const QString &entry : entries) {
        if (apiEntryName(entry) != name)
            continue;
        // In "s = string.format(format, ...)" the tip starts at "string."; an entry written with a
        // colon may lack such text and is then kept whole.
        const int at = entry.indexOf(name.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.'));
        const QString tip = entry.mid(at < 0 ? 0 : at).trimmed();
        if (tip.contains(QLatin1Char('(')) && !tips.contains(tip))
            tips << tip;
    }
    return tips;
}
