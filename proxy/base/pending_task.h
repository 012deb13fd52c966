#ifndef PROXY_BASE_PENDING_TASK_H_
#define PROXY_BASE_PENDING_TASK_H_

#include <cstdint>
#include <deque>
#include <queue>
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
    PendingTask(const tracked_objects::Location &posted_from, const Closure &task,
                TimeTicks delayed_run_time, bool nestable);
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

typedef std::deque<PendingTask> TaskQueue;
typedef std::priority_queue<PendingTask> DelayedTaskQueue;

} // namespace base

#endif // PROXY_BASE_PENDING_TASK_H_
