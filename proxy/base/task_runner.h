#ifndef PROXY_BASE_TASK_RUNNER_H_
#define PROXY_BASE_TASK_RUNNER_H_

#include "proxy/base/callback.h"
#include "proxy/base/location.h"
#include "proxy/base/ref_counted.h"
#include "proxy/base/time.h"

namespace base
{

class TaskRunner;

// The last Release calls OnDestruct, so a runner chooses the thread it dies on.
struct TaskRunnerTraits {
    static void Destruct(const TaskRunner *task_runner);
};

class TaskRunner : public RefCountedThreadSafe<TaskRunner, TaskRunnerTraits>
{
public:
    virtual bool PostDelayedTask(const tracked_objects::Location &from_here, const Closure &task,
                                 TimeDelta delay) = 0;
    virtual bool RunsTasksOnCurrentThread() const = 0;

    // PostDelayedTask with no delay.
    bool PostTask(const tracked_objects::Location &from_here, const Closure &task);

protected:
    friend struct TaskRunnerTraits;

    TaskRunner();
    virtual ~TaskRunner();
    virtual void OnDestruct() const;
};

} // namespace base

#endif // PROXY_BASE_TASK_RUNNER_H_
