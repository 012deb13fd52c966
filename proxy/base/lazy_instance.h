#ifndef PROXY_BASE_LAZY_INSTANCE_H_
#define PROXY_BASE_LAZY_INSTANCE_H_

#include <atomic>
#include <cstdint>
#include <new>

// A process-wide object made on first use, safe to ask for from many threads
// at once: one thread constructs it, the others yield until its address is
// published. The state word is 0 (not made), 1 (being made) or the address.

namespace base
{

template <typename Type> struct DefaultLazyInstanceTraits {
    static const bool kRegisterOnExit = true;
    static Type *New(void *instance) { return new (instance) Type(); }
    static void Delete(Type *instance) { instance->~Type(); }
};

// Never destroyed: for objects another thread may still use while the
// process exits or the library is unloaded.
template <typename Type> struct LeakyLazyInstanceTraits {
    static const bool kRegisterOnExit = false;
    static Type *New(void *instance) { return new (instance) Type(); }
    static void Delete(Type *) {}
};

namespace internal
{

const intptr_t kLazyInstanceStateCreating = 1;

// True when the caller must create the instance; otherwise waits until the
// other creator has published it.
bool NeedsLazyInstance(std::atomic<intptr_t> *state);

// Publishes the instance and, when given, registers its destruction at exit.
void CompleteLazyInstance(std::atomic<intptr_t> *state, intptr_t new_instance, void *lazy_instance,
                          void (*destructor)(void *));

} // namespace internal

template <typename Type, typename Traits = DefaultLazyInstanceTraits<Type>> class LazyInstance
{
public:
    constexpr LazyInstance() : private_instance_(0), private_buf_{} {}

    Type &Get() { return *Pointer(); }

    Type *Pointer()
    {
        intptr_t value = private_instance_.load(std::memory_order_acquire);
        if (value != 0 && value != internal::kLazyInstanceStateCreating)
            return reinterpret_cast<Type *>(value);
        if (internal::NeedsLazyInstance(&private_instance_)) {
            Type *instance = Traits::New(private_buf_);
            internal::CompleteLazyInstance(&private_instance_, reinterpret_cast<intptr_t>(instance), this,
                                           Traits::kRegisterOnExit ? OnExit : nullptr);
            return instance;
        }
        return reinterpret_cast<Type *>(private_instance_.load(std::memory_order_acquire));
    }

private:
    static void OnExit(void *lazy_instance)
    {
        LazyInstance *me = static_cast<LazyInstance *>(lazy_instance);
        Traits::Delete(reinterpret_cast<Type *>(me->private_instance_.load(std::memory_order_acquire)));
        me->private_instance_.store(0, std::memory_order_release);
    }

    std::atomic<intptr_t> private_instance_;
    alignas(Type) unsigned char private_buf_[sizeof(Type)];
};

} // namespace base

#endif // PROXY_BASE_LAZY_INSTANCE_H_
