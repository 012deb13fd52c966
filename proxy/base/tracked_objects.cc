/*
 * Counts, per thread, where tasks are posted and how long they wait and run. Naming a thread turns
 * tracking on; a post then yields a birth record from the posting thread, and the run is charged
 * to that birth in the record of the thread that ran it. A record's maps are changed only by its
 * own thread, which therefore searches them without the lock and takes it just to insert, while
 * other readers must hold it. Thread records are not freed, since births point to them; those of
 * unnamed threads are retired for reuse.
 */
#include "proxy/base/tracked_objects.h"

#include <climits>
#include <cstdint>

#include "proxy/base/lazy_instance.h"
#include "proxy/base/logging.h"
#include "proxy/base/string_printf.h"
#include "proxy/base/thread_local_storage.h"

namespace tracked_objects
{

namespace
{

std::atomic<int> g_status{ThreadData::UNINITIALIZED};

// Guards the lists and counters below. Never destroyed: threads may still end
// (and retire their records) while the process exits.
base::LazyInstance<base::Lock, base::LeakyLazyInstanceTraits<base::Lock>> g_list_lock;
base::ThreadLocalStorage::StaticSlot g_tls = TLS_INITIALIZER;
// Stored after the slot is set up, so Get can test it without the list lock and never uses a slot
// that has no index.
std::atomic<bool> g_tls_ready{false};
ThreadData *g_all_thread_data_list_head = nullptr;
// Head of a last-in, first-out list linked through next_retired_worker_; only records with a
// worker number above 0 enter it.
ThreadData *g_first_retired_worker = nullptr;
int g_worker_thread_data_creation_count = 0;
int g_incarnation_counter = 0;
int g_cleanup_count = 0;

uint32_t MonotonicMilliseconds()
{
    // The 32-bit count wraps about every 49.7 days; signed differences stay right across a wrap
    // for spans below about 24.8 days.
    return static_cast<uint32_t>(base::TimeTicks::Now().ToInternalValue() / 1000);
}

} // namespace

TrackedTime::TrackedTime(const base::TimeTicks &time)
    : ms_(static_cast<uint32_t>(time.ToInternalValue() / 1000))
{
}

TrackedTime TrackedTime::Now()
{
    TrackedTime now;
    now.ms_ = MonotonicMilliseconds();
    return now;
}

// Starts at one because creating the record is itself the first birth; RecordBirth counts the
// later ones.
BirthRecord::BirthRecord(const Location &location, const ThreadData &current)
    : location_(location), birth_thread_(&current), birth_count_(1)
{
}

DeathRecord::DeathRecord() : DeathRecord(0) {}

DeathRecord::DeathRecord(int32_t count)
    : count_(count), queue_duration_sum_(0), queue_duration_max_(0), run_duration_sum_(0),
      run_duration_max_(0), queue_duration_sample_(0), run_duration_sample_(0)
{
}

void DeathRecord::RecordDeath(int32_t queue_duration, int32_t run_duration, uint32_t random_number)
{
    // Only the owning thread writes; others may read, hence relaxed atomics.
    int32_t deaths = count();
    if (deaths < INT_MAX)
        ++deaths;
    count_.store(deaths, std::memory_order_relaxed);
    // With deaths at least 1, the modulo below cannot divide by zero.
    CHECK_GE(deaths - 1, 0);
    // Adds as unsigned so that an overflowing sum wraps instead of being undefined: 2147483647
    // plus 1 is stored as -2147483648.
    queue_duration_sum_.store(static_cast<int32_t>(static_cast<uint32_t>(queue_duration_sum()) +
                                                   static_cast<uint32_t>(queue_duration)),
                              std::memory_order_relaxed);
    run_duration_sum_.store(
        static_cast<int32_t>(static_cast<uint32_t>(run_duration_sum()) + static_cast<uint32_t>(run_duration)),
        std::memory_order_relaxed);
    if (queue_duration_max() < queue_duration)
        queue_duration_max_.store(queue_duration, std::memory_order_relaxed);
    if (run_duration_max() < run_duration)
        run_duration_max_.store(run_duration, std::memory_order_relaxed);
    // The n-th death replaces the sample with a chance of about 1 in n, which gives early and late
    // pairs a similar chance of being kept. The first is always taken, since any number modulo 1
    // is 0; at the fourth, 8 replaces the sample and 9 does not.
    if (random_number % static_cast<uint32_t>(deaths) == 0) {
        queue_duration_sample_.store(queue_duration, std::memory_order_relaxed);
        run_duration_sample_.store(run_duration, std::memory_order_relaxed);
    }
}

bool ThreadData::LocationLess::operator()(const Location &a, const Location &b) const
{
    if (a.line_number() != b.line_number())
        return a.line_number() < b.line_number();
    // Compares addresses, not text, so two copies of the same file name make different locations.
    // The integer casts give an order even for unrelated pointers.
    if (a.file_name() != b.file_name())
        return reinterpret_cast<uintptr_t>(a.file_name()) < reinterpret_cast<uintptr_t>(b.file_name());
    return reinterpret_cast<uintptr_t>(a.function_name()) < reinterpret_cast<uintptr_t>(b.function_name());
}

// Worker number 0 marks a named thread and keeps its record out of the retired list.
ThreadData::ThreadData(const std::string &suggested_name)
    : next_(nullptr), next_retired_worker_(nullptr), thread_name_(suggested_name), worker_thread_number_(0),
      random_number_(0), incarnation_count_for_pool_(-1)
{
    PushToHeadOfList();
}

static std::string WorkerName(int thread_number)
{
    std::string name;
    base::AppendPrintf(&name, "WorkerThread-%d", thread_number);
    return name;
}

ThreadData::ThreadData(int thread_number)
    : next_(nullptr), next_retired_worker_(nullptr), thread_name_(WorkerName(thread_number)),
      worker_thread_number_(thread_number), random_number_(0), incarnation_count_for_pool_(-1)
{
    CHECK_GT(thread_number, 0);
    PushToHeadOfList();
}

void ThreadData::PushToHeadOfList()
{
    // Seeds the generator from the record's address and the clock, so that records tend to start
    // with different values.
    random_number_ += static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this) / sizeof(*this));
    random_number_ ^= static_cast<uint32_t>(Now().ToMilliseconds());
    base::AutoLock lock(g_list_lock.Get());
    incarnation_count_for_pool_ = g_incarnation_counter;
    next_ = g_all_thread_data_list_head;
    g_all_thread_data_list_head = this;
}

