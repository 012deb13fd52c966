/*
 * Speeds up plain forward searches in UTF-8 documents by scanning the raw bytes for places where a
 * match may begin and letting the editor confirm each one. findFirst takes a position from
 * nextCandidate, has Scintilla search a short target there, and resumes one byte further on after
 * a rejection. The scan may offer too many places but must not miss one, since a skipped place is
 * not judged. Searches it cannot serve go to the editor's own findFirst.
 */
#include "editor/textfinder.h"

#include <Qsci/qsciscintilla.h>

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace
{

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Lead bytes of characters that may fold to ASCII letters: U+0080-U+027F (sharp s,
// dotted and dotless i, long s...), U+1000-U+1FFF (capital sharp s), U+2000-U+2FFF
// (Kelvin sign) and U+F000-U+FFFF (ligatures). Other scripts fold among themselves.
bool mayFoldToAscii(unsigned char lead)
{
    return (lead >= 0xC2 && lead <= 0xC9) || lead == 0xE1 || lead == 0xE2 || lead == 0xEF;
}

// Without the case: can a match of the (lower-case ASCII) needle begin at text + at?
bool possibleAt(const char *text, qint64 length, qint64 at, const QByteArray &needle)
{
    for (qint64 k = 0; k < needle.size(); ++k) {
        if (at + k >= length)
            return false;
        const unsigned char byte = static_cast<unsigned char>(text[at + k]);
        // Past a non-ASCII character the bytes no longer line up with the needle, because a fold
        // can change the length. The comparison stops here and leaves the rest to the editor.
        if (byte >= 0x80)
            return mayFoldToAscii(byte);
        if (asciiLower(char(byte)) != needle.at(int(k)))
            return false;
    }
    return true;
}

// Expects a non-empty needle already in lower case; nextCandidate sees to both.
qint64 caselessCandidate(const char *text, qint64 length, qint64 from, const QByteArray &lowered)
{
    const char first = lowered.at(0);
    const char firstUpper = first >= 'a' && first <= 'z' ? char(first - 'a' + 'A') : first;
    qint64 at = from;
#ifdef __SSE2__
    const __m128i lower = _mm_set1_epi8(first);
    const __m128i upper = _mm_set1_epi8(firstUpper);
    const __m128i latinBase = _mm_set1_epi8(char(0xC2));
    const __m128i latinSpan = _mm_set1_epi8(7);
    const __m128i leadE1 = _mm_set1_epi8(char(0xE1));
    const __m128i leadE2 = _mm_set1_epi8(char(0xE2));
    const __m128i leadEF = _mm_set1_epi8(char(0xEF));
    // Only whole blocks of 16 bytes are loaded, so no read passes length; the loop below takes the
    // remainder, or the whole text without SSE2.
    for (; at + 16 <= length; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
        const __m128i offset = _mm_sub_epi8(block, latinBase);
        __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(block, lower), _mm_cmpeq_epi8(block, upper));
        // An unsigned range test for lead bytes C2 to C9: C5 gives offset 3, and min(3, 7) is
        // still 3, a hit; 41 wraps round to 7F, which min cuts to 7, no hit.
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(_mm_min_epu8(offset, latinSpan), offset));
        hits = _mm_or_si128(
            hits, _mm_or_si128(_mm_cmpeq_epi8(block, leadE1),
                               _mm_or_si128(_mm_cmpeq_epi8(block, leadE2), _mm_cmpeq_epi8(block, leadEF))));
        // Bit i stands for byte i of the block, so taking the lowest bit first yields hits in text
        // order.
        unsigned mask = unsigned(_mm_movemask_epi8(hits));
        while (mask) {
            const qint64 hit = at + __builtin_ctz(mask);
            if (possibleAt(text, length, hit, lowered))
                return hit;
            mask &= mask - 1;
        }
    }
#endif
    for (; at < length; ++at) {
        const char c = text[at];
        if ((c == first || c == firstUpper || mayFoldToAscii(static_cast<unsigned char>(c))) &&
            possibleAt(text, length, at, lowered))
            return at;
    }
    return -1;
}

} // namespace

