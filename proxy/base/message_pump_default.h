#ifndef PROXY_BASE_MESSAGE_PUMP_DEFAULT_H_
#define PROXY_BASE_MESSAGE_PUMP_DEFAULT_H_

#include <atomic>

#include "proxy/base/message_pump.h"

namespace base
{

// Sleeps on a futex word, at most until the next delayed task is due. A post
// to a pump that is not asleep is one atomic exchange: no system call.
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
    // wake_state_ values.
    enum { kRunning = 0, kWorkPosted = 1, kSleeping = 2 };

    // Sleeps while the word is kSleeping; at most timeout (none when null).
    void Sleep(const TimeDelta *timeout);

    bool keep_running_;
    std::atomic<int> wake_state_;
    TimeTicks delayed_work_time_;
};

} // namespace base

#endif // PROXY_BASE_MESSAGE_PUMP_DEFAULT_H_
