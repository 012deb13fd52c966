/*
 * Stamps a task with its origin and posting time, and defines the order that brings the next
 * delayed task to the top of the queue.
 */
#include "proxy/base/pending_task.h"

#include "proxy/base/tracked_objects.h"

namespace base
{

PendingTask::PendingTask(const tracked_objects::Location &posted_from, const Closure &task,
                         TimeTicks delayed_run_time, bool nestable)
    : birth_tally(tracked_objects::ThreadData::TallyABirthIfActive(posted_from)),
      time_posted(TimeTicks::Now()), delayed_run_time(delayed_run_time), task(task), posted_from(posted_from),
      sequence_num(0), nestable(nestable)
{
}

PendingTask::PendingTask(const PendingTask &other) = default;
PendingTask::PendingTask(PendingTask &&other) noexcept = default;
PendingTask &PendingTask::operator=(const PendingTask &other) = default;
PendingTask &PendingTask::operator=(PendingTask &&other) noexcept = default;

PendingTask::~PendingTask() {}

bool PendingTask::operator<(const PendingTask &other) const
{
    // std::priority_queue keeps the greatest element on top, so the earlier task has to compare as
    // greater: time 5 is not less than time 9. At equal times, sequence 7 is less than 5, so 5
    // leaves first.
    if (delayed_run_time < other.delayed_run_time)
        return false;
    if (delayed_run_time > other.delayed_run_time)
        return true;
    // Wrap-safe: the difference of two counters taken as a signed 32-bit value.
    return static_cast<int32_t>(static_cast<uint32_t>(sequence_num) -
                                static_cast<uint32_t>(other.sequence_num)) > 0;
}

} // namespace base
