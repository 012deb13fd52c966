#ifndef PROXY_BASE_TRACKED_OBJECTS_H_
#define PROXY_BASE_TRACKED_OBJECTS_H_

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

#include "proxy/base/location.h"
#include "proxy/base/lock.h"
#include "proxy/base/time.h"

// Per-thread counts of posted tasks and times of run tasks, kept in memory.
// Switched on the first time a thread is named. Counters that other threads
// may read are relaxed atomics; only the owning thread writes them.

namespace tracked_objects
{

class ThreadData;

// Milliseconds of the monotonic clock, truncated to 32 bits; differences are durations.
class TrackedTime
{
public:
    TrackedTime() : ms_(0) {}
    explicit TrackedTime(const base::TimeTicks &time);

    static TrackedTime Now();

    bool is_null() const { return ms_ == 0; }
    int32_t ToMilliseconds() const { return static_cast<int32_t>(ms_); }
    // Wrap-safe difference in milliseconds.
    int32_t operator-(const TrackedTime &other) const { return static_cast<int32_t>(ms_ - other.ms_); }

private:
    uint32_t ms_;
};

class BirthRecord
{
public:
    BirthRecord(const Location &location, const ThreadData &current);

    const Location &location() const { return location_; }
    const ThreadData *birth_thread() const { return birth_thread_; }
    int birth_count() const { return birth_count_.load(std::memory_order_relaxed); }

    void RecordBirth() { birth_count_.store(birth_count() + 1, std::memory_order_relaxed); }

private:
    const Location location_;
    const ThreadData *const birth_thread_;
    std::atomic<int> birth_count_;
};

class DeathRecord
{
public:
    DeathRecord();
    // For a record that already holds count deaths.
    explicit DeathRecord(int32_t count);

    // Counts one death (saturating), sums and maxima, and keeps this pair as
    // the sample when random modulo the count is 0.
    void RecordDeath(int32_t queue_duration, int32_t run_duration, uint32_t random_number);

    int32_t count() const { return count_.load(std::memory_order_relaxed); }
    int32_t queue_duration_sum() const { return queue_duration_sum_.load(std::memory_order_relaxed); }
    int32_t queue_duration_max() const { return queue_duration_max_.load(std::memory_order_relaxed); }
    int32_t run_duration_sum() const { return run_duration_sum_.load(std::memory_order_relaxed); }
    int32_t run_duration_max() const { return run_duration_max_.load(std::memory_order_relaxed); }
    int32_t queue_duration_sample() const { return queue_duration_sample_.load(std::memory_order_relaxed); }
    int32_t run_duration_sample() const { return run_duration_sample_.load(std::memory_order_relaxed); }

private:
    std::atomic<int32_t> count_;
    std::atomic<int32_t> queue_duration_sum_;
    std::atomic<int32_t> queue_duration_max_;
    std::atomic<int32_t> run_duration_sum_;
    std::atomic<int32_t> run_duration_max_;
    std::atomic<int32_t> queue_duration_sample_;
    std::atomic<int32_t> run_duration_sample_;
};

class ThreadData
{
public:
    enum Status {
        UNINITIALIZED = 0,
        DORMANT_DURING_TESTS = 1,
        DEACTIVATED = 2,
        PROFILING_ACTIVE = 3,
    };

    // Called when a thread is named; switches tracking on.
    static void InitializeThreadContext(const std::string &suggested_name);

    // The calling thread's record; an unnamed thread gets a worker record.
    // Null while tracking is off.
    static ThreadData *Get();

    // The birth record of the location when tracking is on, else null.
    static BirthRecord *TallyABirthIfActive(const Location &location);

    // Records the queue and run times of a task that has run.
    static void TallyRunOnNamedThreadIfTracking(const BirthRecord *birth, const base::TimeTicks &time_posted,
                                                const base::TimeTicks &delayed_run_time,
                                                const TrackedTime &start_of_run,
                                                const TrackedTime &end_of_run);

    static Status status();
    static TrackedTime Now();

    const std::string &thread_name() const { return thread_name_; }
    int worker_thread_number() const { return worker_thread_number_; }
    // The death record of a birth, read under the map lock; null when none yet.
    const DeathRecord *FindDeathRecord(const BirthRecord *birth) const;

private:
    struct LocationLess {
        bool operator()(const Location &a, const Location &b) const;
    };
    typedef std::map<Location, BirthRecord *, LocationLess> BirthMap;
    typedef std::map<const BirthRecord *, DeathRecord *> DeathMap;

    explicit ThreadData(const std::string &suggested_name);
    explicit ThreadData(int thread_number);
    ~ThreadData() = delete;

    static bool Initialize();
    static void OnThreadTermination(void *thread_data);
    void PushToHeadOfList();
    BirthRecord *TallyABirth(const Location &location);
    void TallyADeath(const BirthRecord &birth, int32_t queue_duration, int32_t run_duration);

    ThreadData *next_;
    ThreadData *next_retired_worker_;
    const std::string thread_name_;
    const int worker_thread_number_;
    BirthMap birth_map_;
    DeathMap death_map_;
    mutable base::Lock map_lock_;
    uint32_t random_number_;
    int incarnation_count_for_pool_;

    ThreadData(const ThreadData &) = delete;
    ThreadData &operator=(const ThreadData &) = delete;
};

} // namespace tracked_objects

#endif // PROXY_BASE_TRACKED_OBJECTS_H_
