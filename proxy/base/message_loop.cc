/*
 * Queues closures for one thread and runs them there as its pump asks for work. Posts from any
 * thread enter incoming_queue_ under the lock and wake the pump, whose passes call RunPendingWork,
 * RunDueDelayedWork and RunIdleWork. The first takes over the incoming batch, runs immediate tasks
 * and sorts delayed ones into their own queue. A non-nestable task met in a nested run is set
 * aside until the outermost run is idle. The queues other than incoming_queue_ belong to the
 * loop's thread and need no lock.
 */
#include "proxy/base/message_loop.h"

#include <utility>

#include "proxy/base/debug/trace_event.h"
#include "proxy/base/lazy_instance.h"
#include "proxy/base/logging.h"
#include "proxy/base/message_loop_proxy_impl.h"
#include "proxy/base/message_pump_default.h"
#include "proxy/base/run_loop.h"
#include "proxy/base/thread_local.h"
#include "proxy/base/tracked_objects.h"

namespace base
{

namespace internal
{

void RunOwnedDeletion(OwnedDeletion &deletion)
{
    // Running clears the object pointer, so the destructor of the bound OwnedDeletion finds
    // nothing left to delete.
    deletion.Run();
}

} // namespace internal

namespace
{

// Never destroyed: a host thread may still ask for its loop during exit.
LazyInstance<ThreadLocalPointer<MessageLoop>, LeakyLazyInstanceTraits<ThreadLocalPointer<MessageLoop>>>
    g_lazy_tls_ptr;

// Destruction gives up after this many rounds of tasks posting tasks.
const int kMaxDeletionRounds = 100;

uint64_t TaskTraceId(const MessageLoop *loop, int sequence_num)
{
    // Posting and running compute the same id, which joins the two trace events. The cast through
    // uint32_t keeps a negative, wrapped number from spreading its sign: number 3 with a loop at
    // 0x1000 gives 0x300001000.
    return (static_cast<uint64_t>(static_cast<uint32_t>(sequence_num)) << 32) |
           static_cast<uint64_t>(static_cast<int64_t>(reinterpret_cast<intptr_t>(loop)));
}

} // namespace

MessageLoop::MessageLoop(Type type)
    : type_(type), nestable_tasks_allowed_(true), run_loop_(nullptr), next_sequence_num_(0)
{
    DCHECK(!current()) << "should only have one message loop per thread";
    // Must come before the proxy is made, because the proxy's constructor takes current() as its
    // target.
    g_lazy_tls_ptr.Pointer()->Set(this);

    message_loop_proxy_ = new MessageLoopProxyImpl();

    if (type_ == TYPE_IO)
        pump_ = new MessagePumpForIO();
    else
        pump_ = new MessagePumpDefault();
}

MessageLoop::~MessageLoop()
{
    DCHECK_EQ(this, current());
    DCHECK(!run_loop_);

    // Destroying a task may post more; the bound ends the clean-up even when
    // tasks keep posting.
    for (int i = 0; i < kMaxDeletionRounds; ++i) {
        // The first call empties work_queue_, without which ReloadWorkQueue would do nothing. The
        // second destroys what was posted meanwhile, and returns false once there was nothing left
        // to destroy.
        DeletePendingTasks();
        ReloadWorkQueue();
        if (!DeletePendingTasks())
            break;
    }

    // Detached only after the clean-up, so a task's destructor can still post through the proxy
    // and have that task destroyed too. From here on such posts return false.
    message_loop_proxy_->OnLoopDestroyed();
    message_loop_proxy_ = nullptr;

    // Cleared last, so destructors that run during the clean-up still find this loop through
    // current().
    g_lazy_tls_ptr.Pointer()->Set(nullptr);
}

MessageLoop *MessageLoop::current()
{
    return g_lazy_tls_ptr.Pointer()->Get();
}

void MessageLoop::PostTask(const tracked_objects::Location &from_here, const Closure &task)
{
    DCHECK(!task.is_null()) << from_here.ToString();
    PendingTask pending_task(from_here, task, CalculateDelayedRuntime(TimeDelta()), true);
    AddToIncomingQueue(&pending_task);
}

void MessageLoop::PostDelayedTask(const tracked_objects::Location &from_here, const Closure &task,
                                  TimeDelta delay)
{
    DCHECK(!task.is_null()) << from_here.ToString();
    PendingTask pending_task(from_here, task, CalculateDelayedRuntime(delay), true);
    AddToIncomingQueue(&pending_task);
}

void MessageLoop::PostNonNestableTask(const tracked_objects::Location &from_here, const Closure &task)
{
    DCHECK(!task.is_null()) << from_here.ToString();
    PendingTask pending_task(from_here, task, CalculateDelayedRuntime(TimeDelta()), false);
    AddToIncomingQueue(&pending_task);
}

void MessageLoop::PostNonNestableDelayedTask(const tracked_objects::Location &from_here, const Closure &task,
                                             TimeDelta delay)
{
    DCHECK(!task.is_null()) << from_here.ToString();
    PendingTask pending_task(from_here, task, CalculateDelayedRuntime(delay), false);
    AddToIncomingQueue(&pending_task);
}

void MessageLoop::Run()
{
    RunLoop run_loop;
    run_loop.Run();
}

void MessageLoop::Quit()
{
    DCHECK_EQ(this, current());
    if (run_loop_)
        run_loop_->QuitWhenIdle();
}

bool MessageLoop::IsType(Type type) const
{
    return type_ == type;
}

void MessageLoop::set_thread_name(const std::string &thread_name)
{
    DCHECK(thread_name_.empty()) << "Should not rename this thread!";
    thread_name_ = thread_name;
}

scoped_refptr<MessageLoopProxy> MessageLoop::message_loop_proxy()
{
    return message_loop_proxy_;
}

void MessageLoop::SetSpinWhileActive(const std::atomic<int64_t> *active_until, TimeDelta budget)
{
    DCHECK_EQ(this, current());
    pump_->SetSpinWhileActive(active_until, budget);
}

MessagePumpForIO *MessageLoop::pump_io() const
{
    // The constructor makes a MessagePumpForIO for TYPE_IO alone, and type_ is const, so this
    // check is what makes the static_cast valid.
    CHECK(type_ == TYPE_IO);
    return static_cast<MessagePumpForIO *>(pump_.get());
}

// A null time marks a task as immediate, and RunPendingWork sorts tasks by that. A delay of 5 ms
// gives now plus 5 ms; 0 or -3 ms gives the null time.
TimeTicks MessageLoop::CalculateDelayedRuntime(TimeDelta delay)
{
    if (delay > TimeDelta())
        return TimeTicks::Now() + delay;
    return TimeTicks();
}

void MessageLoop::AddToIncomingQueue(PendingTask *pending_task)
{
    scoped_refptr<MessagePump> pump;
    {
        AutoLock locked(incoming_queue_lock_);
        // Numbered under the same lock as the push, so the numbers follow the queue's order.
        pending_task->sequence_num = next_sequence_num_;
        // Wraps by design: the delayed order compares differences.
        next_sequence_num_ = static_cast<int>(static_cast<uint32_t>(next_sequence_num_) + 1u);

        // Recorded before the task is queued: the loop's thread cannot take it and record the
        // matching end first.
        TRACE_EVENT_FLOW_BEGIN0("task", "MessageLoop::PostTask", TaskTraceId(this, pending_task->sequence_num));

        bool was_empty = incoming_queue_.empty();
        incoming_queue_.push_back(std::move(*pending_task));
        // Empties the caller's copy whatever the move left in it, before the loop's thread can
        // take the task.
        pending_task->task.Reset();
        if (!was_empty)
            return; // A wake-up is already on its way.

        // The reference keeps the pump alive even if the task, once run,
        // destroys this loop before the wake-up call returns.
        pump = pump_;
    }
    // Outside the lock, so the woken thread does not run straight into a lock held here.
    pump->WakeUpForWork();
}

void MessageLoop::ReloadWorkQueue()
{
    if (!work_queue_.empty())
        return;
    AutoLock lock(incoming_queue_lock_);
    if (incoming_queue_.empty())
        return;
    // The swap takes a whole batch for one locking. It needs work_queue_ to be empty, or older
    // tasks would go back behind newer ones; it also leaves incoming_queue_ empty, so the next
    // post wakes the pump again.
    incoming_queue_.swap(work_queue_);
}

void MessageLoop::RunTask(const PendingTask &pending_task)
{
    TRACE_EVENT_FLOW_END0("task", "MessageLoop::PostTask", TaskTraceId(this, pending_task.sequence_num));
    TRACE_EVENT2("task", "MessageLoop::RunTask", "src_file", pending_task.posted_from.file_name(), "src_func",
                 pending_task.posted_from.function_name());

    DCHECK(nestable_tasks_allowed_);
    // While this is false, RunPendingWork and RunDueDelayedWork return at once, so a nested run
    // started by the task does not enter other tasks unless the flag is set again.
    nestable_tasks_allowed_ = false;

    // Kept on the stack so that a crash record shows where the task came from.
    const void *volatile program_counter = pending_task.posted_from.program_counter();
    (void)program_counter;

    tracked_objects::TrackedTime start_time = tracked_objects::ThreadData::Now();
    pending_task.task.Run();
    tracked_objects::ThreadData::TallyRunOnNamedThreadIfTracking(
        pending_task.birth_tally, pending_task.time_posted, pending_task.delayed_run_time, start_time,
        tracked_objects::ThreadData::Now());

    nestable_tasks_allowed_ = true;
}

bool MessageLoop::DeferOrRunPendingTask(PendingTask &pending_task)
{
    // A non-nestable task runs only at depth 1. In a nested run it is moved to the deferred queue
    // for RunIdleWork, and false tells the caller that nothing ran.
    if (pending_task.nestable || (run_loop_ && run_loop_->run_depth() == 1)) {
        RunTask(pending_task);
        return true;
    }
    deferred_non_nestable_work_queue_.push_back(std::move(pending_task));
    return false;
}

void MessageLoop::AddToDelayedWorkQueue(PendingTask &&pending_task)
{
    delayed_work_queue_.push(std::move(pending_task));
}

bool MessageLoop::DeletePendingTasks()
{
    bool did_work = !work_queue_.empty();
    while (!work_queue_.empty()) {
        PendingTask pending_task = std::move(work_queue_.front());
        work_queue_.pop_front();
        // Delayed tasks join the delayed queue first, so they are destroyed last, in the order
        // that queue keeps.
        if (!pending_task.delayed_run_time.is_null())
            AddToDelayedWorkQueue(std::move(pending_task));
        // Otherwise destroyed here, with whatever it bound.
    }
    did_work |= !deferred_non_nestable_work_queue_.empty();
    while (!deferred_non_nestable_work_queue_.empty())
        deferred_non_nestable_work_queue_.pop_front();
    did_work |= !delayed_work_queue_.empty();
    while (!delayed_work_queue_.empty())
        delayed_work_queue_.pop();
    return did_work;
}

bool MessageLoop::RunPendingWork()
{
    if (!nestable_tasks_allowed_)
        return false;

    for (;;) {
        ReloadWorkQueue();
        if (work_queue_.empty())
            break;

        // Goes on until one immediate task has run, then returns so that the pump can look at
        // delayed work and at a quit. Delayed and deferred tasks are only moved, and do not count
        // as work done.
        do {
            PendingTask pending_task = std::move(work_queue_.front());
            work_queue_.pop_front();
            if (!pending_task.delayed_run_time.is_null()) {
                // Both values are copied out now because the move below empties the task.
                int sequence_num = pending_task.sequence_num;
                TimeTicks run_time = pending_task.delayed_run_time;
                AddToDelayedWorkQueue(std::move(pending_task));
                // Only a task that became the earliest re-arms the pump.
                if (delayed_work_queue_.top().sequence_num == sequence_num)
                    pump_->WakeUpForDelayedWork(run_time);
            } else if (DeferOrRunPendingTask(pending_task)) {
                return true;
            }
        } while (!work_queue_.empty());
    }
    return false;
}

bool MessageLoop::RunDueDelayedWork(TimeTicks *next_delayed_work_time)
{
    if (!nestable_tasks_allowed_ || delayed_work_queue_.empty()) {
        // The null time tells the pump to set no timer, and clearing recent_time_ forces a fresh
        // clock reading next time.
        recent_time_ = *next_delayed_work_time = TimeTicks();
        return false;
    }

    // While behind schedule the clock is read only when the cached time is passed.
    TimeTicks next_run_time = delayed_work_queue_.top().delayed_run_time;
    // With a cached time of 100, tasks due at 90 and 95 run without a clock reading. One due at
    // 120 needs a reading; if that gives 110, the pump is told to wait for 120.
    if (next_run_time > recent_time_) {
        recent_time_ = TimeTicks::Now();
        if (next_run_time > recent_time_) {
            *next_delayed_work_time = next_run_time;
            return false;
        }
    }

    PendingTask pending_task = delayed_work_queue_.top();
    delayed_work_queue_.pop();

    if (!delayed_work_queue_.empty())
        *next_delayed_work_time = delayed_work_queue_.top().delayed_run_time;

    return DeferOrRunPendingTask(pending_task);
}

bool MessageLoop::RunIdleWork()
{
    // One deferred task runs per idle pass, and only in the outermost run, where nothing is nested
    // any more.
    if (run_loop_ && run_loop_->run_depth() == 1 && !deferred_non_nestable_work_queue_.empty()) {
        PendingTask pending_task = std::move(deferred_non_nestable_work_queue_.front());
        deferred_non_nestable_work_queue_.pop_front();
        RunTask(pending_task);
        return true;
    }

    // Reached only when this pass ran no deferred task, so the outermost run finishes those before
    // it obeys a quit.
    if (run_loop_ && run_loop_->quit_when_idle_received())
        pump_->Quit();

    return false;
}

MessageLoopForIO *MessageLoopForIO::current()
{
    MessageLoop *loop = MessageLoop::current();
    if (!loop || !loop->IsType(TYPE_IO))
        return nullptr;
    // A plain MessageLoop made with TYPE_IO passes the type test without being a MessageLoopForIO;
    // the dynamic cast turns that case into null.
    return dynamic_cast<MessageLoopForIO *>(loop);
}

bool MessageLoopForIO::AttachIOHandler(int fd, MessagePumpForIO::IOHandler *handler)
{
    return pump_io()->AttachIOHandler(fd, handler);
}

bool MessageLoopForIO::WaitForCompletion(int timeout_ms, MessagePumpForIO::IOHandler *filter)
{
    return pump_io()->WaitForCompletion(timeout_ms, filter);
}

} // namespace base
