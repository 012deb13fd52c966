#include "editor/textdocument.h"

#include "editor/mylexerlua.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QWidget>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

TextDocument::TextDocument(QWidget *popup, QWidget *parent) : QsciScintilla(parent), m_popup(popup)
{
    // The four-argument form is the one Scintilla emits before it inserts the
    // chosen entry, which is where an expansion can still take its place.
    connect(this, SIGNAL(SCN_AUTOCSELECTION(const char *, int)), this,
            SLOT(expandCompletion(const char *, int)));
    // Made after the editor's own handler, which opens the list.
    connect(this, &QsciScintillaBase::SCN_CHARADDED, this, &TextDocument::closeListOnDeclaredName);
    // Scintilla binds Ctrl+/ to a word-part move and would claim the key
    // before the window's comment action sees it.
    if (QsciCommand *command = standardCommands()->boundTo(Qt::CTRL | Qt::Key_Slash)) {
        if (command->key() == (Qt::CTRL | Qt::Key_Slash))
            command->setKey(0);
        else
            command->setAlternateKey(0);
    }
    connect(this, &QsciScintilla::linesChanged, this, &TextDocument::fitNumberMargins);
    connect(this, &QsciScintillaBase::SCN_ZOOM, this, &TextDocument::fitNumberMargins);
}

void TextDocument::fitNumberMargins()
{
    const int margins = int(SendScintilla(SCI_GETMARGINS));
    for (int margin = 0; margin < margins; ++margin) {
        if (!marginLineNumbers(margin))
            continue;
        // The width it was given is the least; more digits widen it.
        if (!m_leastNumberWidths.contains(margin))
            m_leastNumberWidths.insert(margin, marginWidth(margin));
        // A margin of no width is one kept hidden.
        if (m_leastNumberWidths.value(margin) <= 0)
            continue;
        long digit = 0;
        for (const char *d : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
            digit = qMax(digit, SendScintilla(SCI_TEXTWIDTH, STYLE_LINENUMBER, d));
        const int digits = QString::number(qMax(1, lines())).size();
        // Scintilla keeps a few pixels free beside the number.
        const int width = qMax(m_leastNumberWidths.value(margin), int(digit) * digits + 8);
        if (width != marginWidth(margin))
            setMarginWidth(margin, width);
    }
}

bool TextDocument::event(QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        if (auto *list = qobject_cast<QListWidget *>(static_cast<QChildEvent *>(event)->child())) {
            // The completion list: its size is worked out before the studio's
            // style widens its rows and scroll bars, and a horizontal bar
            // would then cover the last row.
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            list->installEventFilter(this);
        }
    }
    return QsciScintilla::event(event);
}

bool TextDocument::eventFilter(QObject *watched, QEvent *event)
{
    auto *list = qobject_cast<QListWidget *>(watched);
    if (list && (event->type() == QEvent::Show || event->type() == QEvent::Resize) && list->count() > 0) {
        const int visibleRows = qMin(list->count(), 5);
        const int frame = 2 * list->frameWidth();
        const bool scrolls = list->count() > visibleRows;
        const int width = list->sizeHintForColumn(0) + frame +
                          (scrolls ? list->verticalScrollBar()->sizeHint().width() : 0);
        const int height = visibleRows * list->sizeHintForRow(0) + frame;
        if (list->width() < width || list->height() < height)
            list->resize(qMax(list->width(), width), qMax(list->height(), height));
    }
    return QsciScintilla::eventFilter(watched, event);
}

void TextDocument::focusOutEvent(QFocusEvent *event)
{
    // A menu or a dialog that takes the keys ends the completion list and the
    // call tip. The cancel empties the list's window but leaves it shown: it
    // would stay above them as an empty grey box.
    auto *list = findChild<QListWidget *>();
    if (!list || QApplication::activePopupWidget() != list) {
        SendScintilla(SCI_AUTOCCANCEL);
        SendScintilla(SCI_CALLTIPCANCEL);
        if (list && list->count() == 0)
            list->hide();
    }
    QsciScintilla::focusOutEvent(event);
}

QWidget *TextDocument::popup() const
{
    return m_popup;
}

void TextDocument::mousePressEvent(QMouseEvent *event)
{
    QsciScintilla::mousePressEvent(event);
    emit mousepressed();
}

void TextDocument::mouseMoveEvent(QMouseEvent *event)
{
    QsciScintilla::mouseMoveEvent(event);
    if (m_popup && m_popup->isVisible() && window()->isActiveWindow())
        m_popup->hide();
}

