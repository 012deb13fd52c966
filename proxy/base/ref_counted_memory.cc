/*
 * Exposes the string's own bytes without copying, with null standing for an empty string.
 */
#include "proxy/base/ref_counted_memory.h"

namespace base
{

const unsigned char *RefCountedString::front() const
{
    return data_.empty() ? nullptr : reinterpret_cast<const unsigned char *>(data_.data());
}

size_t RefCountedString::size() const
{
    return data_.size();
}

} // namespace base
