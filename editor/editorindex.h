#pragma once
// Positions in a line as the editor counts them and as QString does.
// The editor (in UTF-8 mode) counts a line's index in Unicode characters
// (code points; a combining mark and a tab are one each, a line break one),
// QString in UTF-16 units, where a character outside the basic plane (an
// emoji, some CJK) takes two. Every QString offset handed to the editor's
// (line, index) calls goes through here.
#include <QString>

// The editor index of the UTF-16 offset in line (clamped to the line).
int editorIndex(const QString &line, int offset);
// The UTF-16 offset in line of the editor index (clamped to the line).
int stringOffset(const QString &line, int index);
// The offset in text of the editor's (line, index); lines end at "\r\n", "\r"
// or "\n" as in the editor. Past the last line: the end of the text.
int textOffset(const QString &text, int line, int index);
// The editor's (line, index) of the offset in text.
void textLineIndex(const QString &text, int offset, int *line, int *index);