bool ThreadData::Initialize()
{
    if (g_status.load() > DORMANT_DURING_TESTS)
        return true;
    base::AutoLock lock(g_list_lock.Get());
    // Tested again under the lock: another thread may have finished the setup meanwhile, and
    // raising the incarnation twice would bar existing records from reuse.
    if (g_status.load() > DORMANT_DURING_TESTS)
        return true;
    if (!g_tls_ready.load()) {
        // With no slot left the status stays unchanged, so tracking remains off.
        if (!g_tls.Initialize(&ThreadData::OnThreadTermination))
            return false;
        g_tls_ready.store(true);
    }
    ++g_incarnation_counter;
    // Stored last, so a thread that sees the active status also finds the slot ready.
    g_status.store(PROFILING_ACTIVE);
    return true;
}

void ThreadData::InitializeThreadContext(const std::string &suggested_name)
{
    if (!Initialize())
        return;
    // The first record wins: a thread that already got a worker record keeps it, and its worker
    // name, when named later.
    if (g_tls.Get())
        return;
    g_tls.Set(new ThreadData(suggested_name));
}

ThreadData *ThreadData::Get()
{
    if (!g_tls_ready.load())
        return nullptr;
    ThreadData *registered = static_cast<ThreadData *>(g_tls.Get());
    if (registered)
        return registered;

    // A thread that was never named reuses a retired worker record, or gets a new one.
    ThreadData *worker = nullptr;
    int thread_number = 0;
    {
        base::AutoLock lock(g_list_lock.Get());
        if (g_first_retired_worker) {
            worker = g_first_retired_worker;
            g_first_retired_worker = worker->next_retired_worker_;
            worker->next_retired_worker_ = nullptr;
        } else {
            thread_number = ++g_worker_thread_data_creation_count;
        }
    }
    // Allocated after the lock is released, because the constructor takes the same lock in
    // PushToHeadOfList. The number was drawn under the lock, so no two workers share one.
    if (!worker)
        worker = new ThreadData(thread_number);
    g_tls.Set(worker);
    return worker;
}

