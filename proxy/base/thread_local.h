#ifndef PROXY_BASE_THREAD_LOCAL_H_
#define PROXY_BASE_THREAD_LOCAL_H_

#include <pthread.h>

namespace base
{

namespace internal
{

// One operating-system thread-local slot.
struct ThreadLocalPlatform {
    typedef pthread_key_t SlotType;

    // Running out of slots is fatal.
    static void AllocateSlot(SlotType *slot);
    static void FreeSlot(SlotType slot);
    static void *GetValueFromSlot(SlotType slot);
    static void SetValueInSlot(SlotType slot, void *value);
};

} // namespace internal

// A pointer per thread; null in threads that never set it. Process-wide ones
// are leaky lazy instances, so their slot is never freed while a thread of the
// host may still read it during exit.
template <typename Type> class ThreadLocalPointer
{
public:
    ThreadLocalPointer() { internal::ThreadLocalPlatform::AllocateSlot(&slot_); }
    ~ThreadLocalPointer() { internal::ThreadLocalPlatform::FreeSlot(slot_); }

    Type *Get() { return static_cast<Type *>(internal::ThreadLocalPlatform::GetValueFromSlot(slot_)); }
    void Set(Type *ptr)
    {
        internal::ThreadLocalPlatform::SetValueInSlot(slot_,
                                                      const_cast<void *>(static_cast<const void *>(ptr)));
    }

private:
    internal::ThreadLocalPlatform::SlotType slot_;

    ThreadLocalPointer(const ThreadLocalPointer &) = delete;
    ThreadLocalPointer &operator=(const ThreadLocalPointer &) = delete;
};

} // namespace base

#endif // PROXY_BASE_THREAD_LOCAL_H_
