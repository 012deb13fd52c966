/*
 * Runs real worker threads and checks how they start, name themselves, run posted tasks and stop.
 * Tasks report through pointers bound into them, so what they point to has to outlive the thread
 * or the wait for the task. The tests read results after a WaitableEvent was signalled or the
 * thread was joined, and that ordering stands in for a lock.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <vector>

#include "proxy/base/bind.h"
#include "proxy/base/location.h"
#include "proxy/base/message_loop.h"
#include "proxy/base/platform_thread.h"
#include "proxy/base/ref_counted.h"
#include "proxy/base/thread.h"
#include "proxy/base/waitable_event.h"

using base::Bind;
using base::MessageLoop;
using base::TimeDelta;

namespace
{

// Filled by Look on the worker and read by the test once done has been signalled.
struct Seen {
    base::PlatformThreadId thread_id = 0;
    std::string system_name;
    std::string loop_name;
    bool io_loop = false;
};

// Signal comes last: the waiting test may read seen as soon as it wakes, and seen and done live on
// its stack.
void Look(Seen *seen, base::WaitableEvent *done)
{
    seen->thread_id = base::PlatformThread::CurrentId();
    char name[32] = {0};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    seen->system_name = name;
    seen->loop_name = MessageLoop::current()->thread_name();
    seen->io_loop = base::MessageLoopForIO::current() != nullptr;
    done->Signal();
}

TEST(Thread, StartsWithItsLoopReadyAndRunsPostedTasksThere)
{
    // Linux keeps at most 15 characters of a thread name, so the 20 of "proxyipcclientthread" come
    // back cut while the 15 of "proxyworkthread" fit. The message loop keeps the full name.
    const struct {
        const char *name;
        MessageLoop::Type type;
        const char *system_name;
    } cases[] = {
        {"proxyworkthread", MessageLoop::TYPE_DEFAULT, "proxyworkthread"},
        {"proxyipcclientthread", MessageLoop::TYPE_IO, "proxyipcclientt"},
    };
    for (const auto &c : cases) {
        base::Thread thread(c.name);
        EXPECT_EQ(nullptr, thread.message_loop());
        EXPECT_EQ(nullptr, thread.message_loop_proxy().get());
        ASSERT_TRUE(thread.StartWithOptions(base::Thread::Options(c.type, 0)));
        ASSERT_NE(nullptr, thread.message_loop());
        EXPECT_TRUE(thread.IsRunning());
        EXPECT_TRUE(thread.message_loop()->IsType(c.type));

        Seen seen;
        base::WaitableEvent done(false, false);
        thread.message_loop()->PostTask(FROM_HERE, Bind(&Look, &seen, &done));
        done.Wait();
        EXPECT_EQ(thread.thread_id(), seen.thread_id);
        EXPECT_NE(base::PlatformThread::CurrentId(), seen.thread_id);
        EXPECT_EQ(c.system_name, seen.system_name);
        EXPECT_EQ(c.name, seen.loop_name);
        EXPECT_EQ(c.type == MessageLoop::TYPE_IO, seen.io_loop);

        // Taken before Stop because this reference outlives the loop. A post through it afterwards
        // is refused with false instead of reaching a deleted loop.
        base::scoped_refptr<base::MessageLoopProxy> runner = thread.message_loop_proxy();
        thread.Stop();
        EXPECT_EQ(nullptr, thread.message_loop());
        EXPECT_FALSE(thread.IsRunning());
        EXPECT_FALSE(runner->PostTask(FROM_HERE, Bind(&Look, &seen, &done))) << "the loop is gone";
    }
}

TEST(Thread, StopWithoutStartAndTwiceIsHarmlessAndRestartWorks)
{
    base::Thread never("never");
    never.Stop();
    never.StopSoon();

    base::Thread thread("twice");
    ASSERT_TRUE(thread.Start());
    thread.StopSoon();
    thread.StopSoon();
    thread.Stop();
    thread.Stop();

    ASSERT_TRUE(thread.Start());
    Seen seen;
    base::WaitableEvent done(false, false);
    thread.message_loop()->PostTask(FROM_HERE, Bind(&Look, &seen, &done));
    done.Wait();
    EXPECT_EQ(thread.thread_id(), seen.thread_id);
}

// Sets a flag when the last reference goes. The destructor is private, so only the reference
// counting can delete it.
class Witness : public base::RefCountedThreadSafe<Witness>
{
public:
    explicit Witness(bool *destroyed) : destroyed_(destroyed) {}

private:
    friend class base::RefCountedThreadSafe<Witness>;
    friend struct base::DefaultRefCountedThreadSafeTraits<Witness>;
    ~Witness() { *destroyed_ = true; }
    bool *destroyed_;
};

void Count(std::vector<int> *ran, int value)
{
    ran->push_back(value);
}

// The witness is not used in the body. The bound task holds the reference, so the flag shows when
// the task itself is destroyed.
void CountWithWitness(base::scoped_refptr<Witness>, std::vector<int> *ran, int value)
{
    ran->push_back(value);
}

void PostMore(std::vector<int> *ran)
{
    ran->push_back(2);
    MessageLoop::current()->PostTask(FROM_HERE, Bind(&Count, ran, 3));
}

// Holds the worker in its first task so that the test can fill the queue in a known order.
void Block(base::WaitableEvent *release)
{
    release->Wait();
}

TEST(Thread, StopRunsReadyTasksAndDestroysDelayedOnes)
{
    // Declared outside the inner scope because tasks use them until the thread is joined at its
    // end.
    std::vector<int> ran;
    bool destroyed = false;
    base::WaitableEvent release(false, false);
    {
        base::Thread thread("stopper");
        ASSERT_TRUE(thread.Start());
        // Everything below is queued before the quit task.
        thread.message_loop()->PostTask(FROM_HERE, Bind(&Block, &release));
        thread.message_loop()->PostTask(FROM_HERE, Bind(&Count, &ran, 1));
        thread.message_loop()->PostTask(FROM_HERE, Bind(&PostMore, &ran));
        thread.message_loop()->PostDelayedTask(
            FROM_HERE, Bind(&CountWithWitness, base::make_scoped_refptr(new Witness(&destroyed)), &ran, 99),
            TimeDelta::FromSeconds(60));
        // The quit is queued while the worker is still blocked. After the release, 1 and 2 run,
        // and PostMore queues 3 behind the quit; 3 still has to run, while the task due in 60
        // seconds is destroyed without adding 99.
        thread.StopSoon();
        release.Signal();
        // The destructor joins.
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3}), ran);
    EXPECT_TRUE(destroyed);
}

void QuitOwnLoop()
{
    MessageLoop::current()->Quit();
}

TEST(Thread, AThreadWhoseLoopQuitByItselfStopsCleanly)
{
    // Repeated because the timing varies: Stop may meet the loop before, during or after its own
    // quit.
    for (int i = 0; i < 20; ++i) {
        base::Thread thread("self-quit");
        ASSERT_TRUE(thread.Start());
        thread.message_loop()->PostTask(FROM_HERE, Bind(&QuitOwnLoop));
        // The loop may be gone or going while Stop posts its quit.
        thread.Stop();
    }
}

} // namespace
