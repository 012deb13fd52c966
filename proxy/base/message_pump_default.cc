#include "proxy/base/message_pump_default.h"

#include <errno.h>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace base
{

static_assert(sizeof(std::atomic<int>) == sizeof(int), "the futex word is the atomic itself");

MessagePumpDefault::MessagePumpDefault() : keep_running_(true), wake_state_(kRunning) {}

MessagePumpDefault::~MessagePumpDefault() {}

void MessagePumpDefault::Run(Delegate *delegate)
{
    for (;;) {
        // A post seen here has its task queued already: the pass below runs it.
        wake_state_.exchange(kRunning, std::memory_order_acq_rel);
        bool did_work = delegate->RunPendingWork();
        if (!keep_running_)
            break;

        did_work |= delegate->RunDueDelayedWork(&delayed_work_time_);
        if (!keep_running_)
            break;
        if (did_work)
            continue;

        did_work = delegate->RunIdleWork();
        if (!keep_running_)
            break;
        if (did_work)
            continue;

        int64_t spin_until = SpinDeadline();
        if (spin_until) {
            for (int round = 1; wake_state_.load(std::memory_order_acquire) == kRunning; ++round) {
                if (round % 16 == 0 && !KeepSpinning(SpinClock(), spin_until))
                    break;
                CpuRelax();
            }
            if (wake_state_.load(std::memory_order_acquire) != kRunning)
                continue;
        }

        int expected = kRunning;
        if (!wake_state_.compare_exchange_strong(expected, kSleeping, std::memory_order_acq_rel))
            continue; // work came meanwhile
        if (delayed_work_time_.is_null()) {
            Sleep(nullptr);
        } else {
            TimeDelta delay = delayed_work_time_ - TimeTicks::Now();
            if (delay > TimeDelta())
                Sleep(&delay);
            else
                // Already due: the next pass runs it.
                delayed_work_time_ = TimeTicks();
        }
    }
    // Ready to be run again.
    keep_running_ = true;
}

void MessagePumpDefault::Sleep(const TimeDelta *timeout)
{
    struct timespec relative;
    if (timeout) {
        // Rounded up to whole milliseconds, as the loop's timers are.
        int64_t ms = (timeout->InMicroseconds() + 999) / 1000;
        relative.tv_sec = static_cast<time_t>(ms / 1000);
        relative.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    }
    // One wait: a spurious return only costs another pass.
    syscall(SYS_futex, reinterpret_cast<int *>(&wake_state_), FUTEX_WAIT_PRIVATE, kSleeping,
            timeout ? &relative : nullptr, nullptr, 0);
}

void MessagePumpDefault::Quit()
{
    keep_running_ = false;
}

void MessagePumpDefault::WakeUpForWork()
{
    if (wake_state_.exchange(kWorkPosted, std::memory_order_acq_rel) == kSleeping)
        syscall(SYS_futex, reinterpret_cast<int *>(&wake_state_), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

void MessagePumpDefault::WakeUpForDelayedWork(const TimeTicks &delayed_work_time)
{
    // Called on the pump's own thread, which is not waiting now.
    delayed_work_time_ = delayed_work_time;
}

} // namespace base
