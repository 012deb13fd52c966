#ifndef PROXY_BASE_STRING_PRINTF_H_
#define PROXY_BASE_STRING_PRINTF_H_

#include <cstdarg>
#include <cstddef>
#include <string>

namespace base
{

// Output that would need more than this is dropped.
const size_t kMaxPrintfOutput = 32 * 1024 * 1024;

void AppendPrintf(std::string *dst, const char *format, ...) __attribute__((format(printf, 2, 3)));
void AppendPrintfV(std::string *dst, const char *format, va_list ap) __attribute__((format(printf, 2, 0)));

} // namespace base

#endif // PROXY_BASE_STRING_PRINTF_H_
