#pragma once
// A quick way to the first match of a plain (not regular-expression) forward search.
// The editor compares position by position through its own accessors; a scan over
// the document's contiguous bytes skips to the places where a match can begin,
// and the editor itself judges each of them, so what is found stays the editor's.
#include <QByteArray>
#include <QString>

class QsciScintilla;

class TextFinder
{
public:
    // True when nextCandidate can stand in for the search of needle (UTF-8 bytes):
    // any needle with the case, an ASCII one without.
    static bool canScan(const QByteArray &needle, bool caseSensitive);
    // The first position >= from of text where a match of needle may begin, or -1.
    // With the case, the bytes themselves; without, ASCII letters in either case,
    // and also where a character starts that might fold to ASCII (such as the
    // Kelvin sign or the long s), which the editor has to judge.
    static qint64 nextCandidate(const char *text, qint64 length, qint64 from, const QByteArray &needle,
                                bool caseSensitive);
    // The editor's findFirst (not a regular expression, shown), started right at the
    // first match the scan and the editor agree on; the same result and selection.
    static bool findFirst(QsciScintilla *editor, const QString &text, bool caseSensitive, bool wholeWord,
                          bool wrap, bool forward, int line, int index);
};
