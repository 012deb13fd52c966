#include "proxy/base/lazy_instance.h"

#include "proxy/base/at_exit.h"
#include "proxy/base/platform_thread.h"

namespace base
{
namespace internal
{

bool NeedsLazyInstance(std::atomic<intptr_t> *state)
{
    intptr_t expected = 0;
    if (state->compare_exchange_strong(expected, kLazyInstanceStateCreating, std::memory_order_acq_rel))
        return true;
    while (state->load(std::memory_order_acquire) == kLazyInstanceStateCreating)
        PlatformThread::YieldCurrentThread();
    return false;
}

void CompleteLazyInstance(std::atomic<intptr_t> *state, intptr_t new_instance, void *lazy_instance,
                          void (*destructor)(void *))
{
    state->store(new_instance, std::memory_order_release);
    if (destructor)
        AtExitManager::RegisterCallback(destructor, lazy_instance);
}

} // namespace internal
} // namespace base
