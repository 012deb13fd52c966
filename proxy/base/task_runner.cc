/*
 * Turns an immediate post into a delayed post of zero, and sends the last release through a
 * virtual hook whose default deletes the runner.
 */
#include "proxy/base/task_runner.h"

namespace base
{

TaskRunner::TaskRunner() {}

TaskRunner::~TaskRunner() {}

bool TaskRunner::PostTask(const tracked_objects::Location &from_here, const Closure &task)
{
    return PostDelayedTask(from_here, task, TimeDelta());
}

void TaskRunner::OnDestruct() const
{
    delete this;
}

void TaskRunnerTraits::Destruct(const TaskRunner *task_runner)
{
    task_runner->OnDestruct();
}

} // namespace base
