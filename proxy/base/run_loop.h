#ifndef PROXY_BASE_RUN_LOOP_H_
#define PROXY_BASE_RUN_LOOP_H_

namespace base
{

class MessageLoop;

// One run of the current thread's loop; records nesting. Lives on the stack
// and is run once.
class RunLoop
{
public:
    RunLoop();
    ~RunLoop();

    void Run();
    // Quits the next time the loop finds no work.
    void QuitWhenIdle() { quit_when_idle_received_ = true; }

    int run_depth() const { return run_depth_; }
    bool quit_when_idle_received() const { return quit_when_idle_received_; }

private:
    MessageLoop *loop_;
    RunLoop *previous_run_loop_;
    int run_depth_;
    bool quit_when_idle_received_;

    RunLoop(const RunLoop &) = delete;
    RunLoop &operator=(const RunLoop &) = delete;
};

} // namespace base

#endif // PROXY_BASE_RUN_LOOP_H_
