/*
 * Maps each slot onto one pthread key that has no destructor, so a value left at thread exit is
 * not cleaned up; failing to create a key or store a value is fatal.
 */
#include "proxy/base/thread_local.h"

#include "proxy/base/logging.h"

namespace base
{
namespace internal
{

void ThreadLocalPlatform::AllocateSlot(SlotType *slot)
{
    int result = pthread_key_create(slot, nullptr);
    CHECK(result == 0);
}

void ThreadLocalPlatform::FreeSlot(SlotType slot)
{
    pthread_key_delete(slot);
}

void *ThreadLocalPlatform::GetValueFromSlot(SlotType slot)
{
    return pthread_getspecific(slot);
}

void ThreadLocalPlatform::SetValueInSlot(SlotType slot, void *value)
{
    if (pthread_setspecific(slot, value) != 0)
        LOG(FATAL) << "Failed to TlsSetValue().";
}

} // namespace internal
} // namespace base
