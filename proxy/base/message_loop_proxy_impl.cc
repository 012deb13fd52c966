/*
 * Forwards posts from any thread to a loop that may already be gone. The lock guards the target
 * pointer, which the loop's constructor sets through current() and its destructor clears through
 * OnLoopDestroyed.
 */
#include "proxy/base/message_loop_proxy_impl.h"

#include "proxy/base/message_loop.h"

namespace base
{

MessageLoopProxyImpl::MessageLoopProxyImpl() : target_message_loop_(MessageLoop::current()) {}

MessageLoopProxyImpl::~MessageLoopProxyImpl() {}

bool MessageLoopProxyImpl::PostDelayedTask(const tracked_objects::Location &from_here, const Closure &task,
                                           TimeDelta delay)
{
    // Lock order: this lock, then the loop's incoming-queue lock.
    AutoLock lock(message_loop_lock_);
    // The lock stays held through the post, so the loop's destructor waits in OnLoopDestroyed
    // until the post is done. True means queued, not that the task will run.
    if (!target_message_loop_)
        return false;
    target_message_loop_->PostDelayedTask(from_here, task, delay);
    return true;
}

bool MessageLoopProxyImpl::PostNonNestableDelayedTask(const tracked_objects::Location &from_here,
                                                      const Closure &task, TimeDelta delay)
{
    AutoLock lock(message_loop_lock_);
    if (!target_message_loop_)
        return false;
    target_message_loop_->PostNonNestableDelayedTask(from_here, task, delay);
    return true;
}

bool MessageLoopProxyImpl::RunsTasksOnCurrentThread() const
{
    AutoLock lock(message_loop_lock_);
    // Without the first test, a cleared target would equal the null current() of a thread that has
    // no loop.
    return target_message_loop_ && target_message_loop_ == MessageLoop::current();
}

void MessageLoopProxyImpl::OnDestruct() const
{
    bool delete_later = false;
    {
        AutoLock lock(message_loop_lock_);
        if (target_message_loop_ && MessageLoop::current() != target_message_loop_) {
            target_message_loop_->DeleteSoon(tracked_objects::Location("base::MessageLoopProxyImpl::OnDestruct",
                                                                       __FILE__, __LINE__, nullptr),
                                             this);
            delete_later = true;
        }
    }
    // On the loop's own thread, or with the loop gone, deletion is immediate, but only after the
    // scope above has released the lock, which is a member.
    if (!delete_later)
        delete this;
}

void MessageLoopProxyImpl::OnLoopDestroyed()
{
    AutoLock lock(message_loop_lock_);
    target_message_loop_ = nullptr;
}

} // namespace base
