/*
 * Exercises the message loop, its task runner and the two pumps beneath it. Tasks append to a
 * record or a counter that outlives the loop, and the test then compares order, count or thread. A
 * typical loop test posts its tasks, ends with a posted QuitCurrent and calls Run, while some let
 * the loop die with tasks still queued to see what destruction does. The pump tests leave the loop
 * out: they drive a pump through a delegate, or start reads and writes on a socket pair and
 * collect the completions by hand.
 */
#include <gtest/gtest.h>

#include <errno.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <limits>
#include <string>
#include <vector>

#include "proxy/base/bind.h"
#include "proxy/base/location.h"
#include "proxy/base/message_loop.h"
#include "proxy/base/message_loop_proxy.h"
#include "proxy/base/message_pump_default.h"
#include "proxy/base/message_pump_for_io.h"
#include "proxy/base/platform_thread.h"
#include "proxy/base/ref_counted.h"
#include "proxy/base/thread.h"
#include "proxy/base/waitable_event.h"
#include "proxy/base/weak_ptr.h"

using base::Bind;
using base::MessageLoop;
using base::TimeDelta;

namespace
{

typedef std::vector<std::string> Record;

void Append(Record *record, const char *text)
{
    record->push_back(text);
}

// Has to run as a task, since the loop to end is looked up as the current one of the calling
// thread.
void QuitCurrent()
{
    MessageLoop::current()->Quit();
}

// Tells when the closure holding it is destroyed.
class Witness : public base::RefCountedThreadSafe<Witness>
{
public:
    Witness(Record *record, const char *name) : record_(record), name_(name) {}

private:
    // The destructor is private so that only the reference counting can delete the object, and
    // these two need access to it.
    friend class base::RefCountedThreadSafe<Witness>;
    friend struct base::DefaultRefCountedThreadSafeTraits<Witness>;
    ~Witness() { record_->push_back(std::string("destroyed ") + name_); }

