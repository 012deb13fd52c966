/*
 * Converts text between UTF-8 and UTF-16 and tests strings for ASCII or UTF-8 content.
 * ReadUTF8Character is the one decoder: UTF8ToWide and IsStringUTF8 loop over it with an index
 * that it moves forward. On a malformed sequence the first writes kReplacementCharacter and
 * carries on, while the second returns false. AppendUTF8 is the encoder, fed by WideToUTF8 with
 * code points joined from surrogate pairs.
 */
#include "proxy/base/utf_string_conversions.h"

#include "proxy/base/logging.h"

namespace base
{

namespace
{

inline bool IsTrailByte(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

inline bool IsSurrogate(uint32_t cp)
{
    // Clearing the low 11 bits leaves 0xD800 for 0xD800 to 0xDFFF, so high and low halves both
    // match.
    return (cp & 0xFFFFF800u) == 0xD800u;
}

// Number of trail bytes a lead byte announces, or -1 for a byte that cannot lead.
inline int TrailCount(unsigned char b)
{
    if (b >= 0xC0 && b <= 0xDF)
        return 1;
    if (b >= 0xE0 && b <= 0xEF)
        return 2;
    if (b >= 0xF0 && b <= 0xF7)
        return 3;
    // The old five and six byte forms are counted so that the reader can skip such a sequence as
    // one error; it rejects them later.
    if (b >= 0xF8 && b <= 0xFB)
        return 4;
    if (b >= 0xFC && b <= 0xFD)
        return 5;
    return -1;
}

void AppendUTF8(uint32_t cp, std::string *out)
{
    if (cp < 0x80) {
        out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC takes this branch and becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

// The caller must ensure *index < length, as the lead byte is read unchecked. At least one byte is
// consumed even on failure, so calling loops end. *code_point is written only on success.
bool ReadUTF8Character(const char *src, size_t length, size_t *index, uint32_t *code_point)
{
    const unsigned char *s = reinterpret_cast<const unsigned char *>(src);
    size_t i = *index;
    unsigned char lead = s[i++];
    if (lead < 0x80) {
        *index = i;
        *code_point = lead;
        return true;
    }
    int trail = TrailCount(lead);
    if (trail < 0) {
        *index = i;
        return false;
    }
    // A sequence cut off by the end of input counts as one error: a final E2 82 is consumed whole.
    if (length - i < static_cast<size_t>(trail)) {
        while (i < length && IsTrailByte(s[i]))
            ++i;
        *index = i;
        return false;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // trail bytes.
    uint32_t cp = lead & (0x3F >> trail);
    bool ok = trail <= 3;
    for (int k = 0; ok && k < trail; ++k) {
        unsigned char t = s[i + k];
        if (!IsTrailByte(t))
            ok = false;
        else
            cp = (cp << 6) | (t & 0x3F);
    }
    if (ok) {
        // Rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
        // The index stays in range because ok implies trail <= 3.
        static const uint32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMinimum[trail] || cp > 0x10FFFF || IsSurrogate(cp))
            ok = false;
    }
    if (ok) {
        *index = i + trail;
        *code_point = cp;
        return true;
    }
    // Stops at the first byte that is not a trail byte, so in E2 41 42 only E2 is lost and 41 42
    // decode normally.
    for (int k = 0; k < trail && i < length && IsTrailByte(s[i]); ++k)
        ++i;
    *index = i;
    return false;
}

string16 UTF8ToWide(const StringSlice &utf8)
{
    string16 out;
    if (utf8.empty())
        return out;
    out.reserve(static_cast<unsigned char>(utf8[0]) < 0x80 ? utf8.size() : utf8.size() / 2);
    size_t i = 0;
    while (i < utf8.size()) {
        uint32_t cp = 0;
        if (!ReadUTF8Character(utf8.data(), utf8.size(), &i, &cp)) {
            out.push_back(static_cast<char16_t>(kReplacementCharacter));
        } else if (cp <= 0xFFFF) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // 0xD7C0 is 0xD800 minus (0x10000 >> 10). U+1F600 gives 0x7D + 0xD7C0 = 0xD83D, then
            // 0xDE00.
            out.push_back(static_cast<char16_t>((cp >> 10) + 0xD7C0));
            out.push_back(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
        }
    }
    return out;
}

std::string WideToUTF8(const string16 &wide)
{
    std::string out;
    if (wide.empty())
        return out;
    out.reserve(wide[0] < 0x80 ? wide.size() : wide.size() * 3);
    for (size_t i = 0; i < wide.size(); ++i) {
        uint32_t unit = wide[i];
        if (!IsSurrogate(unit)) {
            // A surrogate that fails the pair test below becomes one replacement character, and
            // the unit after it is examined on its own.
            AppendUTF8(unit, &out);
        } else if (unit <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
            uint32_t cp = 0x10000 + ((unit - 0xD800) << 10) + (wide[i + 1] - 0xDC00u);
            AppendUTF8(cp, &out);
            ++i;
        } else {
            AppendUTF8(kReplacementCharacter, &out);
        }
    }
    return out;
}

string16 ASCIIToWide(const StringSlice &ascii)
{
    DCHECK(IsStringASCII(ascii));
    string16 out;
    out.reserve(ascii.size());
    // The unsigned char step prevents sign extension: byte 0xE9 would give 0x00E9, not 0xFFE9.
    for (size_t i = 0; i < ascii.size(); ++i)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(ascii[i])));
    return out;
}

bool IsStringASCII(const StringSlice &str)
{
    for (size_t i = 0; i < str.size(); ++i) {
        if (static_cast<unsigned char>(str[i]) >= 0x80)
            return false;
    }
    return true;
}

bool IsStringUTF8(const std::string &str)
{
    size_t i = 0;
    while (i < str.size()) {
        unsigned char b = static_cast<unsigned char>(str[i]);
        if (b >= 0x80 && TrailCount(b) < 0)
            return false;
        uint32_t cp = 0;
        if (!ReadUTF8Character(str.data(), str.size(), &i, &cp))
            return false;
        // Stricter than the decoder: noncharacters fail too, namely U+FDD0 to U+FDEF and the last
        // two code points of each plane, such as U+1FFFF.
        if (IsSurrogate(cp) || (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE || cp > 0x10FFFF)
            return false;
    }
    return true;
}

} // namespace base
