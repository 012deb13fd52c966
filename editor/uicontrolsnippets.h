#pragma once
// Preparing a UI-control template for insertion at the caret of a JSON
// document: a fresh line, commas towards its neighbours, a width inside a
// LinearLayout, the next free id number and the caret line's indentation.
// Templates mark the indentation with "%s" and the control's number with "%d".
#include <QString>

class QsciScintilla;

// Starts a fresh line when the caret line holds text and puts the commas the
// neighbours need; returns the template, with a comma appended when more
// entries follow inside the enclosing block.
QString prepareInsertionPoint(QString snippet, QsciScintilla *editor);
// Adds a "width" property when the enclosing object is a LinearLayout.
QString addLayoutWidth(QString snippet, QsciScintilla *editor);
// Replaces "%d" with the next free number of the control's kind in the document.
QString numberControl(const QString &name, QString snippet, QsciScintilla *editor);
// The word in front of the number of a control's id, from the panel text; empty when it has none.
QString controlTypeWord(const QString &name);
// The largest number of an id made of word and digits in text, plus 1; 1 when there is none.
int nextControlNumber(const QString &text, const QString &word);
// Replaces "%s" with the caret line's indentation in blanks.
QString indentSnippet(QString snippet, QsciScintilla *editor);
// Writes the template's line ends as the document's own (its first line end, else the editor's mode).
QString matchLineEnds(QString snippet, QsciScintilla *editor);