    // Written to during destruction, so the record has to outlive each closure that holds the
    // witness, and so the loop as well.
    Record *record_;
    const char *name_;
};

// The unnamed first parameter only keeps a reference inside the bound closure. When the closure is
// destroyed, run or not, the reference goes and the witness reports it.
void Touch(base::scoped_refptr<Witness>, Record *record, const char *text)
{
    record->push_back(text);
}

TEST(MessageLoop, RunsImmediateTasksInOrderAndDelayedTasksByTime)
{
    // Delays long enough that posting the immediate tasks on a busy machine (or
    // under a sanitizer) never outlasts the first of them.
    Record record;
    {
        MessageLoop loop;
        // Posted ahead of the shorter delays, so the posting order alone would give the wrong
        // record. The two tasks of 200 ms check that equal delays keep their posting order.
        loop.PostDelayedTask(FROM_HERE, Bind(&Append, &record, "late"), TimeDelta::FromMilliseconds(600));
        loop.PostDelayedTask(FROM_HERE, Bind(&Append, &record, "soon 1"), TimeDelta::FromMilliseconds(200));
        loop.PostDelayedTask(FROM_HERE, Bind(&Append, &record, "soon 2"), TimeDelta::FromMilliseconds(200));
        loop.PostTask(FROM_HERE, Bind(&Append, &record, "first"));
        // A delay of zero or less counts as immediate and keeps its place in the queue, between
        // "first" and "non-nestable".
        loop.PostDelayedTask(FROM_HERE, Bind(&Append, &record, "zero delay"), TimeDelta());
        loop.PostDelayedTask(FROM_HERE, Bind(&Append, &record, "negative delay"), TimeDelta::FromMilliseconds(-5));
        loop.PostNonNestableTask(FROM_HERE, Bind(&Append, &record, "non-nestable"));
        // Later than the last delayed task at 600 ms, so that one has run before the loop ends.
        loop.PostDelayedTask(FROM_HERE, Bind(&QuitCurrent), TimeDelta::FromMilliseconds(800));
        loop.Run();
    }
    EXPECT_EQ((Record{"first", "zero delay", "negative delay", "non-nestable", "soon 1", "soon 2", "late"}), record);
}

// A delay too large for the clock waits forever rather than wrapping into the past.
TEST(MessageLoop, AHugeDelayNeverComesDue)
{
    const base::TimeTicks now = base::TimeTicks::Now();
    const int64_t max = std::numeric_limits<int64_t>::max();
    const int64_t min = std::numeric_limits<int64_t>::min();
    // Time arithmetic stops at the ends of the 64-bit range. The present time plus the maximum
    // would overflow and gives the maximum instead.
    EXPECT_EQ(max, (now + TimeDelta::FromInternalValue(max)).ToInternalValue());
    // The first subtraction still fits and lands a little above the minimum. The second would pass
    // it and is held there.
    EXPECT_EQ(
        min, (now - TimeDelta::FromInternalValue(max) - TimeDelta::FromInternalValue(max)).ToInternalValue());
    EXPECT_EQ(min,
              (base::TimeTicks::FromInternalValue(-1) + TimeDelta::FromInternalValue(min)).ToInternalValue());
    base::TimeTicks moved = now;
    moved += TimeDelta::FromInternalValue(max);
    EXPECT_EQ(max, moved.ToInternalValue());

    for (MessageLoop::Type type : {MessageLoop::TYPE_DEFAULT, MessageLoop::TYPE_IO}) {
        Record record;
        {
            MessageLoop loop(type);
            loop.PostDelayedTask(FROM_HERE, Bind(&Append, &record, "huge delay"),
                                 TimeDelta::FromInternalValue(max));
            // The largest whole number of seconds that still fits as microseconds, 9223372036854.
            // The conversion therefore succeeds, and the overflow comes only when the current time
            // is added.
            loop.PostDelayedTask(FROM_HERE, Bind(&Append, &record, "huge seconds"),
                                 TimeDelta::FromSeconds(max / 1000000));
            loop.PostDelayedTask(FROM_HERE, Bind(&Append, &record, "due"), TimeDelta::FromMilliseconds(20));
            loop.PostDelayedTask(FROM_HERE, Bind(&QuitCurrent), TimeDelta::FromMilliseconds(40));
            loop.Run();
        }
        // A due time wrapped into the past would have put one of the huge delays into the record.
        // Both are still queued when the loop is destroyed.
        EXPECT_EQ((Record{"due"}), record) << "loop type " << type;
    }
}

void PostFromTask(Record *record)
{
    record->push_back("outer begins");
    MessageLoop::current()->PostTask(FROM_HERE, Bind(&Append, record, "posted inside"));
    record->push_back("outer ends");
}

TEST(MessageLoop, ATaskPostedWhileAnotherRunsRunsAfterIt)
{
    Record record;
    MessageLoop loop;
    loop.PostTask(FROM_HERE, Bind(&PostFromTask, &record));
    // This quit is queued before the task that PostFromTask adds, and "posted inside" is recorded
    // all the same, because quitting first runs what is ready.
    loop.PostTask(FROM_HERE, Bind(&QuitCurrent));
    loop.Run();
    EXPECT_EQ((Record{"outer begins", "outer ends", "posted inside"}), record);
}

// Posts after asking to quit, in the same task, to show that such work still runs before Run
// returns.
void QuitThenPost(Record *record)
{
    MessageLoop::current()->Quit();
    MessageLoop::current()->PostTask(FROM_HERE, Bind(&Append, record, "ready after quit"));
}

TEST(MessageLoop, QuitRunsWhatIsReadyAndTheLoopCanRunAgain)
{
    Record record;
    {
        MessageLoop loop;
        loop.PostTask(FROM_HERE, Bind(&QuitThenPost, &record));
        loop.PostTask(FROM_HERE, Bind(&Append, &record, "queued before"));
        // Not due for 30 seconds, so quitting must not wait for it or run it early. Its closure
        // lives until the loop is destroyed, which is why the witness reports last.
        loop.PostDelayedTask(FROM_HERE,
                             Bind(&Touch, base::make_scoped_refptr(new Witness(&record, "not due")), &record,
                                  "ran too early"),
                             TimeDelta::FromSeconds(30));
        loop.Run();
        record.push_back("returned");

        // Quit outside Run does nothing; a second run works.
        loop.Quit();
        loop.PostTask(FROM_HERE, Bind(&Append, &record, "second run"));
        loop.PostTask(FROM_HERE, Bind(&QuitCurrent));
        loop.Run();
        record.push_back("returned again");
    }
    EXPECT_EQ((Record{"queued before", "ready after quit", "returned", "second run", "returned again",
                      "destroyed not due"}),
              record);
}

// A witness whose destruction posts another task to the dying loop.
class Reposter : public base::RefCountedThreadSafe<Reposter>
{
public:
    // repost_limit is the number of further objects that may follow this one, one after another.
    Reposter(int *destroyed, int repost_limit) : destroyed_(destroyed), repost_limit_(repost_limit) {}

private:
    friend class base::RefCountedThreadSafe<Reposter>;
    friend struct base::DefaultRefCountedThreadSafeTraits<Reposter>;
    ~Reposter();

