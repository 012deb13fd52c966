/*
 * Implements searching, cutting, comparing and printing for slices, working on bytes and explicit
 * lengths rather than terminators. Searches for a set of characters mark its members in a
 * 256-entry table, so each text byte costs one lookup however large the set is. Searches that find
 * nothing return npos.
 */
#include "proxy/base/string_slice.h"

#include <cstring>
#include <ostream>

namespace base
{

const StringSlice::size_type StringSlice::npos = static_cast<StringSlice::size_type>(-1);

// A null pointer becomes an empty slice instead of reaching strlen.
StringSlice::StringSlice(const char *str) : ptr_(str), length_(str ? strlen(str) : 0) {}

namespace
{

void BuildTable(bool table[256], const StringSlice &set)
{
    memset(table, 0, 256 * sizeof(bool));
    for (StringSlice::size_type i = 0; i < set.size(); ++i)
        table[static_cast<unsigned char>(set[i])] = true;
}

} // namespace

StringSlice::size_type StringSlice::find(char c, size_type pos) const
{
    // Also keeps length_ - pos from wrapping and keeps memchr away from an empty slice's null
    // pointer.
    if (pos >= length_)
        return npos;
    const void *hit = memchr(ptr_ + pos, c, length_ - pos);
    return hit ? static_cast<const char *>(hit) - ptr_ : npos;
}

StringSlice::size_type StringSlice::rfind(char c, size_type pos) const
{
    if (length_ == 0)
        return npos;
    // The index is unsigned, so the loop stops at 0 before --i could wrap. In "abca", rfind('a')
    // gives 3 and rfind('a', 2) gives 0.
    for (size_type i = pos < length_ - 1 ? pos : length_ - 1;; --i) {
        if (ptr_[i] == c)
            return i;
        if (i == 0)
            break;
    }
    return npos;
}

StringSlice::size_type StringSlice::find_first_of(const StringSlice &s, size_type pos) const
{
    if (length_ == 0 || s.length_ == 0)
        return npos;
    // A single character needs no table, so the search goes to find.
    if (s.length_ == 1)
        return find(s.ptr_[0], pos);
    bool table[256];
    BuildTable(table, s);
    for (size_type i = pos; i < length_; ++i) {
        if (table[static_cast<unsigned char>(ptr_[i])])
            return i;
    }
    return npos;
}

StringSlice::size_type StringSlice::find_first_not_of(const StringSlice &s, size_type pos) const
{
    if (length_ == 0)
        return npos;
    if (s.length_ == 0)
        return 0;
    bool table[256];
    BuildTable(table, s);
    for (size_type i = pos; i < length_; ++i) {
        if (!table[static_cast<unsigned char>(ptr_[i])])
            return i;
    }
    return npos;
}

StringSlice::size_type StringSlice::find_last_of(const StringSlice &s, size_type pos) const
{
    if (length_ == 0 || s.length_ == 0)
        return npos;
    if (s.length_ == 1)
        return rfind(s.ptr_[0], pos);
    bool table[256];
    BuildTable(table, s);
    // As in rfind, a pos past the end, npos included, starts at the last byte.
    for (size_type i = pos < length_ - 1 ? pos : length_ - 1;; --i) {
        if (table[static_cast<unsigned char>(ptr_[i])])
            return i;
        if (i == 0)
            break;
    }
    return npos;
}

StringSlice StringSlice::substr(size_type pos, size_type n) const
{
    if (pos > length_)
        pos = length_;
    // Comparing with the space left, rather than adding pos and n, cannot overflow when n is npos.
    // On "hello", substr(3, 10) gives "lo" and substr(9) gives an empty slice.
    if (n > length_ - pos)
        n = length_ - pos;
    return StringSlice(ptr_ + pos, n);
}

bool operator==(const StringSlice &a, const StringSlice &b)
{
    // memcmp is skipped for empty slices, so a null slice equals "".
    return a.size() == b.size() && (a.size() == 0 || memcmp(a.data(), b.data(), a.size()) == 0);
}

std::ostream &operator<<(std::ostream &o, const StringSlice &slice)
{
    o.write(slice.data(), static_cast<std::streamsize>(slice.size()));
    return o;
}

} // namespace base
