/*
 * Real threads exercise thread creation and naming, events and the lock. Each test puts a thread's
 * input and results in its delegate object, starts the thread and reads the results after Join, so
 * plain fields need no lock of their own. Delegates and the objects they point to must outlive
 * their threads, which is why joins come before the end of a scope. The one detached thread
 * reports through an event instead.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "proxy/base/lock.h"
#include "proxy/base/platform_thread.h"
#include "proxy/base/time.h"
#include "proxy/base/waitable_event.h"

using base::PlatformThread;
using base::TimeDelta;
using base::TimeTicks;
using base::WaitableEvent;

namespace
{

// Records what the thread saw of itself.
class NamingDelegate : public PlatformThread::Delegate
{
public:
    // Only the pointer is stored, so the name has to stay valid until the thread has finished.
    explicit NamingDelegate(const char *name) : name_(name) {}

    void ThreadMain() override
    {
        // The id and both names describe the calling thread, so they have to be gathered here and
        // not by the test after the join.
        id_ = PlatformThread::CurrentId();
        PlatformThread::SetName(name_);
        got_name_ = PlatformThread::GetName();
        // Linux keeps at most 15 characters and a terminator for a thread name, so 64 bytes leave
        // ample room. The text is then copied to a member because this array ends with the thread.
        char system_name[64] = {0};
        pthread_getname_np(pthread_self(), system_name, sizeof(system_name));
        system_name_ = system_name;
    }

    const char *name_;
    base::PlatformThreadId id_ = 0;
    const char *got_name_ = nullptr;
    std::string system_name_;
};

TEST(PlatformThread, CreatesNamesAndJoins)
{
    // The system name holds 15 bytes: "proxyworkthread" fits exactly and "proxyipcclientthread"
    // loses its last five. In the last row 13 letters and a three-byte character make 16, so the
    // whole character is dropped and 13 bytes remain.
    const struct {
        const char *name;
        const char *system_name;
    } cases[] = {
        {"proxyworkthread", "proxyworkthread"},
        {"proxyipcclientthread", "proxyipcclientt"},
        {"short", "short"},
        // Cut before a character that would not fit whole.
        {"abcdefghijklm\xE4\xB8\xAD", "abcdefghijklm"},
    };
    for (const auto &c : cases) {
        NamingDelegate delegate(c.name);
        base::PlatformThreadHandle handle;
        // A failed Create leaves the test here, so Join is not reached with a handle that was
        // never filled in.
        ASSERT_TRUE(PlatformThread::Create(0, &delegate, &handle));
        PlatformThread::Join(handle);
        // Both sides are const char pointers, so this compares addresses: GetName must return the
        // very pointer given to SetName, uncut, even where the system name is shortened.
        EXPECT_EQ(c.name, delegate.got_name_) << "the slot keeps the caller's text";
        EXPECT_EQ(std::string(c.system_name), delegate.system_name_);
        EXPECT_LE(delegate.system_name_.size(), base::kMaxThreadNameLength);
        EXPECT_NE(PlatformThread::CurrentId(), delegate.id_);
    }
}

TEST(PlatformThread, HonoursAStackSizeAndRunsDetachedThreads)
{
    NamingDelegate sized("sized");
    base::PlatformThreadHandle handle;
    ASSERT_TRUE(PlatformThread::Create(256 * 1024, &sized, &handle));
    PlatformThread::Join(handle);
    EXPECT_EQ("sized", sized.system_name_);

    // Nobody joins a detached thread, so what it touches lives for the process.
    struct Signaller : PlatformThread::Delegate {
        // The first argument selects manual reset and the second the initial state, here
        // unsignalled.
        WaitableEvent done{true, false};
        void ThreadMain() override { done.Signal(); }
    };
    // The object is deliberately never deleted. The new thread may still be inside Signal when the
    // wait below returns, so an object on this stack could be gone too early.
    static Signaller *detached = new Signaller;
    // Passing null for the handle asks for a detached thread.
    ASSERT_TRUE(PlatformThread::Create(0, detached, nullptr));
    EXPECT_TRUE(detached->done.TimedWait(TimeDelta::FromSeconds(10)));
}

TEST(PlatformThread, UnnamedThreadHasNoName)
{
    // This runs on the test's own thread, which must not have been given a name by an earlier
    // test.
    EXPECT_EQ(nullptr, PlatformThread::GetName());
}

TEST(WaitableEvent, TimedWaitRoundsUpAndTimesOut)
{
    // Rounding up keeps a tiny but nonzero timeout from turning into a zero wait: 1 microsecond
    // becomes 1 millisecond, and only a true zero stays 0.
    EXPECT_EQ(2, TimeDelta::FromMicroseconds(1500).InMillisecondsRoundedUp());
    EXPECT_EQ(0, TimeDelta().InMillisecondsRoundedUp());
    EXPECT_EQ(1, TimeDelta::FromMicroseconds(1).InMillisecondsRoundedUp());

    WaitableEvent event(false, false);
    EXPECT_FALSE(event.TimedWait(TimeDelta())) << "a zero wait only tests the event";
    TimeTicks start = TimeTicks::Now();
    EXPECT_FALSE(event.TimedWait(TimeDelta::FromMilliseconds(30)));
    // The lower bound leaves one millisecond of slack. There is no upper bound, since a busy
    // machine may wake the thread late.
    EXPECT_GE((TimeTicks::Now() - start).InMilliseconds(), 29);

    // Nobody is waiting at this point, so the event has to remember the signal until the next wait
    // consumes it.
    event.Signal();
    EXPECT_TRUE(event.TimedWait(TimeDelta()));
    EXPECT_FALSE(event.IsSignaled()) << "auto-reset clears on a successful wait";
}

TEST(WaitableEvent, ManualResetWakesEveryWaiter)
{
    WaitableEvent event(true, false);
    std::atomic<int> woken{0};
    struct Waiter : PlatformThread::Delegate {
        WaitableEvent *event;
        std::atomic<int> *woken;
        void ThreadMain() override
        {
            event->Wait();
            ++*woken;
        }
    };
    // The vectors get their full size before any thread starts, because growing them later would
    // move elements the threads point to.
    std::vector<Waiter> waiters(4);
    std::vector<base::PlatformThreadHandle> handles(waiters.size());
    for (size_t i = 0; i < waiters.size(); ++i) {
        waiters[i].event = &event;
        waiters[i].woken = &woken;
        ASSERT_TRUE(PlatformThread::Create(0, &waiters[i], &handles[i]));
    }
    // Some waiters may not have reached Wait yet. They still get through, because a manual-reset
    // event stays signalled, whereas an auto-reset one would release a single waiter and leave the
    // joins hanging.
    event.Signal();
    for (base::PlatformThreadHandle handle : handles)
        PlatformThread::Join(handle);
    EXPECT_EQ(4, woken.load());
    EXPECT_TRUE(event.IsSignaled()) << "manual reset stays signalled";
    event.Reset();
    EXPECT_FALSE(event.IsSignaled());
}

TEST(WaitableEvent, SignalFromAnotherThreadEndsATimedWait)
{
    WaitableEvent event(false, false);
    struct Signaller : PlatformThread::Delegate {
        WaitableEvent *event;
        void ThreadMain() override
        {
            // The pause makes it likely that the main thread is already waiting. If it is not, the
            // signal is kept and the wait succeeds anyway.
            usleep(20 * 1000);
            event->Signal();
        }
    } signaller;
    signaller.event = &event;
    base::PlatformThreadHandle handle;
    ASSERT_TRUE(PlatformThread::Create(0, &signaller, &handle));
    EXPECT_TRUE(event.TimedWait(TimeDelta::FromSeconds(10)));
    // The join must come before the event and the delegate go out of scope, since the thread uses
    // both.
    PlatformThread::Join(handle);
}

TEST(Lock, SerialisesSeveralThreadsAndIsReentrant)
{
    base::Lock lock;
    int64_t counter = 0;
    struct Adder : PlatformThread::Delegate {
        base::Lock *lock;
        int64_t *counter;
        void ThreadMain() override
        {
            for (int i = 0; i < 20000; ++i) {
                // Both guards release at the end of each pass, the inner one first, so other
                // threads can enter only after the outer one is gone.
                base::AutoLock hold(*lock);
                // The holder may take it again.
                base::AutoLock again(*lock);
                // Reading, yielding and writing as separate steps invites lost updates: without
                // the lock, two threads could both read 5 and both write 6. Each thread yields 20
                // times while holding the lock, to give the others a chance to interfere.
                int64_t value = *counter;
                if (i % 1000 == 0)
                    PlatformThread::YieldCurrentThread();
                *counter = value + 1;
            }
        }
    };
    std::vector<Adder> adders(6);
    std::vector<base::PlatformThreadHandle> handles(adders.size());
    for (size_t i = 0; i < adders.size(); ++i) {
        adders[i].lock = &lock;
        adders[i].counter = &counter;
        ASSERT_TRUE(PlatformThread::Create(0, &adders[i], &handles[i]));
    }
    for (base::PlatformThreadHandle handle : handles)
        PlatformThread::Join(handle);
    EXPECT_EQ(6 * 20000, counter);

    // Success here shows that no finished thread left the lock held. The Release balances it.
    EXPECT_TRUE(lock.Try());
    lock.Release();
}

} // namespace
