#ifndef PROXY_BASE_MESSAGE_LOOP_H_
#define PROXY_BASE_MESSAGE_LOOP_H_

#include <string>

#include "proxy/base/bind.h"
#include "proxy/base/callback.h"
#include "proxy/base/location.h"
#include "proxy/base/lock.h"
#include "proxy/base/message_loop_proxy.h"
#include "proxy/base/message_pump.h"
#include "proxy/base/message_pump_for_io.h"
#include "proxy/base/pending_task.h"
#include "proxy/base/ref_counted.h"
#include "proxy/base/time.h"

namespace base
{

class MessageLoopProxyImpl;
class RunLoop;

namespace internal
{

// Owns an object until it is run or destroyed, and deletes it either way: a
// deletion task that never runs (its loop went away first) still frees it.
class OwnedDeletion
{
public:
    typedef void (*Deleter)(const void *);

    OwnedDeletion(const void *object, Deleter deleter) : object_(object), deleter_(deleter) {}
    OwnedDeletion(OwnedDeletion &&other) noexcept : object_(other.object_), deleter_(other.deleter_)
    {
        other.object_ = nullptr;
    }
    ~OwnedDeletion() { Run(); }

    void Run()
    {
        const void *object = object_;
        object_ = nullptr;
        if (object)
            deleter_(object);
    }

private:
    const void *object_;
    Deleter deleter_;

    OwnedDeletion(const OwnedDeletion &) = delete;
    OwnedDeletion &operator=(const OwnedDeletion &) = delete;
};

void RunOwnedDeletion(OwnedDeletion &deletion);

} // namespace internal

// The per-thread task queue. Any thread may post while the loop exists; the
// loop's own thread runs the tasks one at a time: immediate tasks in posting
// order, delayed tasks when they are due.
class MessageLoop : public MessagePump::Delegate
{
public:
    enum Type {
        TYPE_DEFAULT = 0,
        // No window pump exists here: a UI loop waits like a default loop.
        TYPE_UI = 1,
        TYPE_IO = 2,
    };

    // The loop becomes the calling thread's current loop; a thread has at most one.
    explicit MessageLoop(Type type = TYPE_DEFAULT);
    // On the loop's own thread, outside Run. Queued tasks are destroyed unrun.
    ~MessageLoop() override;

    static MessageLoop *current();

    // The closure is copied; a delay of zero or less means as soon as possible.
    void PostTask(const tracked_objects::Location &from_here, const Closure &task);
    void PostDelayedTask(const tracked_objects::Location &from_here, const Closure &task, TimeDelta delay);
    void PostNonNestableTask(const tracked_objects::Location &from_here, const Closure &task);
    void PostNonNestableDelayedTask(const tracked_objects::Location &from_here, const Closure &task,
                                    TimeDelta delay);

    // Deletes the object on this loop's thread; if the task is destroyed
    // without running, the object is deleted then.
    template <class T> void DeleteSoon(const tracked_objects::Location &from_here, const T *object)
    {
        PostNonNestableTask(from_here, Bind(&internal::RunOwnedDeletion,
                                            internal::OwnedDeletion(object, &MessageLoop::DeleteObject<T>)));
    }

    // Runs until Quit; loop thread only.
    void Run();
    // Quits the active run the next time it finds no work; nothing when not running.
    void Quit();

    Type type() const { return type_; }
    virtual bool IsType(Type type) const;

    // Set once, by the owning thread.
    void set_thread_name(const std::string &thread_name);
    const std::string &thread_name() const { return thread_name_; }

    scoped_refptr<MessageLoopProxy> message_loop_proxy();

    // Loop thread only; see MessagePump::SetSpinWhileActive.
    void SetSpinWhileActive(const std::atomic<int64_t> *active_until, TimeDelta budget);

protected:
    MessagePumpForIO *pump_io() const;

    // MessagePump::Delegate, loop thread only.
    bool RunPendingWork() override;
    bool RunDueDelayedWork(TimeTicks *next_delayed_work_time) override;
    bool RunIdleWork() override;

private:
    friend class RunLoop;

    template <class T> static void DeleteObject(const void *object)
    {
        delete static_cast<const T *>(object);
    }

    static TimeTicks CalculateDelayedRuntime(TimeDelta delay);
    void AddToIncomingQueue(PendingTask *pending_task);
    void ReloadWorkQueue();
    void RunTask(const PendingTask &pending_task);
    bool DeferOrRunPendingTask(PendingTask &pending_task);
    void AddToDelayedWorkQueue(PendingTask &&pending_task);
    bool DeletePendingTasks();

    const Type type_;
    TaskQueue work_queue_;
    DelayedTaskQueue delayed_work_queue_;
    TimeTicks recent_time_;
    TaskQueue deferred_non_nestable_work_queue_;
    scoped_refptr<MessagePump> pump_;
    bool nestable_tasks_allowed_;
    std::string thread_name_;
    TaskQueue incoming_queue_;
    Lock incoming_queue_lock_;
    RunLoop *run_loop_;
    int next_sequence_num_;
    scoped_refptr<MessageLoopProxyImpl> message_loop_proxy_;

    MessageLoop(const MessageLoop &) = delete;
    MessageLoop &operator=(const MessageLoop &) = delete;
};

// A loop whose pump also serves descriptors.
class MessageLoopForIO : public MessageLoop
{
public:
    MessageLoopForIO() : MessageLoop(TYPE_IO) {}

    // Null when the thread's loop is not an I/O loop.
    static MessageLoopForIO *current();

    bool AttachIOHandler(int fd, MessagePumpForIO::IOHandler *handler);
    bool WaitForCompletion(int timeout_ms, MessagePumpForIO::IOHandler *filter);
    // Reads and writes are started on the pump itself.
    MessagePumpForIO *io_pump() const { return pump_io(); }
};

} // namespace base

#endif // PROXY_BASE_MESSAGE_LOOP_H_
