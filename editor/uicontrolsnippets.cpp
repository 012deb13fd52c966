#include "editor/uicontrolsnippets.h"

#include "editor/textdocument.h"

#include <Qsci/qsciscintilla.h>

#include <QRegularExpression>
#include <climits>

namespace
{
int foldParent(QsciScintilla *editor, int line)
{
    return int(editor->SendScintilla(QsciScintillaBase::SCI_GETFOLDPARENT, line));
}

int lastChild(QsciScintilla *editor, int line)
{
    return int(editor->SendScintilla(QsciScintillaBase::SCI_GETLASTCHILD, line, -1));
}

// Fold levels are set while the text is styled, which otherwise waits for a paint.
void styleWholeText(QsciScintilla *editor)
{
    editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
}
} // namespace

QString prepareInsertionPoint(QString snippet, QsciScintilla *editor)
{
    int line = 0;
    int col = 0;
    editor->getCursorPosition(&line, &col);
    if (!editor->text(line).trimmed().isEmpty()) {
        editor->SendScintilla(QsciScintillaBase::SCI_NEWLINE);
        editor->getCursorPosition(&line, &col);
    }
    styleWholeText(editor);
    const int parent = foldParent(editor, line + 1);
    if (parent == -1)
        return snippet;

    // The object before the new one needs a comma after its closing brace.
    static const QRegularExpression braceComma(QStringLiteral("\\}(?=\\s*,)"));
    for (int i = line; i > parent; --i) {
        const QString text = editor->text(i);
        const int brace = text.indexOf(QLatin1Char('}'));
        if (brace < 0)
            continue;
        editor->setSelection(i, 0, line, 0);
        const QString between = editor->selectedText();
        if (!braceComma.match(between).hasMatch())
            editor->insertAt(QStringLiteral(","), i, brace + 1);
        editor->setCursorPosition(line, col);
        break;
    }

    const int end = lastChild(editor, parent);
    for (int j = line + 1; j < end; ++j) {
        if (!editor->text(j).isEmpty()) {
            snippet += QLatin1Char(',');
            break;
        }
    }
    return snippet;
}

QString addLayoutWidth(QString snippet, QsciScintilla *editor)
{
    int line = 0;
    int col = 0;
    editor->getCursorPosition(&line, &col);
    styleWholeText(editor);
    const int parent = foldParent(editor, line + 1);
    if (parent == -1)
        return snippet;
    const int grand = foldParent(editor, parent);
    if (grand == -1)
        return snippet;
    const int grandEnd = lastChild(editor, grand);
    const int parentEnd = lastChild(editor, parent);

    static const QRegularExpression layoutType(
        QStringLiteral("\"\\s*type\\s*\"\\s*:\\s*\"\\s*LinearLayout\\s*\""));
    bool inLayout = false;
    for (int i = parent - 1; i > grand && !inLayout; --i)
        inLayout = layoutType.match(editor->text(i)).hasMatch();
    for (int i = parentEnd; i < grandEnd && !inLayout; ++i)
        inLayout = layoutType.match(editor->text(i)).hasMatch();
    if (!inLayout)
        return snippet;

    // The width goes in as the last property, in front of the closing brace;
    // the property before it gets its comma (after its value, which for Page
    // and LinearLayout is the "views" array, so the JSON stays valid).
    const int close = snippet.lastIndexOf(QStringLiteral("%s}"));
    if (close < 0)
        return snippet;
    int last = close - 1;
    while (last >= 0 && snippet.at(last).isSpace())
        --last;
    snippet.insert(close, QStringLiteral("\t%s\"width\" : 100\r\n"));
    if (last >= 0 && snippet.at(last) != QLatin1Char(',') && snippet.at(last) != QLatin1Char('{'))
        snippet.insert(last + 1, QLatin1Char(','));
    return snippet;
}

QString controlTypeWord(const QString &name)
{
    static const struct {
        const char *marker;
        const char *word;
    } words[] = {
        {"RadioGroup", "RadioGroup"},
        {"Edit", "Edit"},
        {"CheckBoxGroup", "CheckBoxGroup"},
        {"ComboBox", "ComboBox"},
        // Its template numbers the id as "group%d".
        {"LinearLayout", "group"},
    };
    for (const auto &entry : words) {
        if (name.contains(QLatin1String(entry.marker)))
            return QString::fromLatin1(entry.word);
    }
    return QString();
}

int nextControlNumber(const QString &text, const QString &word)
{
    const QRegularExpression id(
        QStringLiteral("\"\\s*id\\s*\"\\s*:\\s*\"\\s*%1(\\d+)\\s*\"").arg(QRegularExpression::escape(word)));
    int largest = 0;
    bool any = false;
    auto it = id.globalMatch(text);
    while (it.hasNext()) {
        bool ok = false;
        const int n = it.next().captured(1).toInt(&ok, 10);
        // A number too large to be followed by another is not counted.
        if (!ok || n == INT_MAX)
            continue;
        largest = any ? qMax(largest, n) : n;
        any = true;
    }
    return any ? largest + 1 : 1;
}

QString numberControl(const QString &name, QString snippet, QsciScintilla *editor)
{
    const int n = nextControlNumber(editor->text(), controlTypeWord(name));
    return snippet.replace(QStringLiteral("%d"), QString::number(n));
}

QString indentSnippet(QString snippet, QsciScintilla *editor)
{
    int line = 0;
    int col = 0;
    editor->getCursorPosition(&line, &col);
    const int k = qMax(0, editor->indentation(line));
    return snippet.replace(QStringLiteral("%s"), QString(k, QLatin1Char(' ')));
}

QString matchLineEnds(QString snippet, QsciScintilla *editor)
{
    // The templates are written with CR LF; a document keeps the line end it already has.
    static const QRegularExpression anyEnd(QStringLiteral("\r\n|\r|\n"));
    const QRegularExpressionMatch first = anyEnd.match(editor->text());
    const QString end = first.hasMatch() ? first.captured() : eolText(editor);
    return snippet.replace(anyEnd, end);
}
