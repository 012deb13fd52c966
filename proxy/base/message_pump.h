#ifndef PROXY_BASE_MESSAGE_PUMP_H_
#define PROXY_BASE_MESSAGE_PUMP_H_

#include <atomic>
#include <cstdint>

#include "proxy/base/ref_counted.h"
#include "proxy/base/time.h"

namespace base
{

// The waiting half of a message loop: it cycles through the delegate's work
// and sleeps when there is none. Only WakeUpForWork may be called from
// another thread.
class MessagePump : public RefCountedThreadSafe<MessagePump>
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() {}
        // Each returns true when it did something, so more work is plausible.
        virtual bool RunPendingWork() = 0;
        // Writes when the next delayed task is due, or a null time when none is.
        virtual bool RunDueDelayedWork(TimeTicks *next_delayed_work_time) = 0;
        virtual bool RunIdleWork() = 0;
    };

    MessagePump();

    virtual void Run(Delegate *delegate) = 0;
    virtual void Quit() = 0;
    virtual void WakeUpForWork() = 0;
    // Pump thread only.
    virtual void WakeUpForDelayedWork(const TimeTicks &delayed_work_time) = 0;

    // Pump thread only. Before it sleeps, the pump looks for work without
    // sleeping for at most budget, and only while SpinClock() is before
    // *active_until (set by the owner while it expects work at once). A
    // hand-off to a pump that spins costs no wake-up.
    void SetSpinWhileActive(const std::atomic<int64_t> *active_until, TimeDelta budget);

    // Monotonic microseconds, to the microsecond (TimeTicks::Now keeps whole
    // milliseconds, far too coarse for a spin).
    static int64_t SpinClock();

protected:
    friend class RefCountedThreadSafe<MessagePump>;
    friend struct DefaultRefCountedThreadSafeTraits<MessagePump>;
    virtual ~MessagePump();

    // Adds a sample to "Base.MessageLoopProblem"; each caller keeps its own
    // cached histogram.
    static void RecordProblem(int problem, void **cached_histogram);

    // The SpinClock() time when the wait about to start stops spinning; 0
    // when it does not spin.
    int64_t SpinDeadline();
    // Asked now and then during a spin, with the clock just read: false once
    // the deadline has passed, or when the thread lost its CPU since the last
    // look. Then spinning pauses for a while: when every CPU is taken, a
    // spinner only takes time from the thread that would bring its work, and
    // it has used up its share when the work comes. While it goes on, it
    // lets a thread that waits for this CPU run first.
    bool KeepSpinning(int64_t now, int64_t deadline);
    static void CpuRelax();

private:
    const std::atomic<int64_t> *active_until_;
    TimeDelta spin_budget_;
    int64_t spin_last_look_;
    int64_t spin_paused_until_;

    MessagePump(const MessagePump &) = delete;
    MessagePump &operator=(const MessagePump &) = delete;
};

// Samples of "Base.MessageLoopProblem".
enum MessageLoopProblem {
    MESSAGE_POST_ERROR = 0,
    COMPLETION_POST_ERROR = 1,
    SET_TIMER_ERROR = 2,
    MESSAGE_LOOP_PROBLEM_MAX = 3,
};

} // namespace base

#endif // PROXY_BASE_MESSAGE_PUMP_H_
