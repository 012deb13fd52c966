#ifndef PROXY_BASE_WAITABLE_EVENT_H_
#define PROXY_BASE_WAITABLE_EVENT_H_

#include <pthread.h>

#include "proxy/base/time.h"

namespace base
{

class WaitableEvent
{
public:
    WaitableEvent(bool manual_reset, bool initially_signaled);
    ~WaitableEvent();

    void Signal();
    void Reset();
    bool IsSignaled();
    void Wait();
    // Waits at most max_time rounded up to whole milliseconds; true when signalled.
    bool TimedWait(const TimeDelta &max_time);

private:
    bool ConsumeSignalLocked();

    pthread_mutex_t mutex_;
    pthread_cond_t condition_;
    bool manual_reset_;
    bool signaled_;

    WaitableEvent(const WaitableEvent &) = delete;
    WaitableEvent &operator=(const WaitableEvent &) = delete;
};

} // namespace base

#endif // PROXY_BASE_WAITABLE_EVENT_H_
