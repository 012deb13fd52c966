#pragma once
// Preparing a UI-control template for insertion at the caret of a JSON
// document: into the array the caret is in, with commas towards its
// neighbours, a width inside a LinearLayout, the next free id number and the
// neighbours' indentation, so that a valid document stays valid.
// Templates mark the indentation with "%s" and the control's number with "%d".
#include <QList>
#include <QString>

class QsciScintilla;

// One change of a text: remove `removed` characters at `position`, put `text` there.
struct TextEdit {
    int position;
    int removed;
    QString text;
};

// Where a control template goes when the caret is at `caret` of `text`: into
// the array the caret is in, as an element of its own, after the element the
// caret is in (or on the blank line the caret is on), with the commas the
// neighbours need, indented like them, and with a "width" inside a
// LinearLayout. Outside every array, the nearest enclosing object's own array
// takes it at its end; in front of the root or behind it, the root's (first or
// last). A document with no such array gets nothing (no edits) unless it is
// blank. The edits are in descending order of position. Line ends of the
// inserted text are "\n"; the template's own are left as they are.
QList<TextEdit> placeUiControl(const QString &text, int caret, const QString &snippet);
// The template with a "width" property of 100 as its last, unless it has one.
QString withLayoutWidth(QString snippet);
// Inserts the panel entry `name` with its template at the caret of editor, as
// one undo step: numbered, placed by placeUiControl. False, nothing changed,
// when the document has no place for it.
bool insertUiControl(QsciScintilla *editor, const QString &name, const QString &snippet);
// The Chinese sample values of the control templates and of the UI template
// (captions, lists, prompts, the OK and Cancel names) in English, for the
// English studio; everything else of the text stays as it is.
QString englishSampleTexts(QString text);
// Replaces "%d" with the next free number of the control's kind in the document.
QString numberControl(const QString &name, QString snippet, QsciScintilla *editor);
// The word in front of the number of a control's id, from the panel text; empty when it has none.
QString controlTypeWord(const QString &name);
// The largest number of an id made of word and digits in text, plus 1; 1 when there is none.
int nextControlNumber(const QString &text, const QString &word);
// Writes the template's line ends as the document's own (its first line end, else the editor's mode).
QString matchLineEnds(QString snippet, QsciScintilla *editor);
