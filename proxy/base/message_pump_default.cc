#include "proxy/base/message_pump_default.h"

namespace base
{

MessagePumpDefault::MessagePumpDefault() : keep_running_(true), event_(false, false) {}

MessagePumpDefault::~MessagePumpDefault() {}

void MessagePumpDefault::Run(Delegate *delegate)
{
    for (;;) {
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

        if (delayed_work_time_.is_null()) {
            event_.Wait();
        } else {
            TimeDelta delay = delayed_work_time_ - TimeTicks::Now();
            if (delay > TimeDelta())
                event_.TimedWait(delay);
            else
                // Already due: the next pass runs it.
                delayed_work_time_ = TimeTicks();
        }
    }
    // Ready to be run again.
    keep_running_ = true;
}

void MessagePumpDefault::Quit()
{
    keep_running_ = false;
}

void MessagePumpDefault::WakeUpForWork()
{
    event_.Signal();
}

void MessagePumpDefault::WakeUpForDelayedWork(const TimeTicks &delayed_work_time)
{
    // Called on the pump's own thread, which is not waiting now.
    delayed_work_time_ = delayed_work_time;
}

} // namespace base
