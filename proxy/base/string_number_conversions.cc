/*
 * Converts between 32-bit integers and decimal text without going through the locale's number
 * formatting. Both directions are built so that INT_MIN, which has no positive counterpart, works
 * without signed overflow.
 */
#include "proxy/base/string_number_conversions.h"

#include <cctype>
#include <climits>

namespace base
{

std::string IntToString(int32_t value)
{
    // Work on the magnitude as unsigned so the most negative value has no overflow.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    // Digits are written backwards from the end; the longest text, "-2147483648", needs 11 bytes.
    char buffer[13];
    char *end = buffer + sizeof(buffer);
    char *p = end;
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--p = '-';
    return std::string(p, end);
}

bool StringToInt(const StringSlice &input, int32_t *output)
{
    const char *p = input.begin();
    const char *end = input.end();
    bool valid = true;
    // Leading whitespace is skipped but spoils the result: " 42" stores 42 and returns false.
    while (p != end && isspace(static_cast<unsigned char>(*p))) {
        valid = false;
        ++p;
    }
    bool negative = false;
    if (p != end && *p == '-') {
        negative = true;
        ++p;
    } else if (p != end && *p == '+') {
        ++p;
    }
    *output = 0;
    if (p == end)
        return false;

    int32_t value = 0;
    for (const char *q = p; q != end; ++q) {
        // Characters below '0' wrap round to large unsigned values, so one comparison rejects
        // everything that is not a digit. "12x" stores 12 and returns false.
        unsigned digit = static_cast<unsigned char>(*q) - static_cast<unsigned>('0');
        if (digit > 9) {
            *output = value;
            return false;
        }
        int d = static_cast<int>(digit);
        if (negative) {
            // Checked before multiplying. INT_MIN / 10 is -214748364 and the last digit may be at
            // most 8, so "-2147483648" parses while "-2147483649" saturates.
            if (value < INT_MIN / 10 || (value == INT_MIN / 10 && d > -(INT_MIN % 10))) {
                *output = INT_MIN;
                return false;
            }
            value = value * 10 - d;
        } else {
            if (value > INT_MAX / 10 || (value == INT_MAX / 10 && d > INT_MAX % 10)) {
                *output = INT_MAX;
                return false;
            }
            value = value * 10 + d;
        }
    }
    *output = value;
    return valid;
}

} // namespace base
