#ifndef PROXY_BASE_THREAD_H_
#define PROXY_BASE_THREAD_H_

#include <atomic>
#include <string>

#include "proxy/base/lock.h"
#include "proxy/base/message_loop.h"
#include "proxy/base/message_loop_proxy.h"
#include "proxy/base/platform_thread.h"

namespace base
{

// A thread that runs one message loop. Start, Stop and the destructor are
// called by the thread that made the object, never by the thread itself.
class Thread : PlatformThread::Delegate
{
public:
    struct Options {
        Options() : message_loop_type(MessageLoop::TYPE_DEFAULT), stack_size(0) {}
        Options(MessageLoop::Type type, size_t size) : message_loop_type(type), stack_size(size) {}

        MessageLoop::Type message_loop_type;
        // 0: the system default.
        size_t stack_size;
    };

    explicit Thread(const char *name);
    // Stops and joins the thread.
    ~Thread() override;

    // A default loop; returns once the new thread's loop exists.
    bool Start();
    bool StartWithOptions(const Options &options);

    // Runs every ready task, then ends the thread and joins it. Delayed tasks
    // not yet due are destroyed unrun.
    void Stop();
    // Posts the quit and returns.
    void StopSoon();

    // Valid from a successful start until Stop.
    MessageLoop *message_loop() const { return message_loop_; }
    // Null when the thread has no loop.
    scoped_refptr<MessageLoopProxy> message_loop_proxy() const;

    const std::string &thread_name() const { return name_; }
    PlatformThreadId thread_id() const { return thread_id_; }
    PlatformThreadHandle thread_handle() const { return thread_; }
    bool IsRunning() const { return running_.load(std::memory_order_acquire); }

protected:
    // Run on the new thread around Run.
    virtual void Init() {}
    virtual void Run(MessageLoop *message_loop);
    virtual void CleanUp() {}

private:
    struct StartupData;

    void ThreadMain() override;

    bool started_;
    bool stopping_;
    std::atomic<bool> running_;
    StartupData *startup_data_;
    PlatformThreadHandle thread_;
    // Guards message_loop_ against the thread ending on its own (a task that
    // quits the loop) while the owner posts the quit.
    mutable Lock message_loop_lock_;
    MessageLoop *message_loop_;
    PlatformThreadId thread_id_;
    const std::string name_;

    Thread(const Thread &) = delete;
    Thread &operator=(const Thread &) = delete;
};

} // namespace base

#endif // PROXY_BASE_THREAD_H_