    int *destroyed_;
    int repost_limit_;
};

void NeverRun(base::scoped_refptr<Reposter>)
{
    ADD_FAILURE() << "a task ran during destruction";
}

// Creates the next object with a limit one lower and posts it to the current loop. The chain stops
// at a limit of zero or when the thread has no current loop any more.
Reposter::~Reposter()
{
    ++*destroyed_;
    if (repost_limit_ > 0 && MessageLoop::current())
        MessageLoop::current()->PostTask(
            FROM_HERE, Bind(&NeverRun, base::make_scoped_refptr(new Reposter(destroyed_, repost_limit_ - 1))));
}

TEST(MessageLoop, DestructionDestroysTasksThatTasksPostWithinABound)
{
    // With one repost, the queued object is destroyed and posts a second whose limit is 0, which
    // makes 2 destroyed. Five reposts make 6 in the same way. The long chain must be cut off
    // somewhere between 100 and 250.
    const struct {
        int reposts;
        int min_destroyed;
    } cases[] = {
        {1, 2},       // one follow-up task, destroyed too
        {5, 6},       // a short chain
        {100000, 100} // posts forever: the bound ends it
    };
    for (const auto &c : cases) {
        int destroyed = 0;
        {
            MessageLoop loop;
            loop.PostTask(FROM_HERE, Bind(&NeverRun, base::make_scoped_refptr(new Reposter(&destroyed, c.reposts))));
        }
        EXPECT_GE(destroyed, c.min_destroyed) << c.reposts;
        EXPECT_LE(destroyed, 250) << c.reposts;
    }
}

class Counter
{
public:
    Counter() : weak_factory_(this) {}
    void Increment() { ++count_; }
    base::WeakPtr<Counter> AsWeakPtr() { return weak_factory_.GetWeakPtr(); }
    int count_ = 0;

private:
    // Declared last and therefore destroyed first, so the weak pointers become invalid before the
    // other members go.
    base::WeakPtrFactory<Counter> weak_factory_;
};

void DeleteCounter(Counter *counter)
{
    delete counter;
}

TEST(MessageLoop, QueuedTasksForADestroyedObjectAreSkipped)
{
    MessageLoop loop;
    Counter kept;
    Counter *gone = new Counter;
    loop.PostTask(FROM_HERE, Bind(&Counter::Increment, kept.AsWeakPtr()));
    loop.PostTask(FROM_HERE, Bind(&DeleteCounter, gone));
    // The weak pointer is taken now, while the object is alive. The deletion queued before it runs
    // first, so this call finds the object gone and is skipped.
    loop.PostTask(FROM_HERE, Bind(&Counter::Increment, gone->AsWeakPtr()));
    loop.PostTask(FROM_HERE, Bind(&Counter::Increment, kept.AsWeakPtr()));
    loop.PostTask(FROM_HERE, Bind(&QuitCurrent));
    loop.Run();
    // Only the two increments of the kept counter ran, the second of them after the skipped task.
    EXPECT_EQ(2, kept.count_);
}

// Reports the thread its destructor ran on through an id owned by the test. An id still at 0 means
// that it was not deleted.
class DeletedOnThread
{
public:
    DeletedOnThread(base::PlatformThreadId *deleted_on) : deleted_on_(deleted_on) {}
    ~DeletedOnThread() { *deleted_on_ = base::PlatformThread::CurrentId(); }

private:
    base::PlatformThreadId *deleted_on_;
};

TEST(MessageLoop, DeleteSoonDeletesOnTheLoopEvenWhenItNeverRuns)
{
    base::PlatformThreadId deleted_on = 0;
    {
        MessageLoop loop;
        loop.DeleteSoon(FROM_HERE, new DeletedOnThread(&deleted_on));
        loop.PostTask(FROM_HERE, Bind(&QuitCurrent));
        loop.Run();
        EXPECT_EQ(base::PlatformThread::CurrentId(), deleted_on);
    }
    // Cleared so that the result of the first half cannot pass for that of the second.
    deleted_on = 0;
    {
        MessageLoop loop;
        loop.DeleteSoon(FROM_HERE, new DeletedOnThread(&deleted_on));
        // Destroyed without running: the object must not leak.
    }
    EXPECT_EQ(base::PlatformThread::CurrentId(), deleted_on);
}

TEST(MessageLoop, TaskRunnerFailsOnceTheLoopIsGone)
{
    Record record;
    base::scoped_refptr<base::MessageLoopProxy> runner;
    {
        MessageLoop loop;
        runner = loop.message_loop_proxy();
        EXPECT_TRUE(runner->RunsTasksOnCurrentThread());
        EXPECT_TRUE(runner->PostTask(FROM_HERE, Bind(&Append, &record, "through the runner")));
        EXPECT_TRUE(runner->PostNonNestableDelayedTask(FROM_HERE, Bind(&QuitCurrent), TimeDelta()));
        loop.Run();
    }
    EXPECT_EQ((Record{"through the runner"}), record);
    // A false result tells the poster that the task will not run. The runner itself stays valid,
    // as the test still holds a reference.
    EXPECT_FALSE(runner->PostTask(FROM_HERE, Bind(&Append, &record, "too late")));
    EXPECT_FALSE(runner->RunsTasksOnCurrentThread());
    EXPECT_EQ(1u, record.size());
}

// Deletes the holder and with it the last reference. The signal comes last because the waiting
// test owns the event and checks nothing else before going on.
void ReleaseRunner(base::scoped_refptr<base::MessageLoopProxy> *runner, base::WaitableEvent *done)
{
    EXPECT_FALSE((*runner)->RunsTasksOnCurrentThread());
    delete runner;
    done->Signal();
}

TEST(MessageLoop, ARunnerOutlivingItsLoopIsReleasedOnAnotherThread)
{
    base::Thread thread("releaser");
    ASSERT_TRUE(thread.Start());
    base::scoped_refptr<base::MessageLoopProxy> *held = nullptr;
    {
        MessageLoop loop;
        // Kept on the heap and passed as a plain pointer, so the closure takes no reference of its
        // own. The one in the holder is then really the last, and it is dropped on the other
        // thread.
        held = new base::scoped_refptr<base::MessageLoopProxy>(loop.message_loop_proxy());
    }
    // The other thread holds the last reference of a runner whose loop is gone.
    base::WaitableEvent released(false, false);
    thread.message_loop()->PostTask(FROM_HERE, Bind(&ReleaseRunner, held, &released));
    released.Wait();
    thread.Stop();
}

TEST(MessageLoop, PostsFromManyThreadsAllRunInEachPostersOrder)
{
    const int kThreads = 4;
    const int kPerThread = 2000;
    base::Thread target("target");
    ASSERT_TRUE(target.Start());

    struct Poster : base::PlatformThread::Delegate {
        MessageLoop *loop;
        int index;
        std::vector<int> *seen;
        static void Record(std::vector<int> *seen, int value) { seen->push_back(value); }
        void ThreadMain() override
        {
            // The value carries both poster and sequence: poster 3 at i = 5 posts 6005, and 6005 /
            // 2000 gives 3 again.
            for (int i = 0; i < kPerThread; ++i)
                loop->PostTask(FROM_HERE, Bind(&Poster::Record, seen, index * kPerThread + i));
        }
    };
    // Needs no lock: only the target thread appends to it, and the test reads it after that thread
    // has stopped.
    std::vector<int> seen;
    Poster posters[kThreads];
    base::PlatformThreadHandle handles[kThreads];
    for (int t = 0; t < kThreads; ++t) {
        posters[t].loop = target.message_loop();
        posters[t].index = t;
        posters[t].seen = &seen;
        ASSERT_TRUE(base::PlatformThread::Create(0, &posters[t], &handles[t]));
    }
    // The posters are joined first, so each post is in the queue before the target is told to
    // stop. The count below relies on Stop running what is queued.
    for (int t = 0; t < kThreads; ++t)
        base::PlatformThread::Join(handles[t]);
    target.Stop();

    ASSERT_EQ(static_cast<size_t>(kThreads * kPerThread), seen.size());
    std::vector<int> last(kThreads, -1);
    for (int value : seen) {
        int poster = value / kPerThread;
        // Tasks of different posters may mix freely, but the values of one poster must rise
        // strictly.
        EXPECT_LT(last[poster], value);
        last[poster] = value;
    }
}

// A delegate that counts what the pump asks of it.
class CountingDelegate : public base::MessagePump::Delegate
{
public:
    explicit CountingDelegate(base::MessagePump *pump) : pump_(pump) {}
    bool RunPendingWork() override
    {
        ++pending_calls;
        return false;
    }
    // Returns true after running due work. In next it leaves the time of the following delayed
    // work, or a null time when there is none.
    bool RunDueDelayedWork(base::TimeTicks *next) override
    {
        ++delayed_calls;
        if (!delayed_time.is_null() && delayed_time <= base::TimeTicks::Now()) {
            delayed_time = base::TimeTicks();
            ++delayed_runs;
            *next = base::TimeTicks();
            return true;
        }
        *next = delayed_time;
        return false;
    }
    bool RunIdleWork() override
    {
        // Ends the pump only after a delayed run, so Run returning at all shows that the delayed
        // work was found.
        if (delayed_runs > 0)
            pump_->Quit();
        return false;
    }

