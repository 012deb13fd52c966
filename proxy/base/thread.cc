/*
 * Starts a platform thread, builds a message loop on it and runs that loop until it quits. The
 * starter lends the new thread a record on its own stack and blocks until the loop is published
 * and Init has returned. Stopping posts a quit task from outside, joins, and resets the flags so
 * that the object can be started again. Both sides reach the loop pointer through a lock, because
 * the loop may end by itself while a quit is being posted.
 */
#include "proxy/base/thread.h"

#include <memory>

#include "proxy/base/bind.h"
#include "proxy/base/logging.h"
#include "proxy/base/waitable_event.h"

namespace base
{

namespace
{

void ThreadQuitHelper()
{
    // Runs as a posted task, so current() is the loop of the thread being stopped, not that of
    // StopSoon's caller.
    MessageLoop::current()->Quit();
}

} // namespace

struct Thread::StartupData {
    explicit StartupData(const Options &opt) : options(opt), event(false, false) {}

    // A reference, not a copy: the temporary that Start passes lives until StartWithOptions
    // returns, which is after the wait.
    const Options &options;
    WaitableEvent event;
};

Thread::Thread(const char *name)
    : started_(false), stopping_(false), running_(false), startup_data_(nullptr), thread_(),
      message_loop_(nullptr), thread_id_(0), name_(name ? name : "")
{
}

Thread::~Thread()
{
    Stop();
}

bool Thread::Start()
{
    return StartWithOptions(Options());
}

bool Thread::StartWithOptions(const Options &options)
{
    DCHECK(!message_loop_);

    StartupData startup_data(options);
    startup_data_ = &startup_data;

    if (!PlatformThread::Create(options.stack_size, this, &thread_)) {
        // No thread exists to signal the event, so this path must not wait; started_ stays false
        // and a later Stop does nothing.
        startup_data_ = nullptr;
        return false;
    }

    // The new thread signals once its loop exists; it then never touches
    // the start-up record again.
    startup_data.event.Wait();
    startup_data_ = nullptr;
    started_ = true;
    return true;
}

void Thread::Stop()
{
    if (!started_)
        return;

    // Posts nothing if the loop has already ended by itself, but the join below is still needed.
    StopSoon();

    // Returns once ThreadMain has left, so the loop has been destroyed.
    PlatformThread::Join(thread_);

    started_ = false;
    stopping_ = false;
}

void Thread::StopSoon()
{
    DCHECK_NE(thread_id_, PlatformThread::CurrentId());

    AutoLock lock(message_loop_lock_);
    if (stopping_ || !message_loop_)
        return;
    stopping_ = true;
    message_loop_->PostTask(tracked_objects::Location("base::Thread::StopSoon", __FILE__, __LINE__, nullptr),
                            Bind(&ThreadQuitHelper));
}

scoped_refptr<MessageLoopProxy> Thread::message_loop_proxy() const
{
    AutoLock lock(message_loop_lock_);
    if (!message_loop_)
        return scoped_refptr<MessageLoopProxy>();
    return message_loop_->message_loop_proxy();
}

void Thread::Run(MessageLoop *message_loop)
{
    message_loop->Run();
}

void Thread::ThreadMain()
{
    {
        MessageLoop::Type type = startup_data_->options.message_loop_type;
        std::unique_ptr<MessageLoop> message_loop(type == MessageLoop::TYPE_IO ? new MessageLoopForIO()
                                                                               : new MessageLoop(type));

        thread_id_ = PlatformThread::CurrentId();
        PlatformThread::SetName(name_.c_str());
        message_loop->set_thread_name(name_);
        {
            AutoLock lock(message_loop_lock_);
            message_loop_ = message_loop.get();
        }

        // Runs before the signal, so the starter sees its results; an Init that waited for the
        // starter would deadlock.
        Init();

        running_.store(true, std::memory_order_release);
        startup_data_->event.Signal();
        // The starter may have returned: startup_data_ is not ours any more.

        Run(message_loop.get());
        running_.store(false, std::memory_order_release);

        CleanUp();

        {
            // Unpublishes the loop before the end of the scope destroys it, so StopSoon cannot
            // post to a dead loop.
            AutoLock lock(message_loop_lock_);
            message_loop_ = nullptr;
        }
        // The loop is destroyed here; its queued tasks are destroyed unrun.
    }
}

} // namespace base
