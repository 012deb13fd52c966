/*
 * Gives the inherited current-thread query a second name on sequenced runners, and adds no state
 * or pure virtual methods of its own.
 */
#ifndef PROXY_BASE_SINGLE_THREAD_TASK_RUNNER_H_
#define PROXY_BASE_SINGLE_THREAD_TASK_RUNNER_H_

#include "proxy/base/sequenced_task_runner.h"

namespace base
{

class SingleThreadTaskRunner : public SequencedTaskRunner
{
public:
    bool BelongsToCurrentThread() const { return RunsTasksOnCurrentThread(); }

protected:
    ~SingleThreadTaskRunner() override {}
};

} // namespace base

#endif // PROXY_BASE_SINGLE_THREAD_TASK_RUNNER_H_