bool TextDocument::completionChangesNothing() const
{
    // The word typed so far: the list's own start moves on with every character.
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long start = SendScintilla(SCI_WORDSTARTPOSITION, static_cast<unsigned long>(caret), 1L);
    if (caret <= start)
        return false;
    const QString typed = text(int(start), int(caret));
    const long length = SendScintilla(SCI_AUTOCGETCURRENTTEXT, 0UL, static_cast<void *>(nullptr));
    QByteArray entry(int(qMax(0L, length)) + 1, '\0');
    if (length > 0)
        SendScintilla(SCI_AUTOCGETCURRENTTEXT, 0UL, static_cast<void *>(entry.data()));
    entry.truncate(int(qMax(0L, length)));
    // The entry chosen may be a longer one ("dofile" for "do"): what counts is
    // that the word typed is in the list as it stands.
    bool whole = QString::fromUtf8(entry) == typed;
    // Scintilla makes a list for each completion; the one on show is the last.
    QListWidget *shown = nullptr;
    for (QListWidget *list : findChildren<QListWidget *>())
        if (list->isVisible())
            shown = list;
    for (int row = 0; !whole && shown && row < shown->count(); ++row)
        whole = shown->item(row)->text() == typed;
    if (!whole)
        return false;
    // A snippet name typed whole still expands.
    if (auto *lua = qobject_cast<MyLexerLua *>(lexer())) {
        const QByteArray word = typed.toUtf8();
        return QByteArray::fromStdString(lua->expandKeyword(word.toStdString())).trimmed() == word;
    }
    return true;
}

namespace
{
// Whether the word that follows the text of its line before it is a name
// being declared: after "local" (also in a list of names), "function", a "for"
// variable or in a parameter list.
bool declaresName(const QString &before)
{
    static const QString name = QStringLiteral("[A-Za-z_][A-Za-z0-9_]*");
    static const QRegularExpression declaration(
        QStringLiteral("(?:\\blocal\\s+(?:%1\\s*,\\s*)*"
                       "|\\bfunction\\s+"
                       "|\\bfor\\s+(?:%1\\s*,\\s*)*"
                       "|\\bfunction\\b\\s*(?:%1(?:\\s*[.:]\\s*%1)*)?\\s*\\(\\s*(?:%1\\s*,\\s*)*)$")
            .arg(name));
    return declaration.match(before).hasMatch();
}
} // namespace

void TextDocument::closeListOnDeclaredName()
{
    if (!SendScintilla(SCI_AUTOCACTIVE) || !qobject_cast<MyLexerLua *>(lexer()))
        return;
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long start = SendScintilla(SCI_WORDSTARTPOSITION, static_cast<unsigned long>(caret), 1L);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    if (start < caret && declaresName(text(int(lineStart), int(start))))
        SendScintilla(SCI_AUTOCCANCEL);
}

void TextDocument::keyPressEvent(QKeyEvent *event)
{
    // With the word typed out, Return ends the line instead of accepting the
    // same word again (which would swallow the line break).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && SendScintilla(SCI_AUTOCACTIVE) &&
        completionChangesNothing())
        SendScintilla(SCI_AUTOCCANCEL);
    QsciScintilla::keyPressEvent(event);
}

void TextDocument::expandCompletion(const char *selection, int position)
{
    auto *lua = qobject_cast<MyLexerLua *>(lexer());
    if (!lua || !selection)
        return;
    const std::string word(selection);
    const QByteArray expanded = QByteArray::fromStdString(lua->expandKeyword(word)).trimmed();
    if (expanded == QByteArray::fromStdString(word))
        return;
    if (!SendScintilla(SCI_AUTOCACTIVE))
        return;
    // Cancelling here keeps Scintilla from inserting the bare name; the
    // template goes in instead.
    SendScintilla(SCI_AUTOCCANCEL);

    long start = position;
    long end = SendScintilla(SCI_GETCURRENTPOS);
    if (SendScintilla(SCI_AUTOCGETDROPRESTOFWORD))
        end = SendScintilla(SCI_WORDENDPOSITION, static_cast<unsigned long>(end), 1L);
    if (end < start)
        return;

    // A template is plain LF text; it takes the document's line ends.
    QByteArray text = expanded;
    text.replace("\r\n", "\n");
    const int eol = static_cast<int>(SendScintilla(SCI_GETEOLMODE));
    if (eol == SC_EOL_CRLF)
        text.replace("\n", "\r\n");
    else if (eol == SC_EOL_CR)
        text.replace("\n", "\r");

    const long wordLine = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(end));
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(text.size()), text.constData());
    const long caretAfter = start + text.size();
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(caretAfter));

    const long lastLine = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caretAfter));
    if (lastLine > wordLine) {
        const long n = SendScintilla(SCI_GETLINEINDENTATION, static_cast<unsigned long>(wordLine));
        if (n > 0) {
            const QByteArray spaces(static_cast<int>(n), ' ');
            long caretPos = -1;
            for (long line = wordLine + 1; line <= lastLine; ++line) {
                const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
                SendScintilla(SCI_INSERTTEXT, static_cast<unsigned long>(lineStart), spaces.constData());
                if (line == wordLine + 1)
                    caretPos = lineStart + n;
            }
            // An empty selection: one left over from the insertion would be
            // typed over, taking the rest of the template with it.
            if (caretPos >= 0)
                SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(caretPos));
        } else {
            const long lineStart =
                SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(wordLine + 1));
            SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(lineStart));
        }
    }
    SendScintilla(SCI_ENDUNDOACTION);
}

QString eolText(const QsciScintilla *editor)
{
    switch (editor->eolMode()) {
    case QsciScintilla::EolWindows:
        return QStringLiteral("\r\n");
    case QsciScintilla::EolMac:
        return QStringLiteral("\r");
    default:
        return QStringLiteral("\n");
    }
}
