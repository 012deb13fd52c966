#ifndef PROXY_BASE_STRING_UTIL_H_
#define PROXY_BASE_STRING_UTIL_H_

#include <cstddef>
#include <vector>

#include "proxy/base/string_slice.h"

namespace base
{

// "*" matches any run of characters, "?" zero or one character, "\" escapes.
bool MatchWildcard(const StringSlice &text, const StringSlice &pattern);

// Splits at any of the delimiter bytes; runs of delimiters give no empty tokens.
size_t Tokenize(const StringSlice &text, const StringSlice &delimiters, std::vector<StringSlice> *tokens);

// Returns strlen(src); a result of size or more means the copy was cut.
size_t strlcpy(char *dst, const char *src, size_t dst_size);

} // namespace base

#endif // PROXY_BASE_STRING_UTIL_H_
