#include "editor/uicontrolsnippets.h"

#include "editor/editorindex.h"
#include "editor/textdocument.h"

#include <Qsci/qsciscintilla.h>

#include <QRegularExpression>
#include <climits>

namespace
{
// One JSON container as the scanner saw it; a container left open runs to the
// end of the text.
struct Container {
    bool array = false;
    int open = 0;
    int close = -1;
    int parent = -1;
    // Direct elements of an array: [start, end) of each.
    QList<QPair<int, int>> elements;
    // Whether a comma follows each element.
    QList<bool> commaAfter;
    // The string value of an object's own "type" member.
    QString type;
};

// A tolerant scan of a JSON text with comments: strings, comments and nesting
// are followed, anything else counts as part of a value. Missing commas and
// brackets are put up with, since the text is being edited.
class JsonOutline
{
public:
    explicit JsonOutline(const QString &text) : m_text(text) { scan(); }

    const QList<Container> &containers() const { return m_containers; }
    int end(int container) const
    {
        const Container &c = m_containers.at(container);
        return c.close < 0 ? m_text.size() : c.close;
    }
    // The innermost container of the kind holding position (between its brackets).
    int innermost(int position, bool array) const
    {
        int best = -1;
        for (int i = 0; i < m_containers.size(); ++i) {
            const Container &c = m_containers.at(i);
            if (c.array == array && c.open < position && position <= end(i) &&
                (best < 0 || c.open > m_containers.at(best).open))
                best = i;
        }
        return best;
    }

private:
    struct Frame {
        int container;
        int elementStart = -1;
        int elementEnd = -1;
        bool expectKey = true;
        QString key;
        bool afterColon = false;
    };

    void beginValue(int position)
    {
        if (m_frames.isEmpty())
            return;
        Frame &f = m_frames.last();
        if (!m_containers.at(f.container).array)
            return;
        // A value right after a finished one: a comma is missing between them.
        if (f.elementStart >= 0 && f.elementEnd >= 0)
            closeElement(false);
        if (f.elementStart < 0)
            f.elementStart = position;
    }
    void endValue(int position)
    {
        if (!m_frames.isEmpty() && m_containers.at(m_frames.last().container).array)
            m_frames.last().elementEnd = position;
    }
    void closeElement(bool comma)
    {
        Frame &f = m_frames.last();
        Container &c = m_containers[f.container];
        if (f.elementStart >= 0) {
            c.elements << qMakePair(f.elementStart, f.elementEnd < 0 ? f.elementStart : f.elementEnd);
            c.commaAfter << comma;
        }
        f.elementStart = f.elementEnd = -1;
    }
    void stringToken(int start, int stop)
    {
        beginValue(start);
        endValue(stop);
        if (m_frames.isEmpty() || m_containers.at(m_frames.last().container).array)
            return;
        Frame &f = m_frames.last();
        const QString value = m_text.mid(start + 1, stop - start - 2);
        if (f.expectKey) {
            f.key = value;
            f.expectKey = false;
        } else if (f.afterColon) {
            if (f.key == QLatin1String("type"))
                m_containers[f.container].type = value;
            f.afterColon = false;
        }
    }
    void afterNonString()
    {
        if (!m_frames.isEmpty())
            m_frames.last().afterColon = false;
    }