    base::MessagePump *pump_;
    base::TimeTicks delayed_time;
    int pending_calls = 0;
    int delayed_calls = 0;
    int delayed_runs = 0;
};

TEST(MessagePumpDefault, ADelayedTimeInThePastRunsWithoutWaiting)
{
    base::scoped_refptr<base::MessagePumpDefault> pump(new base::MessagePumpDefault);
    CountingDelegate delegate(pump.get());
    delegate.delayed_time = base::TimeTicks::Now() - TimeDelta::FromMilliseconds(50);
    pump->WakeUpForDelayedWork(delegate.delayed_time);
    base::TimeTicks start = base::TimeTicks::Now();
    pump->Run(&delegate);
    EXPECT_EQ(1, delegate.delayed_runs);
    // A generous limit that only tells an immediate run from a pump that waits.
    EXPECT_LT(base::TimeTicks::Now() - start, TimeDelta::FromSeconds(5));

    // Runnable again, and a future time is waited for.
    delegate.delayed_runs = 0;
    delegate.delayed_time = base::TimeTicks::Now() + TimeDelta::FromMilliseconds(30);
    pump->Run(&delegate);
    EXPECT_EQ(1, delegate.delayed_runs);
    // start was taken before the first run, and the new time lies 30 ms ahead of a later moment,
    // so 20 ms leaves some slack.
    EXPECT_GE(base::TimeTicks::Now() - start, TimeDelta::FromMilliseconds(20));
}

// Records completions.
class RecordingHandler : public base::MessagePumpForIO::IOHandler
{
public:
    struct Completion {
        base::MessagePumpForIO::IOContext *context;
        uint32_t bytes;
        uint32_t error;
    };
    void OnCompletion(base::MessagePumpForIO::IOContext *context, uint32_t bytes, uint32_t error) override
    {
        completions.push_back({context, bytes, error});
    }
    // Filled only from within WaitForCompletion in these tests, on the same thread, so it needs no
    // lock.
    std::vector<Completion> completions;
};

class SocketPair
{
public:
    SocketPair()
    {
        // EXPECT instead of ASSERT, because ASSERT contains a return that a constructor does not
        // allow. The ends are non-blocking, so a read with nothing there fails at once instead of
        // hanging the test.
        EXPECT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds));
    }
    // Closes both numbers without a check, so a test that closes one end itself has to put another
    // open descriptor in its place.
    ~SocketPair()
    {
        close(fds[0]);
        close(fds[1]);
    }
    int fds[2];
};

