/*
 * Adds to the task runner interface a pure virtual call for posting delayed, non-nestable tasks,
 * which a concrete sequenced runner has to implement.
 */
#ifndef PROXY_BASE_SEQUENCED_TASK_RUNNER_H_
#define PROXY_BASE_SEQUENCED_TASK_RUNNER_H_

#include "proxy/base/task_runner.h"

namespace base
{

class SequencedTaskRunner : public TaskRunner
{
public:
    virtual bool PostNonNestableDelayedTask(const tracked_objects::Location &from_here, const Closure &task,
                                            TimeDelta delay) = 0;

protected:
    ~SequencedTaskRunner() override {}
};

} // namespace base

#endif // PROXY_BASE_SEQUENCED_TASK_RUNNER_H_
