#ifndef PROXY_BASE_PENDING_TASK_H_
#define PROXY_BASE_PENDING_TASK_H_

#include <cstddef>
#include <cstdint>
#include <queue>
#include <utility>
#include <vector>

#include "proxy/base/callback.h"
#include "proxy/base/location.h"
#include "proxy/base/time.h"

namespace tracked_objects
{
class BirthRecord;
}

namespace base
{

// One queued task with where and when it was posted.
struct PendingTask {
    PendingTask(const tracked_objects::Location &posted_from, const Closure &task, TimeTicks delayed_run_time,
                bool nestable);
    PendingTask(const PendingTask &other);
    // Moving leaves the closure empty and takes no reference of its own.
    PendingTask(PendingTask &&other) noexcept;
    PendingTask &operator=(const PendingTask &other);
    PendingTask &operator=(PendingTask &&other) noexcept;
    ~PendingTask();

    // The delayed queue's order: the top is the task to run next; equal times
    // come out in posting order, also across a wrap of the sequence counter.
    bool operator<(const PendingTask &other) const;

    const tracked_objects::BirthRecord *birth_tally;
    TimeTicks time_posted;
    TimeTicks delayed_run_time;
    Closure task;
    tracked_objects::Location posted_from;
    int sequence_num;
    bool nestable;
};

// First-in first-out. Emptied, it keeps its storage, so a loop that swaps its
// incoming and work queues stops allocating once both are warm.
class TaskQueue
{
public:
    TaskQueue() : front_(0) {}

    bool empty() const { return front_ == tasks_.size(); }
    size_t size() const { return tasks_.size() - front_; }
    PendingTask &front() { return tasks_[front_]; }
    void push_back(PendingTask &&task) { tasks_.push_back(std::move(task)); }
    void push_back(const PendingTask &task) { tasks_.push_back(task); }
    // Destroys the front task's closure now, as a queue that frees it would.
    void pop_front()
    {
        tasks_[front_].task.Reset();
        if (++front_ == tasks_.size()) {
            tasks_.clear();
            front_ = 0;
        }
    }
    void swap(TaskQueue &other)
    {
        tasks_.swap(other.tasks_);
        std::swap(front_, other.front_);
    }

private:
    std::vector<PendingTask> tasks_;
    size_t front_;
};

typedef std::priority_queue<PendingTask> DelayedTaskQueue;

} // namespace base

#endif // PROXY_BASE_PENDING_TASK_H_
