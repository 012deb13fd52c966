/*
 * These tests cover state tied to a thread or to the life of the process: thread-local slots,
 * lazily made objects, singletons, exit callbacks and clocks. Thread behaviour is checked by
 * running a function on a fresh thread, joining it and then reading what it left in globals. Exit
 * behaviour is checked by putting an AtExitManager in an inner scope, so that leaving the scope
 * runs the callbacks in mid-test. Slots are a limited, process-wide resource, so the test that
 * uses them up affects whatever asks for one later.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "proxy/base/at_exit.h"
#include "proxy/base/bind.h"
#include "proxy/base/cpu.h"
#include "proxy/base/lazy_instance.h"
#include "proxy/base/platform_thread.h"
#include "proxy/base/singleton.h"
#include "proxy/base/thread_local.h"
#include "proxy/base/thread_local_storage.h"
#include "proxy/base/time.h"
#include "proxy/base/waitable_event.h"

using base::PlatformThread;

namespace
{

// Runs a function on a new thread and joins it.
template <typename F> void RunOnThread(F f)
{
    struct Runner : PlatformThread::Delegate {
        F *f;
        void ThreadMain() override { (*f)(); }
    } runner;
    // The runner points at this call's own copy of the function, which is valid only because the
    // join happens before the return. A failed ASSERT leaves just this helper, and the calling
    // test carries on.
    runner.f = &f;
    base::PlatformThreadHandle handle;
    ASSERT_TRUE(PlatformThread::Create(0, &runner, &handle));
    PlatformThread::Join(handle);
}

base::ThreadLocalStorage::StaticSlot g_slot_a = TLS_INITIALIZER;
base::ThreadLocalStorage::StaticSlot g_slot_b = TLS_INITIALIZER;
// The exiting thread writes this list from the slot destructors, and the test reads it only after
// joining, so it has no lock.
std::vector<std::string> g_destroyed;
int g_rearm_count = 0;

void DestroyA(void *value)
{
    // The entry records which destructor ran and with what value, so both the order and the
    // arguments can be checked afterwards.
    g_destroyed.push_back(std::string("a:") + static_cast<const char *>(value));
    // Setting another slot during destruction causes another pass.
    g_slot_b.Set(const_cast<char *>("late"));
}
void DestroyB(void *value)
{
    g_destroyed.push_back(std::string("b:") + static_cast<const char *>(value));
}

base::ThreadLocalStorage::StaticSlot g_rearm = TLS_INITIALIZER;
void Rearm(void *value)
{
    // Putting the value back means the slot is never empty after a pass, so only the limit on
    // passes can end the cleanup.
    ++g_rearm_count;
    g_rearm.Set(value);
}

TEST(ThreadLocalStorage, DestructorsRunAtThreadExit)
{
    ASSERT_TRUE(g_slot_a.Initialize(DestroyA));
    ASSERT_TRUE(g_slot_b.Initialize(DestroyB));
    ASSERT_TRUE(g_rearm.Initialize(Rearm));

    RunOnThread([] {
        // Set takes a plain void pointer, hence the cast. The literal itself is never written to.
        g_slot_a.Set(const_cast<char *>("first"));
        EXPECT_STREQ("first", static_cast<const char *>(g_slot_a.Get()));
        EXPECT_EQ(nullptr, g_slot_b.Get());
    });
    // The thread set only the first slot, so the second entry can come only from the Set inside
    // DestroyA. That value has to be noticed although it appeared after cleanup began.
    ASSERT_EQ(2u, g_destroyed.size());
    EXPECT_EQ("a:first", g_destroyed[0]);
    EXPECT_EQ("b:late", g_destroyed[1]);

    // A destructor that keeps setting its value stops after 64 passes.
    RunOnThread([] { g_rearm.Set(&g_rearm_count); });
    // Rearm runs once per pass, so the counter equals the number of passes, which has the same
    // limit as the number of slots.
    EXPECT_EQ(base::ThreadLocalStorage::kThreadLocalStorageSize, g_rearm_count);

    // Values are per thread.
    g_slot_a.Set(const_cast<char *>("main"));
    RunOnThread([] { EXPECT_EQ(nullptr, g_slot_a.Get()); });
    EXPECT_STREQ("main", static_cast<const char *>(g_slot_a.Get()));
    // Clearing the slot leaves this thread no value for DestroyA to receive later.
    g_slot_a.Set(nullptr);
}

// Kept last in this binary's slot numbering: it uses up the remaining slots.
TEST(ThreadLocalStorage, SixtyThirdSlotWorksAndTheSixtyFourthFails)
{
    // There are more entries than the 64 slots in total, so the loop is sure to reach the limit
    // however many slots were taken before it.
    static base::ThreadLocalStorage::StaticSlot slots[80];
    int usable = 0;
    int last_ok = -1;
    for (int i = 0; i < 80; ++i) {
        // An entry has to hold the initializer value before Initialize is called on it.
        slots[i] = TLS_INITIALIZER;
        if (slots[i].Initialize(nullptr)) {
            ++usable;
            last_ok = i;
        } else {
            EXPECT_FALSE(slots[i].initialized());
        }
    }
    ASSERT_GE(last_ok, 0);
    // The check uses the slot's number, not the array index, because the index depends on how many
    // slots other code already took. The assertion before it keeps the index from being -1.
    EXPECT_EQ(63, slots[last_ok].slot_) << "the last usable slot is number 63";
    slots[last_ok].Set(&usable);
    EXPECT_EQ(&usable, slots[last_ok].Get());
    // A brand new slot object fails as well, so the limit belongs to the process and not to the
    // array above.
    EXPECT_FALSE(base::ThreadLocalStorage::StaticSlot(TLS_INITIALIZER).Initialize(nullptr));
}

TEST(ThreadLocalPointer, IsPerThread)
{
    base::ThreadLocalPointer<int> pointer;
    int value = 3;
    pointer.Set(&value);
    RunOnThread([&] {
        EXPECT_EQ(nullptr, pointer.Get());
        // This local dies with the thread, and so does the thread's own pointer to it. The main
        // thread's pointer must still lead to value afterwards.
        int other = 4;
        pointer.Set(&other);
        EXPECT_EQ(&other, pointer.Get());
    });
    EXPECT_EQ(&value, pointer.Get());
}

struct SlowToMake {
    static std::atomic<int> constructed;
    SlowToMake()
    {
        // Counting first and then sleeping 20 milliseconds holds the constructor open, so the
        // other threads ask for the object while it is still being built.
        ++constructed;
        usleep(20 * 1000);
    }
    int value = 7;
};
std::atomic<int> SlowToMake::constructed{0};
base::LazyInstance<SlowToMake> g_lazy;

TEST(LazyInstance, CreatedOnceUnderContention)
{
    const int kThreads = 8;
    // Manual reset lets one Signal release all the askers, including those that reach Wait late.
    // Starting them together is what creates the contention.
    base::WaitableEvent go(true, false);
    // Each thread writes only its own element, and the vector never changes size, so no lock is
    // needed.
    std::vector<SlowToMake *> seen(kThreads, nullptr);
    struct Asker : PlatformThread::Delegate {
        base::WaitableEvent *go;
        SlowToMake **out;
        void ThreadMain() override
        {
            go->Wait();
            *out = g_lazy.Pointer();
        }
    };
    std::vector<Asker> askers(kThreads);
    std::vector<base::PlatformThreadHandle> handles(kThreads);
    for (int i = 0; i < kThreads; ++i) {
        askers[i].go = &go;
        askers[i].out = &seen[i];
        ASSERT_TRUE(PlatformThread::Create(0, &askers[i], &handles[i]));
    }
    go.Signal();
    for (base::PlatformThreadHandle handle : handles)
        PlatformThread::Join(handle);
    // One construction alone would not be enough: the loop below also checks that every thread was
    // handed that same object.
    EXPECT_EQ(1, SlowToMake::constructed.load());
    for (SlowToMake *p : seen) {
        EXPECT_EQ(g_lazy.Pointer(), p);
        EXPECT_EQ(7, p->value);
    }
}

std::vector<int> g_order;
void Push(void *value)
{
    // The callbacks carry small integers inside the pointer argument. Going through intptr_t keeps
    // the cast at pointer width before it is narrowed to int.
    g_order.push_back(static_cast<int>(reinterpret_cast<intptr_t>(value)));
}
void PushAndRegister(void *value)
{
    Push(value);
    // This registers a new callback while the list is being processed; 99 marks it in the recorded
    // order.
    base::AtExitManager::RegisterCallback(Push, reinterpret_cast<void *>(99));
}

TEST(AtExitManager, RunsLastInFirstOutEachOnce)
{
    g_order.clear();
    {
        // The manager's destructor runs the callbacks at the closing brace, so the order can be
        // checked right after the scope.
        base::AtExitManager manager;
        for (intptr_t i = 1; i <= 3; ++i)
            base::AtExitManager::RegisterCallback(Push, reinterpret_cast<void *>(i));
    }
    EXPECT_EQ(std::vector<int>({3, 2, 1}), g_order);

    g_order.clear();
    {
        base::AtExitManager manager;
        base::AtExitManager::RegisterCallback(Push, reinterpret_cast<void *>(1));
        base::AtExitManager::RegisterCallback(PushAndRegister, reinterpret_cast<void *>(2));
        base::AtExitManager::RegisterCallback(Push, reinterpret_cast<void *>(3));
        // Callback 3 runs first, then 2, which records itself and registers 99. That is now the
        // newest entry, so it runs before the older 1, giving 3, 2, 99, 1.
        base::AtExitManager::ProcessCallbacksNow();
        // A callback that registers another neither runs twice nor loses it.
        EXPECT_EQ(std::vector<int>({3, 2, 99, 1}), g_order);
        // The list is already empty, so a second call must add nothing and the count stays at
        // four.
        base::AtExitManager::ProcessCallbacksNow();
        EXPECT_EQ(4u, g_order.size());
    }
}

TEST(AtExitManager, LazyInstanceIsDestroyedAndMadeAgain)
{
    static base::LazyInstance<std::string> text;
    {
        base::AtExitManager manager;
        // The first Get creates the string while the manager is alive, so the string is destroyed
        // when this scope ends. Had it survived, the check below would still read "first".
        text.Get() = "first";
    }
    EXPECT_EQ("", text.Get()) << "destroyed at exit, made fresh afterwards";
}

// The integer only makes distinct types, so each number has its own counter and its own singleton.
template <int> struct Counted {
    static int alive;
    Counted() { ++alive; }
    ~Counted() { --alive; }
};
template <int N> int Counted<N>::alive = 0;

TEST(AtExitManager, SingletonDeletedUnlessLeaky)
{
    {
        base::AtExitManager manager;
        base::Singleton<Counted<1>>::get();
        // The traits argument is what exempts this instance from deletion. Both objects are alive
        // inside the scope, and only the first is gone after it.
        base::Singleton<Counted<2>, base::LeakySingletonTraits<Counted<2>>>::get();
        EXPECT_EQ(1, Counted<1>::alive);
        EXPECT_EQ(1, Counted<2>::alive);
    }
    EXPECT_EQ(0, Counted<1>::alive);
    EXPECT_EQ(1, Counted<2>::alive) << "a leaky singleton outlives the exit callbacks";
}

TEST(Clocks, TickAndWallClocks)
{
    base::TimeTicks first = base::TimeTicks::Now();
    EXPECT_FALSE(first.is_null());
    // Internal values count microseconds, so a remainder of 0 means the reading falls on a whole
    // millisecond.
    EXPECT_EQ(0, first.ToInternalValue() % 1000) << "millisecond resolution";
    // Three milliseconds is longer than the clock's step, so the next reading must be strictly
    // greater.
    usleep(3000);
    EXPECT_GT(base::TimeTicks::Now(), first);
    EXPECT_GE(base::TimeTicks::PreciseNow().ToInternalValue(), first.ToInternalValue());

    // 2000-01-01 is 12591158400 seconds after 1601-01-01.
    EXPECT_GT(base::Time::Now().ToInternalValue(), INT64_C(12591158400) * 1000000);

    // Conversion to whole milliseconds cuts toward zero, so -1.5 becomes -1 and not -2. The
    // floating-point version keeps the fraction.
    EXPECT_EQ(-1, base::TimeDelta::FromMicroseconds(-1500).InMilliseconds());
    EXPECT_DOUBLE_EQ(1.5, base::TimeDelta::FromMicroseconds(1500).InMillisecondsF());

    base::CPU cpu;
    EXPECT_FALSE(cpu.vendor_name().empty());
}

} // namespace
