/*
 * Appends printf-style output to a string, trying a stack buffer first and a heap buffer of the
 * measured size when that is too small. AppendPrintf only wraps its arguments for AppendPrintfV.
 * The text is formatted apart from *dst, so an argument may point into *dst itself.
 */
#include "proxy/base/string_printf.h"

#include <cerrno>
#include <cstdio>
#include <vector>

namespace base
{

namespace
{

// Every pass formats from its own copy: a va_list is used up by one vsnprintf.
int FormatWithCopy(char *buffer, size_t size, const char *format, va_list ap)
{
    va_list copy;
    va_copy(copy, ap);
    int result = vsnprintf(buffer, size, format, copy);
    va_end(copy);
    return result;
}

} // namespace

void AppendPrintfV(std::string *dst, const char *format, va_list ap)
{
    // vsnprintf may change errno, so the caller's value is put back on both ways out.
    int saved_errno = errno;
    char stack_buffer[1024];
    int length = FormatWithCopy(stack_buffer, sizeof(stack_buffer), format, ap);
    if (length < 0) {
        stack_buffer[0] = '\0';
        length = FormatWithCopy(nullptr, 0, format, ap);
    }
    // vsnprintf returns the length without the terminator, so 1023 characters fit here and 1024 go
    // to the heap.
    if (length >= 0 && length < static_cast<int>(sizeof(stack_buffer))) {
        dst->append(stack_buffer, static_cast<size_t>(length));
        errno = saved_errno;
        return;
    }
    // A formatter that keeps asking for more is not followed for ever.
    for (int attempt = 0; length >= 0 && attempt < 4; ++attempt) {
        size_t size = static_cast<size_t>(length) + 1;
        // The size includes the terminator. Output over the cap leaves *dst as it was.
        if (size > kMaxPrintfOutput)
            break;
        std::vector<char> buffer(size, '\0');
        int result = FormatWithCopy(&buffer[0], size, format, ap);
        if (result < 0) {
            buffer[0] = '\0';
            result = FormatWithCopy(nullptr, 0, format, ap);
            if (result < 0)
                break;
        }
        // A result of size or more means the output was cut, so the next pass uses the new length.
        if (static_cast<size_t>(result) < size) {
            dst->append(&buffer[0], static_cast<size_t>(result));
            break;
        }
        length = result;
    }
    errno = saved_errno;
}

void AppendPrintf(std::string *dst, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    AppendPrintfV(dst, format, ap);
    va_end(ap);
}

} // namespace base