TEST(MessagePumpForIO, WakeUpsOfAPumpNotAsleepWriteNothing)
{
    // The pump finds posted work at its next pass; only a sleeping one is woken.
    base::scoped_refptr<base::MessagePumpForIO> pump(new base::MessagePumpForIO);
    for (int i = 0; i < 5; ++i)
        pump->WakeUpForWork();
    // With a timeout of zero this only looks. A wake-up that had been written would be there to
    // handle, and the result would be true.
    EXPECT_FALSE(pump->WaitForCompletion(0, nullptr));
}

// Posted to the loop's thread, as it works on the current loop. The pointer is kept in use after
// this call, so its target must outlive the running loop.
void SetSpin(const std::atomic<int64_t> *active_until)
{
    MessageLoop::current()->SetSpinWhileActive(active_until, TimeDelta::FromMicroseconds(200));
}

void SignalEvent(base::WaitableEvent *event)
{
    event->Signal();
}

// The spin decisions alone, on a pump that never runs.
class SpinningPump : public base::MessagePump
{
public:
    // The overrides are empty because only the two decision functions are called, which the using
    // lines make public for the test.
    void Run(Delegate *) override {}
    void Quit() override {}
    void WakeUpForWork() override {}
    void WakeUpForDelayedWork(const base::TimeTicks &) override {}
    using base::MessagePump::KeepSpinning;
    using base::MessagePump::SpinDeadline;

private:
    ~SpinningPump() override {}
};

