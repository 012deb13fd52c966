/*
 * Lets threads block until another one signals, using a flag guarded by a mutex and a condition
 * variable. Signal sets the flag and wakes waiters; a successful wait or poll goes through
 * ConsumeSignalLocked, which clears the flag unless the event is manual-reset.
 */
#include "proxy/base/waitable_event.h"

#include <time.h>

#include <cerrno>

#include "proxy/base/logging.h"

namespace base
{

WaitableEvent::WaitableEvent(bool manual_reset, bool initially_signaled)
    : manual_reset_(manual_reset), signaled_(initially_signaled)
{
    CHECK(pthread_mutex_init(&mutex_, nullptr) == 0);
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    // Must be the clock TimedWait reads for its deadline; changes to the wall clock then neither
    // shorten nor stretch a wait.
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    int result = pthread_cond_init(&condition_, &attributes);
    pthread_condattr_destroy(&attributes);
    CHECK(result == 0);
}

WaitableEvent::~WaitableEvent()
{
    pthread_cond_destroy(&condition_);
    pthread_mutex_destroy(&mutex_);
}

void WaitableEvent::Signal()
{
    pthread_mutex_lock(&mutex_);
    signaled_ = true;
    // A manual-reset signal stays set and can release all waiters, whereas an automatic one
    // satisfies a single waiter, so waking one is enough.
    if (manual_reset_)
        pthread_cond_broadcast(&condition_);
    else
        pthread_cond_signal(&condition_);
    pthread_mutex_unlock(&mutex_);
}

void WaitableEvent::Reset()
{
    pthread_mutex_lock(&mutex_);
    signaled_ = false;
    pthread_mutex_unlock(&mutex_);
}

// Not a pure query: on an automatic event a true result uses up the signal.
bool WaitableEvent::IsSignaled()
{
    pthread_mutex_lock(&mutex_);
    bool result = ConsumeSignalLocked();
    pthread_mutex_unlock(&mutex_);
    return result;
}

// The caller must hold mutex_, so that testing and clearing form one step and two threads cannot
// take the same signal.
bool WaitableEvent::ConsumeSignalLocked()
{
    if (!signaled_)
        return false;
    if (!manual_reset_)
        signaled_ = false;
    return true;
}

void WaitableEvent::Wait()
{
    pthread_mutex_lock(&mutex_);
    // Loops because a wakeup may be spurious or another thread may have consumed the signal first.
    while (!signaled_)
        pthread_cond_wait(&condition_, &mutex_);
    ConsumeSignalLocked();
    pthread_mutex_unlock(&mutex_);
}

bool WaitableEvent::TimedWait(const TimeDelta &max_time)
{
    DCHECK(max_time >= TimeDelta());
    int64_t milliseconds = max_time.InMillisecondsRoundedUp();
    if (milliseconds < 0)
        milliseconds = 0;

    struct timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += static_cast<time_t>(milliseconds / 1000);
    deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
    // tv_nsec must stay below one second: 10.7 s plus 1500 ms gives 11 s and 1200000000 ns,
    // carried to 12.2 s.
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }

    pthread_mutex_lock(&mutex_);
    int result = 0;
    while (!signaled_ && result != ETIMEDOUT) {
        result = pthread_cond_timedwait(&condition_, &mutex_, &deadline);
        if (result != 0 && result != ETIMEDOUT && result != EINTR)
            break;
    }
    // The flag decides, not the wait result, so a signal arriving just as time runs out still
    // counts.
    bool signaled = ConsumeSignalLocked();
    pthread_mutex_unlock(&mutex_);
    return signaled;
}

} // namespace base
