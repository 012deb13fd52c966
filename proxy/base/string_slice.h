/*
 * Defines a pointer-and-length view that passes text around without copying it. Literals and
 * std::string objects convert implicitly, so one function signature takes both. Positions and
 * lengths count bytes, not UTF-8 characters.
 */
#ifndef PROXY_BASE_STRING_SLICE_H_
#define PROXY_BASE_STRING_SLICE_H_

#include <cstddef>
#include <iosfwd>
#include <string>

namespace base
{

// A non-owning view of 8-bit text; valid only while the viewed text lives.
class StringSlice
{
public:
    typedef size_t size_type;
    static const size_type npos;

    StringSlice() : ptr_(nullptr), length_(0) {}
    StringSlice(const char *str);
    // A slice made from a temporary string dangles once the full expression ends, and changing the
    // string may also invalidate it.
    StringSlice(const std::string &str) : ptr_(str.data()), length_(str.size()) {}
    StringSlice(const char *data, size_type length) : ptr_(data), length_(length) {}

    // Not necessarily terminated: a slice cut from the middle of a text runs on into what follows,
    // so pass size() along with it.
    const char *data() const { return ptr_; }
    size_type size() const { return length_; }
    size_type length() const { return length_; }
    bool empty() const { return length_ == 0; }
    const char *begin() const { return ptr_; }
    const char *end() const { return ptr_ + length_; }
    // The index is not checked; i must be below size().
    char operator[](size_type i) const { return ptr_[i]; }

    // The empty case is split off because ptr_ may be null there.
    std::string as_string() const { return empty() ? std::string() : std::string(ptr_, length_); }

    size_type find(char c, size_type pos = 0) const;
    size_type rfind(char c, size_type pos = npos) const;
    size_type find_first_of(const StringSlice &s, size_type pos = 0) const;
    size_type find_first_not_of(const StringSlice &s, size_type pos = 0) const;
    size_type find_last_of(const StringSlice &s, size_type pos = npos) const;
    StringSlice substr(size_type pos, size_type n = npos) const;

private:
    const char *ptr_;
    size_type length_;
};

bool operator==(const StringSlice &a, const StringSlice &b);
inline bool operator!=(const StringSlice &a, const StringSlice &b)
{
    return !(a == b);
}
std::ostream &operator<<(std::ostream &o, const StringSlice &slice);

} // namespace base

#endif // PROXY_BASE_STRING_SLICE_H_
