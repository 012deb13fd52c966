#include <time.h>

#include "proxy/base/cpu.h"
#include "proxy/base/singleton.h"
#include "proxy/base/time.h"

namespace base
{

namespace
{

int64_t ClockMicroseconds(clockid_t clock)
{
    struct timespec ts;
    clock_gettime(clock, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// The fine-grained clock of tracing. It is not trusted on processors whose
// counters drift between cores.
class HighResNowSingleton
{
public:
    HighResNowSingleton() : trusted_(true)
    {
        CPU cpu;
        if (cpu.vendor_name() == "AuthenticAMD" && cpu.family() == 15)
            trusted_ = false;
    }

    bool trusted() const { return trusted_; }

private:
    bool trusted_;
};

} // namespace

TimeTicks TimeTicks::Now()
{
    // 64-bit monotonic milliseconds: there is no wrap to correct for.
    return TimeTicks(ClockMicroseconds(CLOCK_MONOTONIC) / 1000 * 1000);
}

TimeTicks TimeTicks::PreciseNow()
{
    // Host threads may read the clock while the process exits: the probe result is never freed.
    if (!Singleton<HighResNowSingleton, LeakySingletonTraits<HighResNowSingleton>>::get()->trusted())
        return Now();
    return TimeTicks(ClockMicroseconds(CLOCK_MONOTONIC));
}

Time Time::Now()
{
    return Time(ClockMicroseconds(CLOCK_REALTIME) + kTimeTToMicrosecondsOffset);
}

} // namespace base
