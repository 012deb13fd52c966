#ifndef PROXY_BASE_MESSAGE_LOOP_PROXY_IMPL_H_
#define PROXY_BASE_MESSAGE_LOOP_PROXY_IMPL_H_

#include "proxy/base/lock.h"
#include "proxy/base/message_loop_proxy.h"

namespace base
{

class MessageLoop;

// The task runner of one loop. Posts fail (false) once the loop is gone, and
// the runner is always deleted on its loop's thread while that loop exists.
class MessageLoopProxyImpl : public MessageLoopProxy
{
public:
    bool PostDelayedTask(const tracked_objects::Location &from_here, const Closure &task,
                         TimeDelta delay) override;
    bool RunsTasksOnCurrentThread() const override;
    bool PostNonNestableDelayedTask(const tracked_objects::Location &from_here, const Closure &task,
                                    TimeDelta delay) override;

protected:
    void OnDestruct() const override;

private:
    friend class MessageLoop;

    // Made by the loop's constructor; its target is the loop being made.
    MessageLoopProxyImpl();
    ~MessageLoopProxyImpl() override;

    // Called by the loop's destructor only.
    void OnLoopDestroyed();

    mutable Lock message_loop_lock_;
    MessageLoop *target_message_loop_;
};

} // namespace base

#endif // PROXY_BASE_MESSAGE_LOOP_PROXY_IMPL_H_