TEST(MessagePump, ASpinThatLosesItsCpuPausesSpinning)
{
    // On a machine whose CPUs are all taken, a spinner is put off its CPU and
    // has used up its share when its work comes: it sleeps for a while instead.
    base::scoped_refptr<SpinningPump> pump(new SpinningPump);
    // Activity is declared for the next 60 seconds, counted in microseconds on the spin clock, so
    // it does not run out during the test.
    std::atomic<int64_t> active_until(base::MessagePump::SpinClock() + 60 * 1000000LL);
    pump->SetSpinWhileActive(&active_until, TimeDelta::FromMicroseconds(200));

    // Zero means do not spin. Otherwise this is the clock value at which the spin ends, 200
    // microseconds after it began.
    int64_t deadline = pump->SpinDeadline();
    ASSERT_NE(0, deadline);
    int64_t now = deadline - 200;
    // The clock values are made up rather than measured, so a busy machine cannot disturb them:
    // six looks, at 30, 60 and so on up to 180 microseconds after the start.
    for (int64_t look = now + 30; look < deadline; look += 30)
        EXPECT_TRUE(pump->KeepSpinning(look, deadline)) << "looks close together: still on its CPU";
    EXPECT_FALSE(pump->KeepSpinning(deadline, deadline)) << "the deadline ends a spin";
    EXPECT_NE(0, pump->SpinDeadline()) << "an ended spin does not pause the next";

    deadline = pump->SpinDeadline();
    now = deadline - 200;
    // This look is past the deadline too, but the case above showed that reaching the deadline
    // alone causes no pause. The gap since the previous look makes the difference.
    EXPECT_FALSE(pump->KeepSpinning(now + 1000, deadline)) << "a millisecond between looks: off its CPU";
    EXPECT_EQ(0, pump->SpinDeadline()) << "the next waits sleep";
    // Real time has to pass here, and the pause must be over within these 30 ms.
    base::PlatformThread::Sleep(TimeDelta::FromMilliseconds(30));
    EXPECT_NE(0, pump->SpinDeadline()) << "spinning comes back after the pause";
}

