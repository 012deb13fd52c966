#ifndef PROXY_BASE_MESSAGE_LOOP_PROXY_H_
#define PROXY_BASE_MESSAGE_LOOP_PROXY_H_

#include "proxy/base/single_thread_task_runner.h"

namespace base
{

// The task runner of one message loop.
class MessageLoopProxy : public SingleThreadTaskRunner
{
protected:
    MessageLoopProxy() {}
    ~MessageLoopProxy() override {}
};

} // namespace base

#endif // PROXY_BASE_MESSAGE_LOOP_PROXY_H_
