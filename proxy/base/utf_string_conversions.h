#ifndef PROXY_BASE_UTF_STRING_CONVERSIONS_H_
#define PROXY_BASE_UTF_STRING_CONVERSIONS_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "proxy/base/string_slice.h"

namespace base
{

// Wide text is UTF-16.
typedef std::u16string string16;

const uint32_t kReplacementCharacter = 0xFFFD;

// Decodes one code point of UTF-8 starting at *index and advances *index past
// what was consumed. Returns false for a malformed sequence, after skipping the
// continuation bytes that belong to it.
bool ReadUTF8Character(const char *src, size_t length, size_t *index, uint32_t *code_point);

std::string WideToUTF8(const string16 &wide);
string16 UTF8ToWide(const StringSlice &utf8);
string16 ASCIIToWide(const StringSlice &ascii);

bool IsStringASCII(const StringSlice &str);
bool IsStringUTF8(const std::string &str);

} // namespace base

#endif // PROXY_BASE_UTF_STRING_CONVERSIONS_H_