TEST(MessageLoop, EveryPostWakesALoopThatSleepsOrSpins)
{
    // Posts land while the loop runs, spins, goes to sleep or sleeps: none
    // may be left waiting for a later post.
    struct Case {
        MessageLoop::Type type;
        bool spin;
    } cases[] = {{MessageLoop::TYPE_DEFAULT, false},
                 {MessageLoop::TYPE_DEFAULT, true},
                 {MessageLoop::TYPE_IO, false},
                 {MessageLoop::TYPE_IO, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type == MessageLoop::TYPE_IO ? "io" : "default") + (c.spin ? " spin" : ""));
        base::Thread thread("wakes");
        ASSERT_TRUE(thread.StartWithOptions(base::Thread::Options(c.type, 0)));
        std::atomic<int64_t> active_until(base::MessagePump::SpinClock() + 60 * 1000000LL);
        if (c.spin)
            thread.message_loop()->PostTask(FROM_HERE, Bind(&SetSpin, &active_until));
        base::WaitableEvent ran(false, false);
        // Chosen around the 200 microsecond spin: the first three posts tend to meet a loop still
        // busy or spinning, 250 one just going to sleep, and 1000 one asleep.
        const int kPauseMicroseconds[] = {0, 50, 150, 250, 1000};
        for (int i = 0; i < 300; ++i) {
            thread.message_loop()->PostTask(FROM_HERE, Bind(&SignalEvent, &ran));
            // The wait has to use up the signal, as nothing resets the event between rounds. The
            // limit turns a lost wake-up into a failure instead of a hang.
            ASSERT_TRUE(ran.TimedWait(TimeDelta::FromSeconds(10))) << "post " << i << " never ran";
            usleep(kPauseMicroseconds[i % 5]);
        }
        // Stopped explicitly because the event and the activity time were declared after the
        // thread and are destroyed before it, while its tasks still use them.
        thread.Stop();
    }
}

TEST(MessagePumpForIO, AFilterSetsOtherCompletionsAsideForLater)
{
    base::scoped_refptr<base::MessagePumpForIO> pump(new base::MessagePumpForIO);
    SocketPair a, b;
    RecordingHandler first, second;
    ASSERT_TRUE(pump->AttachIOHandler(a.fds[0], &first));
    ASSERT_TRUE(pump->AttachIOHandler(b.fds[0], &second));
    base::MessagePumpForIO::IOContext first_context, second_context;
    // The handler in the context decides who is told of the completion and is what the filter is
    // compared with.
    first_context.handler = &first;
    second_context.handler = &second;
    char first_buffer[16], second_buffer[16];
    ASSERT_TRUE(pump->StartRead(a.fds[0], &first_context, first_buffer, sizeof(first_buffer)));
    ASSERT_TRUE(pump->StartRead(b.fds[0], &second_context, second_buffer, sizeof(second_buffer)));
    EXPECT_FALSE(pump->StartRead(b.fds[0], &second_context, second_buffer, sizeof(second_buffer)))
        << "one read at a time";

    // The data for the second handler is sent first, so its completion can be ready while the pump
    // is asked only for the first.
    ASSERT_EQ(3, send(b.fds[1], "two", 3, MSG_NOSIGNAL));
    ASSERT_EQ(3, send(a.fds[1], "one", 3, MSG_NOSIGNAL));

    // Only the first handler's completion is delivered while filtering.
    while (first.completions.empty())
        ASSERT_TRUE(pump->WaitForCompletion(1000, &first));
    EXPECT_TRUE(second.completions.empty());
    ASSERT_EQ(1u, first.completions.size());
    EXPECT_EQ(3u, first.completions[0].bytes);
    EXPECT_EQ(std::string("one"), std::string(first_buffer, 3));

    // Without a filter the saved one comes first.
    ASSERT_TRUE(pump->WaitForCompletion(0, nullptr));
    // A timeout of zero was enough, because the completion had already been set aside and nothing
    // new had to arrive.
    ASSERT_EQ(1u, second.completions.size());
    EXPECT_EQ(&second_context, second.completions[0].context);
    EXPECT_EQ(std::string("two"), std::string(second_buffer, 3));
    pump->DetachIOHandler(a.fds[0]);
    pump->DetachIOHandler(b.fds[0]);
}

