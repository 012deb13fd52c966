/*
 * Lets shared bytes be passed around by reference count, whatever stores them. RefCountedString is
 * a version backed by a std::string.
 */
#ifndef PROXY_BASE_REF_COUNTED_MEMORY_H_
#define PROXY_BASE_REF_COUNTED_MEMORY_H_

#include <cstddef>
#include <string>

#include "proxy/base/ref_counted.h"

namespace base
{

// Counted read-only bytes.
class RefCountedMemory : public RefCountedThreadSafe<RefCountedMemory>
{
public:
    // The first byte, or null when there is none.
    virtual const unsigned char *front() const = 0;
    virtual size_t size() const = 0;

protected:
    // The destructor is protected, so only the counting code named here can delete through the
    // base.
    friend struct DefaultRefCountedThreadSafeTraits<RefCountedMemory>;
    friend class RefCountedThreadSafe<RefCountedMemory>;
    RefCountedMemory() {}
    virtual ~RefCountedMemory() {}
};

class RefCountedString : public RefCountedMemory
{
public:
    RefCountedString() {}

    const unsigned char *front() const override;
    size_t size() const override;

    // Changing the string can invalidate a pointer obtained earlier from front().
    std::string &data() { return data_; }
    const std::string &data() const { return data_; }

private:
    ~RefCountedString() override {}

    std::string data_;
};

} // namespace base

#endif // PROXY_BASE_REF_COUNTED_MEMORY_H_