void ThreadData::OnThreadTermination(void *thread_data)
{
    ThreadData *data = static_cast<ThreadData *>(thread_data);
    if (!data)
        return;
    base::AutoLock lock(g_list_lock.Get());
    // A record made under an earlier incarnation is neither counted nor reused.
    if (data->incarnation_count_for_pool_ != g_incarnation_counter)
        return;
    ++g_cleanup_count;
    if (data->worker_thread_number_ == 0)
        return;
    DCHECK(data->next_retired_worker_ == nullptr);
    data->next_retired_worker_ = g_first_retired_worker;
    g_first_retired_worker = data;
}

ThreadData::Status ThreadData::status()
{
    return static_cast<Status>(g_status.load());
}

TrackedTime ThreadData::Now()
{
    // Gives the null time while tracking is off, which the run tally reads as a missing timestamp.
    if (g_status.load() < PROFILING_ACTIVE)
        return TrackedTime();
    return TrackedTime::Now();
}

BirthRecord *ThreadData::TallyABirthIfActive(const Location &location)
{
    if (g_status.load() <= DEACTIVATED)
        return nullptr;
    ThreadData *current = Get();
    if (!current)
        return nullptr;
    return current->TallyABirth(location);
}

BirthRecord *ThreadData::TallyABirth(const Location &location)
{
    BirthMap::iterator it = birth_map_.find(location);
    if (it != birth_map_.end()) {
        it->second->RecordBirth();
        return it->second;
    }
    BirthRecord *birth = new BirthRecord(location, *this);
    base::AutoLock lock(map_lock_);
    birth_map_[location] = birth;
    return birth;
}

void ThreadData::TallyRunOnNamedThreadIfTracking(const BirthRecord *birth, const base::TimeTicks &time_posted,
                                                 const base::TimeTicks &delayed_run_time,
                                                 const TrackedTime &start_of_run,
                                                 const TrackedTime &end_of_run)
{
    // A null birth comes from a post made while tracking was off.
    if (!birth)
        return;
    ThreadData *current = Get();
    if (!current)
        return;
    // A delayed task is measured from when it was due, so the requested delay does not count as
    // queueing. Posted at 1000 ms with a 500 ms delay, started at 1520 and ended at 1550, it
    // records 20 ms queued and 30 ms run.
    TrackedTime effective_post_time =
        delayed_run_time.is_null() ? TrackedTime(time_posted) : TrackedTime(delayed_run_time);
    int32_t queue_duration = 0;
    int32_t run_duration = 0;
    // Without a start time both durations stay 0, but the death is still counted.
    if (!start_of_run.is_null()) {
        queue_duration = start_of_run - effective_post_time;
        if (!end_of_run.is_null())
            run_duration = end_of_run - start_of_run;
    }
    current->TallyADeath(*birth, queue_duration, run_duration);
}

void ThreadData::TallyADeath(const BirthRecord &birth, int32_t queue_duration, int32_t run_duration)
{
    // Cheap mixing of the durations and the birth's address; the result only decides which sample
    // is kept.
    random_number_ +=
        static_cast<uint32_t>(queue_duration) + static_cast<uint32_t>(run_duration) + 0x7FFFFFFFu;
    random_number_ ^= static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&birth) / sizeof(birth));

    DeathRecord *death;
    // Keyed by the birth's address, and the birth may belong to another thread's record, so births
    // must outlive this map.
    DeathMap::iterator it = death_map_.find(&birth);
    if (it != death_map_.end()) {
        death = it->second;
    } else {
        death = new DeathRecord();
        base::AutoLock lock(map_lock_);
        death_map_[&birth] = death;
    }
    death->RecordDeath(queue_duration, run_duration, random_number_);
}

const DeathRecord *ThreadData::FindDeathRecord(const BirthRecord *birth) const
{
    // The lock protects the lookup only. The owner may go on updating the returned record, so its
    // fields can come from different deaths.
    base::AutoLock lock(map_lock_);
    DeathMap::const_iterator it = death_map_.find(birth);
    return it == death_map_.end() ? nullptr : it->second;
}

} // namespace tracked_objects
