#include "proxy/base/message_pump.h"

#include <time.h>

#include "proxy/base/metrics/linear_histogram.h"

namespace base
{

MessagePump::MessagePump() : active_until_(nullptr) {}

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

int64_t MessagePump::SpinDeadline() const
{
    if (!active_until_ || spin_budget_ <= TimeDelta())
        return 0;
    int64_t until = active_until_->load(std::memory_order_relaxed);
    int64_t now = SpinClock();
    if (until <= now)
        return 0;
    int64_t deadline = now + spin_budget_.InMicroseconds();
    return until < deadline ? until : deadline;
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
