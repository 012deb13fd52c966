#include "editor/editorindex.h"

namespace
{
// The UTF-16 length of the character (or line break) that starts at i.
int stepAt(const QString &s, int i)
{
    const QChar c = s.at(i);
    if (i + 1 < s.size()) {
        if (c.isHighSurrogate() && s.at(i + 1).isLowSurrogate())
            return 2;
        // The editor steps over a CR LF pair at once.
        if (c == QLatin1Char('\r') && s.at(i + 1) == QLatin1Char('\n'))
            return 2;
    }
    return 1;
}

// The start of the line after the one that starts at from, or -1 for the last line.
int nextLineStart(const QString &text, int from)
{
    for (int i = from; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            return i + 1;
        if (text.at(i) == QLatin1Char('\r'))
            return i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n') ? i + 2 : i + 1;
    }
    return -1;
}

// The editor index of `to` counted from `from`.
int countFrom(const QString &s, int from, int to)
{
    int index = 0;
    for (int i = from; i < to; i += stepAt(s, i))
        ++index;
    return index;
}

// The offset reached from `from` after index editor steps.
int advanceFrom(const QString &s, int from, int index)
{
    int offset = from;
    for (int k = 0; k < index && offset < s.size(); ++k)
        offset += stepAt(s, offset);
    return offset;
}
} // namespace

int editorIndex(const QString &line, int offset)
{
    return countFrom(line, 0, qBound(0, offset, int(line.size())));
}

int stringOffset(const QString &line, int index)
{
    return qMin(advanceFrom(line, 0, index), int(line.size()));
}

int textOffset(const QString &text, int line, int index)
{
    int start = 0;
    for (int l = 0; l < line; ++l) {
        start = nextLineStart(text, start);
        if (start < 0)
            return text.size();
    }
    return qMin(advanceFrom(text, start, index), int(text.size()));
}

void textLineIndex(const QString &text, int offset, int *line, int *index)
{
    offset = qBound(0, offset, int(text.size()));
    int start = 0;
    int l = 0;
    for (int next = nextLineStart(text, 0); next >= 0 && next <= offset; next = nextLineStart(text, next)) {
        start = next;
        ++l;
    }
    *line = l;
    *index = countFrom(text, start, offset);
}