    void scan()
    {
        const int n = m_text.size();
        int i = 0;
        while (i < n) {
            const QChar ch = m_text.at(i);
            if (ch.isSpace()) {
                ++i;
            } else if (ch == QLatin1Char('/') && i + 1 < n && m_text.at(i + 1) == QLatin1Char('/')) {
                while (i < n && m_text.at(i) != QLatin1Char('\n'))
                    ++i;
            } else if (ch == QLatin1Char('/') && i + 1 < n && m_text.at(i + 1) == QLatin1Char('*')) {
                const int close = m_text.indexOf(QLatin1String("*/"), i + 2);
                i = close < 0 ? n : close + 2;
            } else if (ch == QLatin1Char('"')) {
                int j = i + 1;
                while (j < n && m_text.at(j) != QLatin1Char('"')) {
                    if (m_text.at(j) == QLatin1Char('\\'))
                        ++j;
                    ++j;
                }
                j = qMin(n, j + 1);
                stringToken(i, j);
                i = j;
            } else if (ch == QLatin1Char('{') || ch == QLatin1Char('[')) {
                beginValue(i);
                afterNonString();
                Container c;
                c.array = ch == QLatin1Char('[');
                c.open = i;
                c.parent = m_frames.isEmpty() ? -1 : m_frames.last().container;
                m_containers << c;
                Frame f;
                f.container = m_containers.size() - 1;
                m_frames << f;
                ++i;
            } else if (ch == QLatin1Char('}') || ch == QLatin1Char(']')) {
                if (!m_frames.isEmpty()) {
                    if (m_containers.at(m_frames.last().container).array)
                        closeElement(false);
                    m_containers[m_frames.last().container].close = i;
                    m_frames.removeLast();
                }
                endValue(i + 1);
                ++i;
            } else if (ch == QLatin1Char(',')) {
                if (!m_frames.isEmpty()) {
                    Frame &f = m_frames.last();
                    if (m_containers.at(f.container).array)
                        closeElement(true);
                    f.expectKey = true;
                    f.afterColon = false;
                }
                ++i;
            } else if (ch == QLatin1Char(':')) {
                if (!m_frames.isEmpty())
                    m_frames.last().afterColon = true;
                ++i;
            } else {
                int j = i;
                while (j < n && !m_text.at(j).isSpace() &&
                       !QStringLiteral(",:[]{}\"/").contains(m_text.at(j)))
                    ++j;
                j = qMax(j, i + 1);
                beginValue(i);
                endValue(j);
                afterNonString();
                i = j;
            }
        }
    }

    const QString &m_text;
    QList<Container> m_containers;
    QList<Frame> m_frames;
};

int lineStartOf(const QString &text, int position)
{
    return text.lastIndexOf(QLatin1Char('\n'), position - 1) + 1;
}

int lineEndOf(const QString &text, int position)
{
    int end = text.indexOf(QLatin1Char('\n'), position);
    if (end < 0)
        end = text.size();
    if (end > 0 && text.at(end - 1) == QLatin1Char('\r'))
        --end;
    return end;
}

QString indentationAt(const QString &text, int position)
{
    const int start = lineStartOf(text, position);
    int i = start;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    return text.mid(start, i - start);
}

bool blankBetween(const QString &text, int from, int to)
{
    return text.mid(from, to - from).trimmed().isEmpty();
}
} // namespace

