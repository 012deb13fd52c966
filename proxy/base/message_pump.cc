#include "proxy/base/message_pump.h"

#include <sched.h>
#include <time.h>

#include "proxy/base/metrics/linear_histogram.h"

namespace base
{

namespace
{

// A gap this long between two looks at the clock during a spin means the
// thread was off its CPU; a spin never takes this long between looks.
const int64_t kLostCpuMicroseconds = 50;
// How long spinning then pauses; waits sleep meanwhile.
const int64_t kSpinPauseMicroseconds = 10 * 1000;

} // namespace

MessagePump::MessagePump() : active_until_(nullptr), spin_last_look_(0), spin_paused_until_(0) {}

void MessagePump::SetSpinWhileActive(const std::atomic<int64_t> *active_until, TimeDelta budget)
{
    active_until_ = active_until;
    spin_budget_ = budget;
}

int64_t MessagePump::SpinClock()
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

int64_t MessagePump::SpinDeadline()
{
    if (!active_until_ || spin_budget_ <= TimeDelta())
        return 0;
    int64_t until = active_until_->load(std::memory_order_relaxed);
    int64_t now = SpinClock();
    if (until <= now || now < spin_paused_until_)
        return 0;
    spin_last_look_ = now;
    int64_t deadline = now + spin_budget_.InMicroseconds();
    return until < deadline ? until : deadline;
}

bool MessagePump::KeepSpinning(int64_t now, int64_t deadline)
{
    if (now - spin_last_look_ > kLostCpuMicroseconds) {
        spin_paused_until_ = now + kSpinPauseMicroseconds;
        return false;
    }
    spin_last_look_ = now;
    if (now >= deadline)
        return false;
    // A thread that waits to run on this CPU (the one that would bring the
    // work, say) runs now instead of after the spin; alone, this returns at once.
    sched_yield();
    return true;
}

void MessagePump::CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

MessagePump::~MessagePump() {}

void MessagePump::RecordProblem(int problem, void **cached_histogram)
{
    // Two threads may both make it; one copy is then lost, which is harmless.
    if (!*cached_histogram)
        *cached_histogram = LinearHistogram::GetOrCreate("Base.MessageLoopProblem", 1, MESSAGE_LOOP_PROBLEM_MAX,
                                                         MESSAGE_LOOP_PROBLEM_MAX + 1,
                                                         HistogramBase::kTargetedHistogramFlag);
    static_cast<HistogramBase *>(*cached_histogram)->Add(problem);
}

} // namespace base
