#include "proxy/base/thread_local_storage.h"

#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "proxy/base/logging.h"

namespace base
{

namespace
{

typedef ThreadLocalStorage::TLSDestructorFunc TLSDestructorFunc;
const int kSize = ThreadLocalStorage::kThreadLocalStorageSize;
const unsigned kNoKey = 0xFFFFFFFFu;

// The key is never deleted: its destructor must stay registered for threads
// that end while or after the library is being unloaded (the library is kept
// mapped, so the destructor never points into unmapped code).
std::atomic<unsigned> g_native_key{kNoKey};
std::atomic<int> g_last_used_slot{0};
std::atomic<TLSDestructorFunc> g_destructors[kSize];

void OnKeyDestroyed(void *value)
{
    ThreadLocalStorage::OnThreadExit(value);
}

pthread_key_t NativeKey()
{
    unsigned key = g_native_key.load(std::memory_order_acquire);
    if (key != kNoKey)
        return static_cast<pthread_key_t>(key);
    pthread_key_t created;
    CHECK(pthread_key_create(&created, OnKeyDestroyed) == 0);
    unsigned expected = kNoKey;
    if (!g_native_key.compare_exchange_strong(expected, static_cast<unsigned>(created),
                                              std::memory_order_acq_rel)) {
        pthread_key_delete(created);
        return static_cast<pthread_key_t>(expected);
    }
    return created;
}

void **ThreadVector()
{
    pthread_key_t key = NativeKey();
    void **vector = static_cast<void **>(pthread_getspecific(key));
    if (vector)
        return vector;
    // Anything that runs during the allocation and uses this storage writes
    // into the stack array, which is then carried over.
    void *stack_vector[kSize];
    memset(stack_vector, 0, sizeof(stack_vector));
    pthread_setspecific(key, stack_vector);
    vector = static_cast<void **>(malloc(sizeof(stack_vector)));
    CHECK(vector != nullptr);
    memcpy(vector, stack_vector, sizeof(stack_vector));
    pthread_setspecific(key, vector);
    return vector;
}

} // namespace

bool ThreadLocalStorage::StaticSlot::Initialize(TLSDestructorFunc destructor)
{
    ThreadVector();
    int slot = g_last_used_slot.fetch_add(1, std::memory_order_acq_rel) + 1;
    if (slot >= kSize)
        return false;
    g_destructors[slot].store(destructor, std::memory_order_release);
    slot_ = slot;
    initialized_ = true;
    return true;
}

void *ThreadLocalStorage::StaticSlot::Get() const
{
    DCHECK(slot_ > 0 && slot_ < kSize);
    return ThreadVector()[slot_];
}

void ThreadLocalStorage::StaticSlot::Set(void *value)
{
    DCHECK(slot_ > 0 && slot_ < kSize);
    ThreadVector()[slot_] = value;
}

void ThreadLocalStorage::OnThreadExit(void *value)
{
    unsigned key_value = g_native_key.load(std::memory_order_acquire);
    if (key_value == kNoKey || !value)
        return;
    pthread_key_t key = static_cast<pthread_key_t>(key_value);

    // From here on nothing needs the heap: the vector lives on the stack.
    void *stack_vector[kSize];
    memcpy(stack_vector, value, sizeof(stack_vector));
    pthread_setspecific(key, stack_vector);
    free(value);

    int last = g_last_used_slot.load(std::memory_order_acquire);
    if (last >= kSize)
        last = kSize - 1;
    for (int pass = 0; pass < kSize; ++pass) {
        bool ran = false;
        for (int slot = last; slot > 0; --slot) {
            void *entry = stack_vector[slot];
            TLSDestructorFunc destructor = g_destructors[slot].load(std::memory_order_acquire);
            if (!entry || !destructor)
                continue;
            stack_vector[slot] = nullptr;
            destructor(entry);
            ran = true;
        }
        if (!ran)
            break;
    }
    pthread_setspecific(key, nullptr);
}

} // namespace base
