/*
 * Runs the current thread's message loop through its pump, and stacks nested runs by saving the
 * loop's active RunLoop and putting it back afterwards.
 */
#include "proxy/base/run_loop.h"

#include "proxy/base/logging.h"
#include "proxy/base/message_loop.h"

namespace base
{

RunLoop::RunLoop()
    : loop_(MessageLoop::current()), previous_run_loop_(nullptr), run_depth_(0), quit_when_idle_received_(false)
{
}

RunLoop::~RunLoop() {}

void RunLoop::Run()
{
    CHECK(loop_);
    previous_run_loop_ = loop_->run_loop_;
    // An outermost run has depth 1, one started inside it depth 2.
    run_depth_ = previous_run_loop_ ? previous_run_loop_->run_depth_ + 1 : 1;
    loop_->run_loop_ = this;
    loop_->pump_->Run(loop_);
    loop_->run_loop_ = previous_run_loop_;
}

} // namespace base
