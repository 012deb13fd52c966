#ifndef PROXY_BASE_LOCK_H_
#define PROXY_BASE_LOCK_H_

#include <pthread.h>

namespace base
{

// A mutex that the holding thread may take again (at-exit processing holds
// its lock while callbacks that register more callbacks run).
class Lock
{
public:
    Lock();
    ~Lock();

    void Acquire();
    void Release();
    bool Try();

private:
    pthread_mutex_t mutex_;

    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;
};

class AutoLock
{
public:
    explicit AutoLock(Lock &lock) : lock_(lock) { lock_.Acquire(); }
    ~AutoLock() { lock_.Release(); }

private:
    Lock &lock_;

    AutoLock(const AutoLock &) = delete;
    AutoLock &operator=(const AutoLock &) = delete;
};

} // namespace base

#endif // PROXY_BASE_LOCK_H_
