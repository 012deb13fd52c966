#ifndef PROXY_BASE_SINGLETON_H_
#define PROXY_BASE_SINGLETON_H_

#include <atomic>
#include <cstdint>

#include "proxy/base/at_exit.h"
#include "proxy/base/lazy_instance.h"

namespace base
{

template <typename Type> struct DefaultSingletonTraits {
    static constexpr bool kRegisterAtExit = true;
    static Type *New() { return new Type(); }
    static void Delete(Type *x) { delete x; }
};

// For an object that other threads may still use while the process exits: never deleted.
template <typename Type> struct LeakySingletonTraits : DefaultSingletonTraits<Type> {
    static constexpr bool kRegisterAtExit = false;
};

// A heap object made on first use with the lazy-instance protocol and deleted
// by the at-exit manager (unless its traits say it is never deleted).
template <typename Type, typename Traits = DefaultSingletonTraits<Type>> class Singleton
{
public:
    static Type *get()
    {
        intptr_t value = instance_.load(std::memory_order_acquire);
        if (value != 0 && value != internal::kLazyInstanceStateCreating)
            return reinterpret_cast<Type *>(value);
        if (internal::NeedsLazyInstance(&instance_)) {
            Type *created = Traits::New();
            instance_.store(reinterpret_cast<intptr_t>(created), std::memory_order_release);
            if (created && Traits::kRegisterAtExit)
                AtExitManager::RegisterCallback(OnExit, nullptr);
            return created;
        }
        return reinterpret_cast<Type *>(instance_.load(std::memory_order_acquire));
    }

private:
    static void OnExit(void *)
    {
        Type *instance = reinterpret_cast<Type *>(instance_.load(std::memory_order_acquire));
        instance_.store(0, std::memory_order_release);
        Traits::Delete(instance);
    }

    static std::atomic<intptr_t> instance_;
};

template <typename Type, typename Traits> std::atomic<intptr_t> Singleton<Type, Traits>::instance_{0};

} // namespace base

#endif // PROXY_BASE_SINGLETON_H_
