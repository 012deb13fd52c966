/*
 * Holds wildcard matching, token splitting and bounded string copying. MatchWildcardAt first lets
 * EatSameCharacters consume the literal part of the pattern, then handles the wildcard it stopped
 * at by trying the rest of the pattern at different text positions. Literals are compared as whole
 * UTF-8 characters.
 */
#include "proxy/base/string_util.h"

#include <cstdint>
#include <cstring>

#include "proxy/base/utf_string_conversions.h"

namespace base
{

namespace
{

// Bounds the recursion, which goes one level deeper at a wildcard. A pattern that needs more
// levels counts as no match.
const int kMaxWildcardDepth = 16;
// Lies above 0x10FFFF, the highest Unicode code point, so no real character equals it.
const uint32_t kInvalidCharacter = 0xFFFFFFFFu;

inline bool IsWildcard(char c)
{
    return c == '*' || c == '?';
}

// Reads one UTF-8 character at *p and advances; kInvalidCharacter when malformed.
uint32_t NextCharacter(const char **p, const char *end)
{
    size_t index = 0;
    uint32_t cp = 0;
    bool ok = ReadUTF8Character(*p, static_cast<size_t>(end - *p), &index, &cp);
    *p += index;
    return ok ? cp : kInvalidCharacter;
}

// Advances both positions past equal characters and stops at an unescaped wildcard, a mismatch or
// the end of either side. Malformed bytes do not match, even when both sides hold the same ones.
void EatSameCharacters(const char **pattern, const char *pattern_end, const char **text, const char *text_end)
{
    const char *escape = nullptr;
    while (*pattern != pattern_end && *text != text_end) {
        if (!escape && IsWildcard(**pattern))
            return;
        if (!escape && **pattern == '\\') {
            escape = *pattern;
            ++*pattern;
            continue;
        }
        const char *pattern_next = *pattern;
        const char *text_next = *text;
        uint32_t pattern_char = NextCharacter(&pattern_next, pattern_end);
        if (pattern_char == NextCharacter(&text_next, text_end) && pattern_char != kInvalidCharacter) {
            *pattern = pattern_next;
            *text = text_next;
        } else {
            // Goes back to the backslash; otherwise the caller would see the escaped '*' of "\*"
            // and treat it as a wildcard.
            if (escape)
                *pattern = escape;
            return;
        }
        escape = nullptr;
    }
}

void EatWildcards(const char **pattern, const char *end)
{
    while (*pattern != end && IsWildcard(**pattern))
        ++*pattern;
}

bool MatchWildcardAt(const char *text, const char *text_end, const char *pattern, const char *pattern_end,
                     int depth)
{
    if (depth > kMaxWildcardDepth)
        return false;
    EatSameCharacters(&pattern, pattern_end, &text, text_end);
    // Wildcards left over can match nothing, so "ab" matches "ab*?".
    if (text == text_end) {
        EatWildcards(&pattern, pattern_end);
        return pattern == pattern_end;
    }
    if (pattern == pattern_end)
        return false;

    const char *rest = pattern + 1;
    if (*pattern == '?') {
        // Tries "?" as no character first, then as one: "a?b" matches "ab" here and "axb" through
        // the second call.
        if (MatchWildcardAt(text, text_end, rest, pattern_end, depth + 1))
            return true;
        const char *text_next = text;
        NextCharacter(&text_next, text_end);
        return MatchWildcardAt(text_next, text_end, rest, pattern_end, depth + 1);
    }
    if (*pattern == '*') {
        // Wildcards right after a star add nothing, since "?" may be empty; skipping them saves
        // recursion levels.
        EatWildcards(&rest, pattern_end);
        for (; text != text_end; ++text) {
            if (MatchWildcardAt(text, text_end, rest, pattern_end, depth + 1))
                return true;
        }
        // pattern still points at the star, so this succeeds only when nothing but wildcards is
        // left, as with a final "*".
        EatWildcards(&pattern, pattern_end);
        return pattern == pattern_end;
    }
    return false;
}

} // namespace

bool MatchWildcard(const StringSlice &text, const StringSlice &pattern)
{
    return MatchWildcardAt(text.begin(), text.end(), pattern.begin(), pattern.end(), 0);
}

// The tokens are views into text, which must outlive them. With "," as delimiter, ",a,,b" gives
// "a" and "b".
size_t Tokenize(const StringSlice &text, const StringSlice &delimiters, std::vector<StringSlice> *tokens)
{
    tokens->clear();
    StringSlice::size_type start = text.find_first_not_of(delimiters);
    while (start != StringSlice::npos) {
        // The byte at start is known not to be a delimiter, so the search begins one further on.
        StringSlice::size_type end = text.find_first_of(delimiters, start + 1);
        if (end == StringSlice::npos) {
            tokens->push_back(text.substr(start));
            break;
        }
        tokens->push_back(text.substr(start, end - start));
        start = text.find_first_not_of(delimiters, end + 1);
    }
    return tokens->size();
}

size_t strlcpy(char *dst, const char *src, size_t dst_size)
{
    // Copying "hello" with a dst_size of 4 stores "hel" and returns 5. With a dst_size of 0
    // nothing is written.
    for (size_t i = 0; i < dst_size; ++i) {
        if ((dst[i] = src[i]) == 0)
            return i;
    }
    if (dst_size != 0)
        dst[dst_size - 1] = 0;
    return strlen(src);
}

} // namespace base