TEST(MessagePumpForIO, DetachCancelsAndAnAbandonedContextIsFreed)
{
    base::scoped_refptr<base::MessagePumpForIO> pump(new base::MessagePumpForIO);
    SocketPair pair;
    RecordingHandler handler;
    ASSERT_TRUE(pump->AttachIOHandler(pair.fds[0], &handler));
    char buffer[8];

    // The user went away: the pump frees the context, nobody is called.
    base::MessagePumpForIO::IOContext *abandoned = new base::MessagePumpForIO::IOContext;
    abandoned->handler = &handler;
    ASSERT_TRUE(pump->StartRead(pair.fds[0], abandoned, buffer, sizeof(buffer)));
    // Clearing the handler while the read is pending marks the context as abandoned. The data sent
    // next still completes the read, but without a call.
    abandoned->handler = nullptr;
    ASSERT_EQ(1, send(pair.fds[1], "x", 1, MSG_NOSIGNAL));
    ASSERT_TRUE(pump->WaitForCompletion(1000, nullptr));
    EXPECT_TRUE(handler.completions.empty());

    base::MessagePumpForIO::IOContext context;
    EXPECT_FALSE(pump->StartRead(pair.fds[0], &context, buffer, sizeof(buffer))) << "no handler";
    context.handler = &handler;
    ASSERT_TRUE(pump->StartRead(pair.fds[0], &context, buffer, sizeof(buffer)));
    pump->DetachIOHandler(pair.fds[0]);
    // A cancelled read still reports to its handler, with zero bytes and ECANCELED. The context
    // therefore has to stay alive until that completion has been delivered.
    ASSERT_TRUE(pump->WaitForCompletion(0, &handler));
    ASSERT_EQ(1u, handler.completions.size());
    EXPECT_EQ(0u, handler.completions[0].bytes);
    EXPECT_EQ(static_cast<uint32_t>(ECANCELED), handler.completions[0].error);
    EXPECT_FALSE(pump->StartRead(pair.fds[0], &context, buffer, sizeof(buffer))) << "no longer attached";
}

TEST(MessagePumpForIO, AWriteCompletesOnlyWhenEveryByteIsOut)
{
    base::scoped_refptr<base::MessagePumpForIO> pump(new base::MessagePumpForIO);
    SocketPair pair;
    RecordingHandler handler;
    ASSERT_TRUE(pump->AttachIOHandler(pair.fds[0], &handler));
    // 4 MiB is far more than a socket normally buffers, so the write cannot finish in one go and
    // the pump has to carry on as the reader makes room.
    std::string data(4 * 1024 * 1024, 'z');
    base::MessagePumpForIO::IOContext context;
    context.handler = &handler;
    ASSERT_TRUE(pump->StartWrite(pair.fds[0], &context, data.data(), data.size()));

    size_t received = 0;
    char chunk[65536];
    // Reader and writer share this thread, so neither step may block: the read takes what is
    // there, and the pump then looks once without waiting. Its result is ignored, since there is
    // often nothing to deliver yet.
    while (handler.completions.empty()) {
        ssize_t n = read(pair.fds[1], chunk, sizeof(chunk));
        if (n > 0)
            received += static_cast<size_t>(n);
        pump->WaitForCompletion(0, nullptr);
    }
    ASSERT_EQ(1u, handler.completions.size());
    EXPECT_EQ(data.size(), handler.completions[0].bytes);
    EXPECT_EQ(0u, handler.completions[0].error);
    // The completion says that the bytes have left the writer, not that they were read. This
    // collects what is still buffered, and the read that finds nothing ends the loop.
    for (ssize_t n; (n = read(pair.fds[1], chunk, sizeof(chunk))) > 0;)
        received += static_cast<size_t>(n);
    EXPECT_EQ(data.size(), received);

    // A peer that went away fails the write instead of raising SIGPIPE.
    close(pair.fds[1]);
    // Fills the slot with a fresh, unconnected socket, so the destructor closes a descriptor that
    // belongs to the pair and not a number closed already.
    pair.fds[1] = socket(AF_UNIX, SOCK_STREAM, 0);
    handler.completions.clear();
    ASSERT_TRUE(pump->StartWrite(pair.fds[0], &context, data.data(), 16));
    while (handler.completions.empty())
        ASSERT_TRUE(pump->WaitForCompletion(1000, nullptr));
    EXPECT_EQ(0u, handler.completions[0].bytes);
    // The failure arrives as an ordinary completion with no bytes and the errno value, not as a
    // false result from StartWrite.
    EXPECT_EQ(static_cast<uint32_t>(EPIPE), handler.completions[0].error);
    pump->DetachIOHandler(pair.fds[0]);
}

} // namespace
