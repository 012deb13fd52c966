/*
 * Task tracking, trace categories, process hashing and module inspection are checked against
 * process-wide state, so the order of the tests matters. Tracking starts off and is switched on by
 * the first suitable thread name, after which it stays on for later tests. The category test fills
 * the whole category table and expects to register the first name in it. Work that depends on a
 * thread's own record runs on fresh threads, which are joined before the results are used.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <string>

#include "proxy/base/bind.h"
#include "proxy/base/debug/profiler.h"
#include "proxy/base/debug/trace_event.h"
#include "proxy/base/elf_image.h"
#include "proxy/base/os_info.h"
#include "proxy/base/platform_thread.h"
#include "proxy/base/process_util.h"
#include "proxy/base/tracked_objects.h"

using base::debug::TraceLog;
using tracked_objects::ThreadData;

namespace
{

// Runs a function on a new thread and joins it.
template <typename F> void RunOnThread(F f)
{
    struct Runner : base::PlatformThread::Delegate {
        F *f;
        void ThreadMain() override { (*f)(); }
    } runner;
    // The function lives in this call's parameter, so the join below must finish before the helper
    // returns. The new thread starts without a name, and tests that need one set it themselves.
    runner.f = &f;
    base::PlatformThreadHandle handle;
    ASSERT_TRUE(base::PlatformThread::Create(0, &runner, &handle));
    base::PlatformThread::Join(handle);
}

// Must run before any thread of this binary is named.
TEST(TrackedObjects, SwitchedOnByNamingAThreadButNotBrokerEvent)
{
    // This one name is an exception and leaves tracking off. While it is off, no birth is recorded
    // and the tracking clock gives a null time, as the next checks show.
    RunOnThread([] { base::PlatformThread::SetName("BrokerEvent"); });
    EXPECT_EQ(ThreadData::UNINITIALIZED, ThreadData::status());
    EXPECT_EQ(nullptr, ThreadData::TallyABirthIfActive(FROM_HERE));
    EXPECT_TRUE(ThreadData::Now().is_null());

    RunOnThread([] {
        base::PlatformThread::SetName("proxyworkthread");
        ThreadData *data = ThreadData::Get();
        // A failed ASSERT inside the lambda ends only the lambda, which is enough to keep data
        // from being used when null.
        ASSERT_NE(nullptr, data);
        EXPECT_EQ("proxyworkthread", data->thread_name());
        // A thread with a name of its own has worker number 0, unlike the numbered records given
        // to unnamed threads.
        EXPECT_EQ(0, data->worker_thread_number());
    });
    // The thread that switched tracking on has already ended, so the status belongs to the process
    // and not to that thread.
    EXPECT_EQ(ThreadData::PROFILING_ACTIVE, ThreadData::status());
}

TEST(TrackedObjects, CountsBirthsAndRecordsRunTimes)
{
    // Tracking is switched on for the process once a thread is named (also when run alone).
    RunOnThread([] { base::PlatformThread::SetName("proxyworkthread"); });
    RunOnThread([] {
        ThreadData *data = ThreadData::Get();
        ASSERT_NE(nullptr, data);
        // Finding the prefix at position 0 means the name starts with it. The number after it
        // depends on earlier threads, so it is not checked.
        EXPECT_EQ(0u, data->thread_name().find("WorkerThread-")) << "an unnamed thread gets a worker record";

        tracked_objects::Location location("Proxy::StartIPC", "proxy", 7, nullptr);
        tracked_objects::BirthRecord *birth = ThreadData::TallyABirthIfActive(location);
        ASSERT_NE(nullptr, birth);
        // A second birth at the same location on the same thread reuses the record and raises its
        // count to 2.
        EXPECT_EQ(birth, ThreadData::TallyABirthIfActive(location));
        EXPECT_EQ(2, birth->birth_count());

        // Times are built from microseconds, so each factor of 1000 turns a millisecond figure
        // into one: posted at 1000 ms, due at 1500, started at 1600 and ended at 1625. Fixed
        // values make the sums below exact.
        base::TimeTicks posted = base::TimeTicks::FromInternalValue(INT64_C(1000) * 1000);
        base::TimeTicks delayed = base::TimeTicks::FromInternalValue(INT64_C(1500) * 1000);
        tracked_objects::TrackedTime start(base::TimeTicks::FromInternalValue(INT64_C(1600) * 1000));
        tracked_objects::TrackedTime end(base::TimeTicks::FromInternalValue(INT64_C(1625) * 1000));

        // Queue time counts from the delayed run time when there is one.
        ThreadData::TallyRunOnNamedThreadIfTracking(birth, posted, delayed, start, end);
        // The record is looked up by its birth and exists once a run has been tallied. The pointer
        // stays in use below, so later tallies show through it.
        const tracked_objects::DeathRecord *death = data->FindDeathRecord(birth);
        ASSERT_NE(nullptr, death);
        EXPECT_EQ(1, death->count());
        // Queue time is 1600 - 1500 = 100 and run time is 1625 - 1600 = 25.
        EXPECT_EQ(100, death->queue_duration_sum());
        EXPECT_EQ(25, death->run_duration_sum());

        // Without a delayed time the queue time counts from posting: 1600 - 1000 = 600. The sum
        // becomes 100 + 600 = 700 and the maximum 600.
        ThreadData::TallyRunOnNamedThreadIfTracking(birth, posted, base::TimeTicks(), start, end);
        EXPECT_EQ(2, death->count());
        EXPECT_EQ(700, death->queue_duration_sum());
        EXPECT_EQ(600, death->queue_duration_max());

        // A run without a start time records 0 and 0.
        ThreadData::TallyRunOnNamedThreadIfTracking(birth, posted, base::TimeTicks(),
                                                    tracked_objects::TrackedTime(), end);
        // The run is still counted, but both sums stay where the second run left them, at 700 and
        // at 25 + 25 = 50.
        EXPECT_EQ(3, death->count());
        EXPECT_EQ(700, death->queue_duration_sum());
        EXPECT_EQ(50, death->run_duration_sum());
    });
}

TEST(TrackedObjects, DeathCountSaturates)
{
    // The record starts with its count already at the limit. One more death must leave it there
    // instead of wrapping to a negative number, while the durations are still recorded.
    tracked_objects::DeathRecord death(INT_MAX);
    death.RecordDeath(1, 2, 0);
    EXPECT_EQ(INT_MAX, death.count());
    EXPECT_EQ(2, death.run_duration_max());
}

TEST(Tracing, CategoriesAreRegisteredOnceAndStayDisabled)
{
    // Each category is one byte in a contiguous array, so pointer distance equals index distance:
    // the metadata entry is at 2 and the first new name at 3. This holds only if no other category
    // was registered earlier in the process.
    const unsigned char *metadata = TraceLog::GetCategoryEnabled("__metadata");
    const unsigned char *first = TraceLog::GetCategoryEnabled("task");
    EXPECT_EQ(metadata + 1, first) << "the first registered category gets index 3";
    // Asking again for a known name returns the same byte and does not use up another entry.
    EXPECT_EQ(first, TraceLog::GetCategoryEnabled("task"));
    EXPECT_EQ(0, *first);
    EXPECT_STREQ("task", TraceLog::GetCategoryName(first));

    // Indices 3 to 99 hold 97 names; later new names share the "exhausted" entry.
    const unsigned char *exhausted = metadata - 1;
    // "task" already holds index 3, so these 96 names fill indices 4 to 99 and i is the distance
    // from the first entry.
    for (int i = 1; i < 97; ++i) {
        std::string name = "category" + std::to_string(i);
        const unsigned char *byte = TraceLog::GetCategoryEnabled(name.c_str());
        EXPECT_EQ(first + i, byte) << name;
    }
    EXPECT_EQ(exhausted, TraceLog::GetCategoryEnabled("one too many"));
    EXPECT_EQ(exhausted, TraceLog::GetCategoryEnabled("another"));
    // A full table refuses only new names; a name registered earlier is still found at its own
    // entry.
    EXPECT_EQ(first + 5, TraceLog::GetCategoryEnabled("category5"));
}

TEST(Tracing, TracePointsAddNothingWhileDisabled)
{
    // The body is repeated so that each trace point is passed more than once. Begin and end events
    // are paired, and 42 is the id that ties the two flow events together.
    for (int i = 0; i < 3; ++i) {
        TRACE_EVENT0("task", "MessageLoop::RunTask");
        TRACE_EVENT2("task", "MessageLoop::PostTask", "src_file", "proxy", "src_func", "Proxy::StartIPC");
        TRACE_EVENT_FLOW_BEGIN0("ipc", "IPC", 42);
        TRACE_EVENT_FLOW_END0("ipc", "IPC", 42);
        TRACE_EVENT_BEGIN0("base", "MessagePumpForUI::ProcessNextWindowsMessage");
        TRACE_EVENT_END0("base", "MessagePumpForUI::ProcessNextWindowsMessage");
    }
    ASSERT_NE(nullptr, TraceLog::GetInstance());
    // The log object exists even though tracing is off, so the count comes from a real log that
    // received nothing.
    EXPECT_EQ(0u, TraceLog::GetInstance()->GetEventCount());
    EXPECT_FALSE(TraceLog::GetInstance()->IsEnabled());
}

TEST(Tracing, ProcessIdAndItsHash)
{
    // Fixed results catch a change in the hash that the comparison at the end of this test would
    // miss, since that one uses the same function on both sides. The -1 row covers a negative id.
    const struct {
        int pid;
        uint64_t hash;
    } cases[] = {
        {1, 0xaf63bc4c8601b62cull},
        {-1, 0x509c41b379fe466eull},
        {12345, 0xaf53b44c85e67894ull},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.hash, TraceLog::HashProcessId(c.pid)) << c.pid;
    TraceLog *log = TraceLog::GetInstance();
    EXPECT_EQ(getpid(), log->process_id());
    EXPECT_EQ(TraceLog::HashProcessId(getpid()), log->process_id_hash());
}

// Never called: its address serves as a point known to lie inside this binary's code.
void AddressInThisBinary() {}

TEST(SystemHelpers, ModuleSectionsAndSystemDescription)
{
    const void *address = reinterpret_cast<const void *>(&AddressInThisBinary);
    base::ModuleHandle module = base::GetModuleFromAddress(address);
    ASSERT_NE(nullptr, module);
    std::string path;
    ASSERT_TRUE(base::GetModulePathFromAddress(address, &path));
    // The path must be absolute, so it does not depend on the working directory.
    EXPECT_EQ('/', path[0]);

    base::ElfImage image(module);
    EXPECT_TRUE(image.VerifyMagic());
    const base::ElfImage::Section *text = image.GetSectionByName(".TEXT");
    ASSERT_NE(nullptr, text) << "names compare ignoring case";
    // The lookup ignores case, but the section keeps the name as it is stored in the file.
    EXPECT_EQ(".text", text->name);
    EXPECT_GT(text->size, 0u);
    // A null name and a name that no section has both give null, so callers need only one check.
    EXPECT_EQ(nullptr, image.GetSectionByName(nullptr));
    EXPECT_EQ(nullptr, image.GetSectionByName(".syzygy"));
    // Offset 0 is treated as "no address" and gives null, not the module's base. Any other offset
    // is added to the base, as 16 is in the next check.
    EXPECT_EQ(nullptr, image.RVAToAddress(0));
    EXPECT_EQ(static_cast<const char *>(module) + 16, image.RVAToAddress(16));
    EXPECT_FALSE(base::debug::IsBinaryInstrumented());

    base::OSInfo *info = base::OSInfo::GetInstance();
    base::OSInfo *seen_elsewhere = nullptr;
    // The lambda writes to a local of this test by reference, which works because the helper joins
    // the thread before it returns.
    RunOnThread([&] { seen_elsewhere = base::OSInfo::GetInstance(); });
    EXPECT_EQ(info, seen_elsewhere);
    EXPECT_GE(info->processors(), 1);
    EXPECT_GT(info->allocation_granularity(), 0);
    EXPECT_GT(info->version_number().major, 0);
#if defined(__x86_64__)
    // These two answers hold only for 64-bit x86 builds, so other targets skip them.
    EXPECT_EQ(base::OSInfo::X64_ARCHITECTURE, info->architecture());
    EXPECT_EQ(base::OSInfo::WOW64_DISABLED, info->wow64_status());
#endif
}

} // namespace