bool TextFinder::canScan(const QByteArray &needle, bool caseSensitive)
{
    if (needle.isEmpty())
        return false;
    if (caseSensitive)
        return true;
    for (char c : needle) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

qint64 TextFinder::nextCandidate(const char *text, qint64 length, qint64 from, const QByteArray &needle,
                                 bool caseSensitive)
{
    if (from < 0)
        from = 0;
    if (!canScan(needle, caseSensitive) || from >= length)
        return -1;
    if (caseSensitive) {
        const void *hit =
            memmem(text + from, size_t(length - from), needle.constData(), size_t(needle.size()));
        // The offset counts from text, not from the place where the scan began.
        return hit ? static_cast<const char *>(hit) - text : -1;
    }
    QByteArray lowered = needle;
    for (char &c : lowered)
        c = asciiLower(c);
    return caselessCandidate(text, length, from, lowered);
}

bool TextFinder::findFirst(QsciScintilla *editor, const QString &text, bool caseSensitive, bool wholeWord,
                           bool wrap, bool forward, int line, int index)
{
    const QByteArray needle = text.toUtf8();
    if (!forward || !editor->isUtf8() || !canScan(needle, caseSensitive))
        return editor->findFirst(text, false, caseSensitive, wholeWord, wrap, forward, line, index, true,
                                 false);

    const qint64 length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const qint64 start = editor->positionFromLineIndex(line, index);
    // The pointer holds only while the document is unmodified; the target searches below merely
    // read it.
    const char *bytes =
        reinterpret_cast<const char *>(editor->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    // The editor judges a candidate within the longest span a match can take:
    // every needle byte is met by one character of at most four bytes.
    const qint64 span = 4 * qint64(needle.size()) + 4;
    const int flags = (caseSensitive ? QsciScintillaBase::SCFIND_MATCHCASE : 0) |
                      (wholeWord ? QsciScintillaBase::SCFIND_WHOLEWORD : 0);
    auto firstMatch = [&](qint64 from, qint64 end) -> qint64 {
        for (qint64 at = TextFinder::nextCandidate(bytes, end, from, needle, caseSensitive); at >= 0;
             at = TextFinder::nextCandidate(bytes, end, at + 1, needle, caseSensitive)) {
            editor->SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, flags);
            editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, at, qMin(length, at + span));
            // A match further along in the target does not count: it gets its own turn as a
            // candidate, with a full span after it.
            if (editor->SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, needle.size(),
                                      needle.constData()) == at)
                return at;
        }
        return -1;
    };
    qint64 found = bytes ? firstMatch(start, length) : -1;
    // The second pass runs past start so that a match beginning before it and reaching across is
    // seen whole. With a 5-byte needle span is 24, so a start of 100 gives a limit of 124.
    if (bytes && found < 0 && wrap)
        found = firstMatch(0, qMin(length, start + span));
    // Nothing anywhere: the editor's own search from the end finds nothing too and
    // leaves its find state as a failed search does.
    int foundLine = 0;
    int foundIndex = 0;
    if (found >= 0) {
        editor->lineIndexFromPosition(int(found), &foundLine, &foundIndex);
        // The editor repeats the search from the match itself, which sets the selection and the
        // state that findNext continues from.
        return editor->findFirst(text, false, caseSensitive, wholeWord, wrap, forward, foundLine, foundIndex,
                                 true, false);
    }
    if (!bytes)
        return editor->findFirst(text, false, caseSensitive, wholeWord, wrap, forward, line, index, true,
                                 false);
    editor->lineIndexFromPosition(int(length), &foundLine, &foundIndex);
    // Wrapping is off here, or the editor would go through the whole document again.
    return editor->findFirst(text, false, caseSensitive, wholeWord, false, forward, foundLine, foundIndex,
                             true, false);
}