QString withLayoutWidth(QString snippet)
{
    // A control that sets its own width keeps it.
    static const QRegularExpression ownWidth(QStringLiteral("\"\\s*width\\s*\"\\s*:"));
    if (ownWidth.match(snippet).hasMatch())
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

namespace
{
// The array a control goes into, and whether it goes first or last in it
// rather than at the caret.
struct Target {
    int array = -1;
    bool atStart = false;
    bool atEnd = false;
};

// The elements either side of where a control goes in its array, and the gap between them.
struct Neighbours {
    // The element the caret is in, or the last one before it; -1 when none.
    int previous = -1;
    int next = -1;
    int gapStart = 0;
    int gapEnd = 0;
    // A comma follows previous.
    bool commaBefore = false;
};

QString fillIndent(QString body, const QString &indent)
{
    return body.replace(QStringLiteral("%s"), indent);
}

Target targetArray(const JsonOutline &outline, int caret)
{
    const QList<Container> &all = outline.containers();
    Target target;
    target.array = outline.innermost(caret, true);
    if (target.array >= 0)
        return target;
    int object = outline.innermost(caret, false);
    if (object < 0) {
        // In front of the root or behind it: into the root's own structure.
        for (int i = 0; i < all.size(); ++i) {
            if (all.at(i).parent < 0) {
                target.atStart = caret <= all.at(i).open;
                (all.at(i).array ? target.array : object) = i;
                break;
            }
        }
        target.atEnd = !target.atStart;
    }
    // Outside every array but inside an object: the nearest object's own array ("views").
    for (; target.array < 0 && object >= 0; object = all.at(object).parent) {
        for (int i = 0; i < all.size(); ++i) {
            if (all.at(i).array && all.at(i).parent == object) {
                target.array = i;
                target.atEnd = !target.atStart;
                break;
            }
        }
    }
    return target;
}

// An empty document: the control is the document.
QList<TextEdit> placeAsDocument(const QString &text, int caret, const QString &snippet)
{
    QList<TextEdit> edits;
    const int start = lineStartOf(text, caret);
    const int end = lineEndOf(text, caret);
    const QString indent = indentationAt(text, caret);
    QString inserted = fillIndent(snippet, QString(indent).replace(QLatin1Char('\t'), QLatin1Char(' ')));
    if (!blankBetween(text, start, end))
        inserted.prepend(QLatin1Char('\n') + QString(indent.size(), QLatin1Char(' ')));
    edits << TextEdit{caret, 0, inserted};
    return edits;
}

Neighbours neighboursAt(const JsonOutline &outline, const Target &target, int caret)
{
    const Container &c = outline.containers().at(target.array);
    Neighbours around;
    for (int k = 0; k < c.elements.size(); ++k) {
        const QPair<int, int> &e = c.elements.at(k);
        if (!target.atStart && (target.atEnd || e.second <= caret || (e.first < caret && caret < e.second)))
            around.previous = k;
    }
    around.next = around.previous + 1 < c.elements.size() ? around.previous + 1 : -1;
    around.gapStart = around.previous >= 0 ? c.elements.at(around.previous).second : c.open + 1;
    around.gapEnd = around.next >= 0 ? c.elements.at(around.next).first : outline.end(target.array);
    around.commaBefore = around.previous >= 0 && c.commaAfter.at(around.previous);
    return around;
}

// The blank line [lineStart, lineEnd) between the neighbours takes the control.
QList<TextEdit> placeOnBlankLine(const QString &text, const Container &c, const Neighbours &around,
                                 int lineStart, int lineEnd, const QString &body)
{
    QList<TextEdit> edits;
    QString indent = text.mid(lineStart, lineEnd - lineStart);
    const QString neighbour =
        around.previous >= 0
            ? indentationAt(text, c.elements.at(around.previous).first)
            : (around.next >= 0 ? indentationAt(text, c.elements.at(around.next).first) : QString());
    if (indent.isEmpty())
        indent = neighbour.isEmpty() ? indentationAt(text, c.open) + QLatin1Char('\t') : neighbour;
    QString inserted = indent + fillIndent(body, indent);
    if (around.next >= 0)
        inserted += QLatin1Char(',');
    edits << TextEdit{lineStart, lineEnd - lineStart, inserted};
    if (around.previous >= 0 && !around.commaBefore)
        edits << TextEdit{c.elements.at(around.previous).second, 0, QStringLiteral(",")};
    return edits;
}

// The control on a line of its own at the start of the gap, indented like its neighbours.
QList<TextEdit> placeInGap(const QString &text, const Container &c, const Neighbours &around,
                           const QString &body)
{
    const bool needsTrailingComma = around.next >= 0 && !(around.previous >= 0 && around.commaBefore);
    QString indent;
    if (around.previous >= 0)
        indent = indentationAt(text, c.elements.at(around.previous).first);
    else if (around.next >= 0)
        indent = indentationAt(text, c.elements.at(around.next).first);
    else
        indent = indentationAt(text, c.open) + QLatin1Char('\t');
    QString inserted = QLatin1Char('\n') + indent + fillIndent(body, indent);
    if (around.previous >= 0)
        inserted.prepend(QLatin1Char(','));
    if (needsTrailingComma)
        inserted += QLatin1Char(',');
    // An empty array closed on the same line gets its bracket on a line of its own.
    if (around.previous < 0 && around.next < 0 && c.close >= 0 &&
        !text.mid(c.open + 1, c.close - c.open - 1).contains('\n'))
        inserted += QLatin1Char('\n') + indentationAt(text, c.open);
    QList<TextEdit> edits;
    edits << TextEdit{around.gapStart, 0, inserted};
    return edits;
}
} // namespace

QList<TextEdit> placeUiControl(const QString &text, int caret, const QString &snippet)
{
    caret = qBound(0, caret, int(text.size()));
    const JsonOutline outline(text);
    const Target target = targetArray(outline, caret);
    if (target.array < 0) {
        // Anywhere else the control would break the document: it has no place.
        if (!text.trimmed().isEmpty())
            return QList<TextEdit>();
        return placeAsDocument(text, caret, snippet);
    }

    const QList<Container> &all = outline.containers();
    const Container &c = all.at(target.array);
    QString body = snippet;
    if (c.parent >= 0 && !all.at(c.parent).array && all.at(c.parent).type == QLatin1String("LinearLayout"))
        body = withLayoutWidth(body);

    const Neighbours around = neighboursAt(outline, target, caret);
    const int lineStart = lineStartOf(text, caret);
    const int lineEnd = lineEndOf(text, caret);
    if (!target.atStart && !target.atEnd && blankBetween(text, lineStart, lineEnd) &&
        around.gapStart <= lineStart && lineEnd <= around.gapEnd)
        return placeOnBlankLine(text, c, around, lineStart, lineEnd, body);
    return placeInGap(text, c, around, body);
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

QString englishSampleTexts(QString text)
{
    static const struct {
        const char *chinese;
        const char *english;
    } samples[] = {
        {"\"标签\"", "\"Label\""},
        {"\"单选框1,单选框2,单选框3\"", "\"Option 1,Option 2,Option 3\""},
        {"\"这是提示文本\"", "\"This is the prompt\""},
        {"\"这是预输入文本\"", "\"This is the preset text\""},
        {"\"多选框1,多选框2,多选框3\"", "\"Choice 1,Choice 2,Choice 3\""},
        {"\"下拉框1,下拉框2,下拉框3\"", "\"Item 1,Item 2,Item 3\""},
        {"\"基本设置\"", "\"Basic settings\""},
        {"//LinearLayout 控件内的所有子控件都需要加入width属性指定宽度",
         "//every control inside a LinearLayout needs a width property"},
        {"\"取消\"", "\"Cancel\""},
        {"\"确定\"", "\"OK\""},
    };
    for (const auto &sample : samples)
        text.replace(QString::fromUtf8(sample.chinese), QString::fromUtf8(sample.english));
    return text;
}

QString numberControl(const QString &name, QString snippet, QsciScintilla *editor)
{
    const int n = nextControlNumber(editor->text(), controlTypeWord(name));
    return snippet.replace(QStringLiteral("%d"), QString::number(n));
}

QString matchLineEnds(QString snippet, QsciScintilla *editor)
{
    // The templates are written with CR LF; a document keeps the line end it already has.
    static const QRegularExpression anyEnd(QStringLiteral("\r\n|\r|\n"));
    const QRegularExpressionMatch first = anyEnd.match(editor->text());
    const QString end = first.hasMatch() ? first.captured() : eolText(editor);
    return snippet.replace(anyEnd, end);
}

bool insertUiControl(QsciScintilla *editor, const QString &name, const QString &snippet)
{
    const QString numbered = numberControl(name, snippet, editor);
    const QString text = editor->text();
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    const QList<TextEdit> edits = placeUiControl(text, textOffset(text, line, index), numbered);
    if (edits.isEmpty())
        return false;
    // The caret goes behind the control's closing brace, so that the next
    // control comes after this one. The edits run from the end of the text
    // back, so the control (the first) moves by what the later ones add.
    int controlEnd = 0;
    editor->beginUndoAction();
    for (const TextEdit &edit : edits) {
        int fromLine, fromIndex, toLine, toIndex;
        textLineIndex(text, edit.position, &fromLine, &fromIndex);
        textLineIndex(text, edit.position + edit.removed, &toLine, &toIndex);
        editor->setSelection(fromLine, fromIndex, toLine, toIndex);
        const QString inserted = matchLineEnds(edit.text, editor);
        editor->replaceSelectedText(inserted);
        if (&edit == &edits.first())
            controlEnd = edit.position + qMax(0, int(inserted.lastIndexOf(QLatin1Char('}'))) + 1);
        else
            controlEnd += int(inserted.size()) - edit.removed;
    }
    editor->endUndoAction();
    int caretLine = 0;
    int caretIndex = 0;
    textLineIndex(editor->text(), controlEnd, &caretLine, &caretIndex);
    editor->setCursorPosition(caretLine, caretIndex);
    return true;
}
