#ifndef PROXY_BASE_THREAD_LOCAL_STORAGE_H_
#define PROXY_BASE_THREAD_LOCAL_STORAGE_H_

namespace base
{

// Thread-local slots whose destructors run when a thread ends. All slots of
// a thread live in one vector stored under a single operating-system key.
class ThreadLocalStorage
{
public:
    typedef void (*TLSDestructorFunc)(void *value);

    // Slot 0 is never used, so 63 slots are available.
    static constexpr int kThreadLocalStorageSize = 64;

    struct StaticSlot {
        // False when no slot is left; the slot must then not be used.
        bool Initialize(TLSDestructorFunc destructor);
        void *Get() const;
        void Set(void *value);
        bool initialized() const { return initialized_; }

        bool initialized_;
        int slot_;
    };

    // What the key's destructor does at thread exit, given the thread's vector.
    static void OnThreadExit(void *value);
};

#define TLS_INITIALIZER                                                                                      \
    {                                                                                                        \
        false, 0                                                                                             \
    }

} // namespace base

#endif // PROXY_BASE_THREAD_LOCAL_STORAGE_H_
