/*
 * These tests pin the string helpers to exact results, mostly through tables: each row holds an
 * input and the answer expected for it, and one loop feeds the rows to a single helper. Malformed
 * text, saturated numbers and empty input sit beside the ordinary cases, so the tables also serve
 * as a record of edge behaviour. No test keeps state for another, so they can run in any order.
 * Failure messages print the row's name or input, because the loop's source line is the same for
 * every row.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "proxy/base/string_number_conversions.h"
#include "proxy/base/string_printf.h"
#include "proxy/base/string_slice.h"
#include "proxy/base/string_util.h"
#include "proxy/base/utf_string_conversions.h"

using base::string16;
using base::StringSlice;

namespace
{

// The input becomes a std::string built from a literal, so it ends at the first zero byte. The
// overlong zero row can still be written this way because its two bytes, C0 and 80, are both
// nonzero.
struct Utf8Case {
    const char *name;
    std::string input;
    string16 expected;
};

TEST(UTF8ToWide, DecodesAndReplacesMalformedSequences)
{
    // A malformed sequence yields one U+FFFD for the whole sequence, so the five-byte lead with
    // its four trail bytes gives one, while FE and FF give one each. A byte that cannot continue a
    // sequence is not swallowed: E4 41 gives U+FFFD and then A. The literal before "a" is split
    // because a hex escape takes in every hex digit that follows, and \x80a would be read as one
    // escape.
    const Utf8Case cases[] = {
        {"ascii", "abc", u"abc"},
        {"stray continuation", "\x41\x80\x42",
         u"A\uFFFD"
         u"B"},
        {"cut three-byte sequence", "\xE4\xB8", u"\uFFFD"},
        {"overlong zero", "\xC0\x80", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"surrogate pair", "\xF0\x9F\x98\x80", string16({0xD83D, 0xDE00})},
        {"five-byte lead",
         "\xF8\x88\x80\x80\x80"
         "a",
         u"\uFFFD"
         u"a"},
        {"FE and FF", "\xFE\xFF", u"\uFFFD\uFFFD"},
        {"bad trail then ascii", "\xE4\x41",
         u"\uFFFD"
         u"A"},
        {"noncharacter passes", "\xEF\xB7\x90", string16(1, 0xFDD0)},
        {"two-byte", "\xC3\xA9", string16(1, 0xE9)},
        {"empty", "", u""},
    };
    for (const Utf8Case &c : cases)
        EXPECT_EQ(c.expected, base::UTF8ToWide(c.input)) << c.name;
}

TEST(WideToUTF8, ReplacesLoneSurrogates)
{
    // A surrogate without its partner becomes EF BF BD, the UTF-8 form of U+FFFD, and the unit
    // after it is still converted: D800 followed by A keeps the A. A proper pair joins into one
    // code point, so D83D DE00 is U+1F600 and takes four bytes.
    const struct {
        const char *name;
        string16 input;
        std::string expected;
    } cases[] = {
        {"lone low surrogate", string16(1, 0xDC00), "\xEF\xBF\xBD"},
        {"high surrogate then letter", string16({0xD800, u'A'}),
         "\xEF\xBF\xBD"
         "A"},
        {"high surrogate last", string16({u'x', 0xD800}), "x\xEF\xBF\xBD"},
        {"pair", string16({0xD83D, 0xDE00}), "\xF0\x9F\x98\x80"},
        {"three bytes", string16(1, 0x4E2D), "\xE4\xB8\xAD"},
        {"empty", string16(), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.expected, base::WideToUTF8(c.input)) << c.name;
}

TEST(UTFConversion, RoundTripsValidText)
{
    // The texts cover encoded lengths of one to four bytes, and the last one is U+10FFFF, the
    // highest code point. Only valid text belongs here, since replacement with U+FFFD cannot be
    // undone.
    const char *texts[] = {"plain", "\xC3\xA9t\xC3\xA9", "\xE4\xB8\xAD\xE6\x96\x87", "\xF0\x9F\x98\x80 smile",
                           "\xF4\x8F\xBF\xBF"};
    for (const char *text : texts)
        EXPECT_EQ(text, base::WideToUTF8(base::UTF8ToWide(text))) << text;
}

TEST(IsStringUTF8, IsStricterThanTheConversion)
{
    // Noncharacters are well formed as byte sequences, yet the check refuses them along with the
    // truly malformed rows. The empty string counts as valid.
    const struct {
        std::string input;
        bool expected;
    } cases[] = {
        {"", true},
        {"abc", true},
        {"\xC3\xA9", true},
        {"\xEF\xB7\x90", false},     // U+FDD0
        {"\xEF\xBF\xBE", false},     // U+FFFE
        {"\xF0\x9F\xBF\xBF", false}, // U+1FFFF
        {"\xC0\x80", false},
        {"\x80", false},
        {"\xED\xA0\x80", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.expected, base::IsStringUTF8(c.input)) << testing::PrintToString(c.input);
    // The same three bytes were refused in the table above, but the conversion keeps them as the
    // single unit FFFE. A false result from the check therefore does not mean the conversion would
    // insert a replacement character.
    EXPECT_EQ(string16(1, 0xFFFE), base::UTF8ToWide("\xEF\xBF\xBE"));
}

TEST(ASCIIToWide, WidensEachByte)
{
    EXPECT_EQ(u"pipe.name", base::ASCIIToWide("pipe.name"));
    // An empty string has no byte outside the ASCII range, so it passes.
    EXPECT_TRUE(base::IsStringASCII(""));
    EXPECT_FALSE(base::IsStringASCII("\xC3\xA9"));
}

TEST(StringToInt, ParsesSaturatesAndReportsGarbage)
{
    // The return value and the stored number are separate results. Overflow returns false but
    // stores the nearest limit, and garbage returns false but keeps the digits read before it, so
    // "12x4" stores 12. A leading space also makes the result false, although the 5 behind it is
    // still parsed.
    const struct {
        std::string input;
        bool ok;
        int32_t value;
    } cases[] = {
        {"2147483647", true, INT_MAX},
        {"2147483648", false, INT_MAX},
        {"99999999999", false, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"-2147483649", false, INT_MIN},
        {" 5", false, 5},
        {"+5", true, 5},
        {"5x", false, 5},
        {"12x4", false, 12},
        {"-", false, 0},
        {"", false, 0},
        {"0", true, 0},
        {"-17", true, -17},
        {"+", false, 0},
    };
    for (const auto &c : cases) {
        // The odd starting value shows that the output is written even on failure: for "-" and ""
        // it has to change from 12345 to 0.
        int32_t out = 12345;
        EXPECT_EQ(c.ok, base::StringToInt(c.input, &out)) << c.input;
        EXPECT_EQ(c.value, out) << c.input;
    }
}

TEST(IntToString, CoversTheWholeRange)
{
    // INT_MIN is the delicate row, because its magnitude 2147483648 does not fit in an int32_t and
    // a plain negation would overflow.
    const struct {
        int32_t value;
        const char *expected;
    } cases[] = {{0, "0"}, {7, "7"}, {-7, "-7"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const auto &c : cases)
        EXPECT_EQ(c.expected, base::IntToString(c.value));
}

TEST(AppendPrintf, ServesBothBuffersAndDropsOversizedOutput)
{
    // The lengths 1023 and 1024 straddle a 1024-byte boundary: 1023 characters plus the terminator
    // fill it exactly, and one more character needs 1025 bytes. The existing "head:" must survive
    // in each case, which is why the expected size is 5 + length.
    for (size_t length : {size_t(0), size_t(1), size_t(1023), size_t(1024), size_t(5000)}) {
        std::string out = "head:";
        base::AppendPrintf(&out, "%s", std::string(length, 'z').c_str());
        EXPECT_EQ(5 + length, out.size()) << length;
        EXPECT_EQ(std::string(length, 'z'), out.substr(5)) << length;
    }

    std::string formatted;
    // 2.25 is exact in binary, so one decimal is a tie and rounds to the even digit, giving 2.2.
    // The width of 5 then pads it with zeros to 002.2.
    base::AppendPrintf(&formatted, "%d-%s-%05.1f", -3, "x", 2.25);
    EXPECT_EQ("-3-x-002.2", formatted);

    // Output that would need more than 32 MiB leaves the destination alone.
    std::string capped = "kept";
    // The star takes the field width from the argument list as an int, hence the cast. The padded
    // number alone is as long as the limit, and the terminator takes it past.
    base::AppendPrintf(&capped, "%*d", static_cast<int>(base::kMaxPrintfOutput), 1);
    EXPECT_EQ("kept", capped);
}

TEST(MatchWildcard, MatchesStarsQuestionMarksAndEscapes)
{
    // A question mark matches one character or none, so "a?c" accepts both "abc" and "ac" but not
    // "abbc". It consumes a whole UTF-8 character, not one byte. In "b*s?" the star takes "a" and
    // the question mark takes "e". The doubled backslash is one backslash in the pattern and makes
    // the star literal.
    const struct {
        const char *text;
        const char *pattern;
        bool expected;
    } cases[] = {
        {"abc", "a?c", true},
        {"ac", "a?c", true},
        {"abbc", "a?c", false},
        {"a*c", "a\\*c", true},
        {"abc", "a\\*c", false},
        {"", "*", true},
        {"", "", true},
        {"x", "", false},
        {"task", "ta*", true},
        {"ipc", "*c", true},
        {"base", "b*s?", true},
        {"base", "b*x", false},
        {"\xE4\xB8\xAD\xE6\x96\x87", "?\xE6\x96\x87", true},
        {"aaaaaaaaaaaaaaaaaaaa", "????????????????????", false}, // needs more than 16 nested steps
        {"aaaa", "????", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.expected, base::MatchWildcard(c.text, c.pattern)) << c.text << " ~ " << c.pattern;
}

TEST(Tokenize, SkipsRunsOfDelimiters)
{
    const struct {
        const char *text;
        const char *delimiters;
        std::vector<std::string> expected;
    } cases[] = {
        {",a,,b,", ",", {"a", "b"}},
        {"one two\tthree", " \t", {"one", "two", "three"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"solo", ",", {"solo"}},
    };
    for (const auto &c : cases) {
        // The vector starts with an old entry so that a Tokenize that merely appended would be
        // caught: tokens[0] would read "stale" instead of the first expected token.
        std::vector<StringSlice> tokens = {StringSlice("stale")};
        size_t count = base::Tokenize(c.text, c.delimiters, &tokens);
        // This has to stop the test on a mismatch, because the loop below uses count to index both
        // lists.
        ASSERT_EQ(c.expected.size(), count) << c.text;
        for (size_t i = 0; i < count; ++i)
            EXPECT_EQ(c.expected[i], tokens[i].as_string());
    }
}

TEST(Strlcpy, CutsTerminatesAndReturnsSourceLength)
{
    char buffer[4];
    // Filling the buffer with a nonzero byte makes a missing terminator visible to the string
    // comparison.
    memset(buffer, 'x', sizeof(buffer));
    // The result is the full source length, so a caller detects a cut when it is not below the
    // buffer size: 6 against 4 means cut, 2 against 4 means it fitted. Four bytes hold three
    // characters and the terminator.
    EXPECT_EQ(6u, base::strlcpy(buffer, "abcdef", sizeof(buffer)));
    EXPECT_STREQ("abc", buffer);
    EXPECT_EQ(2u, base::strlcpy(buffer, "ab", sizeof(buffer)));
    EXPECT_STREQ("ab", buffer);
    char untouched = 'q';
    // With size 0 there is no room even for the terminator, so nothing may be written, yet the
    // length is still reported.
    EXPECT_EQ(3u, base::strlcpy(&untouched, "abc", 0));
    EXPECT_EQ('q', untouched);
}

TEST(StringSlice, SearchesAndViews)
{
    // Positions used below: slashes at 1 and 5, the backslash at 3, and a length of 7.
    StringSlice text("a/b\\c/d");
    EXPECT_EQ(1u, text.find('/'));
    EXPECT_EQ(StringSlice::npos, text.find('/', 100));
    EXPECT_EQ(5u, text.rfind('/'));
    // The start position bounds the backward search, so from 4 the slash at 5 is out of reach and
    // the one at 1 is found.
    EXPECT_EQ(1u, text.rfind('/', 4));
    EXPECT_EQ(5u, text.find_last_of("/\\"));
    EXPECT_EQ(3u, text.find_first_of("\\x"));
    EXPECT_EQ(1u, text.find_first_not_of("a"));
    // No character belongs to an empty set, so the first one already qualifies as "not of" it. The
    // "of" searches with the same empty set find nothing, and an empty slice gives npos for both
    // kinds.
    EXPECT_EQ(0u, text.find_first_not_of(""));
    EXPECT_EQ(StringSlice::npos, text.find_first_of(""));
    EXPECT_EQ(StringSlice::npos, text.find_last_of(""));
    EXPECT_EQ(StringSlice::npos, StringSlice().find('a'));
    EXPECT_EQ(StringSlice::npos, StringSlice().find_first_not_of(""));
    EXPECT_EQ("c/d", text.substr(4).as_string());
    // A start past the end gives an empty slice, where std::string::substr would throw.
    EXPECT_EQ("", text.substr(100, 3).as_string());
    EXPECT_EQ("b", text.substr(2, 1).as_string());
    EXPECT_TRUE(StringSlice("abc") == StringSlice(std::string("abc")));
    EXPECT_FALSE(StringSlice("abc") == StringSlice("abd"));

    // The explicit length of 3 keeps the zero byte and the y. The stream output must go by the
    // slice's length too, or it would stop after x.
    std::string with_zero("x\0y", 3);
    std::ostringstream out;
    out << StringSlice(with_zero);
    EXPECT_EQ(with_zero, out.str());
}

} // namespace
