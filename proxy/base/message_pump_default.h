#ifndef PROXY_BASE_MESSAGE_PUMP_DEFAULT_H_
#define PROXY_BASE_MESSAGE_PUMP_DEFAULT_H_

#include "proxy/base/message_pump.h"
#include "proxy/base/waitable_event.h"

namespace base
{

// Waits on an auto-reset event, at most until the next delayed task is due.
class MessagePumpDefault : public MessagePump
{
public:
    MessagePumpDefault();

    void Run(Delegate *delegate) override;
    void Quit() override;
    void WakeUpForWork() override;
    void WakeUpForDelayedWork(const TimeTicks &delayed_work_time) override;

protected:
    ~MessagePumpDefault() override;

private:
    bool keep_running_;
    WaitableEvent event_;
    TimeTicks delayed_work_time_;
};

} // namespace base

#endif // PROXY_BASE_MESSAGE_PUMP_DEFAULT_H_
