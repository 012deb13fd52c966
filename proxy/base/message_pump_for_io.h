#ifndef PROXY_BASE_MESSAGE_PUMP_FOR_IO_H_
#define PROXY_BASE_MESSAGE_PUMP_FOR_IO_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <unordered_map>

#include "proxy/base/message_pump.h"

namespace base
{

// The I/O pump: an epoll set with an eventfd for wake-ups. Reads, writes and
// waits on attached descriptors are started here and finish as completions
// delivered to their handler on the pump's thread, one at a time, in the
// order they finished (a completion-port model on top of readiness).
class MessagePumpForIO : public MessagePump
{
public:
    class IOHandler;

    // Owned by the user of the pump. A user that goes away while an operation
    // is outstanding may clear handler and leave the context (allocated with
    // new) to the pump, which deletes it when the completion arrives.
    struct IOContext {
        IOContext() : handler(nullptr) {}
        IOHandler *handler;
    };

    class IOHandler
    {
    public:
        virtual ~IOHandler() {}
        // error is an errno value, 0 on success; a read at end of stream
        // completes with 0 bytes.
        virtual void OnCompletion(IOContext *context, uint32_t bytes_transfered, uint32_t error) = 0;
    };

    MessagePumpForIO();

    void Run(Delegate *delegate) override;
    void Quit() override;
    void WakeUpForWork() override;
    void WakeUpForDelayedWork(const TimeTicks &delayed_work_time) override;

    // The descriptor must be non-blocking and stays attached until detached
    // (or closed). False when the pump cannot watch it.
    bool AttachIOHandler(int fd, IOHandler *handler);
    // Stops watching the descriptor; every operation still outstanding on it
    // completes with ECANCELED, so a waiter never waits for it in vain.
    void DetachIOHandler(int fd);

    // One outstanding operation per kind and descriptor; the context's
    // handler must be set. An operation that can
    // finish at once still completes through the pump. False when the
    // descriptor is not attached or the kind is busy.
    bool StartRead(int fd, IOContext *context, void *buffer, size_t length);
    // Completes when every byte was written (or on the first error).
    bool StartWrite(int fd, IOContext *context, const void *buffer, size_t length);
    // Completes with 0 bytes once the descriptor is readable (a listening
    // socket with a connection to accept).
    bool StartWaitReadable(int fd, IOContext *context);

    // Delivers at most one completion, waiting at most timeout_ms (-1: no
    // limit). With a filter, completions for other handlers are set aside
    // and delivered later. False when nothing arrived.
    bool WaitForCompletion(int timeout_ms, IOHandler *filter);

protected:
    ~MessagePumpForIO() override;

private:
    enum OpKind { OP_READ, OP_WRITE, OP_WAIT_READABLE };

    struct Operation {
        Operation() : context(nullptr), buffer(nullptr), length(0), done(0), kind(OP_READ) {}
        IOContext *context;
        char *buffer;
        size_t length;
        size_t done;
        OpKind kind;
    };

    struct Watch {
        IOHandler *handler;
        Operation input;  // a read or a wait
        Operation output; // a write
        // False once the input side was found drained; the next readiness
        // event sets it again. A read started while it is false waits for
        // that event instead of trying the descriptor in vain.
        bool maybe_readable;
        // The peer's end (or an error) was seen: input never waits again.
        bool input_closed;
        // Whether write readiness is asked for: only after a write found no
        // room, so that a reader draining our data does not wake us up.
        bool output_watched;
    };

    struct IOItem {
        IOHandler *handler;
        IOContext *context;
        uint32_t bytes_transfered;
        uint32_t error;
        bool is_wake_up;
    };

    struct RunState {
        Delegate *delegate;
        bool should_quit;
        int run_depth;
    };

    bool StartOperation(int fd, OpKind kind, IOContext *context, char *buffer, size_t length);
    void WatchOutput(int fd, Watch *watch, bool watched);
    // Tries the operation once more; true when it finished (an item was queued).
    bool Attempt(Watch *watch, Operation *op, int fd);
    void Complete(Watch *watch, Operation *op, uint32_t bytes, uint32_t error);
    // ask_kernel false: only what the pump already holds.
    bool GetIOItem(int timeout_ms, IOItem *item, bool ask_kernel);
    bool DeliverCompletion(int timeout_ms, IOHandler *filter, bool ask_kernel);
    bool ProcessInternalIOItem(const IOItem &item);
    void RunPumpLoop();
    void WaitForWork();
    int GetCurrentDelay() const;

    // wake_state_ values: the eventfd is written only for a pump asleep.
    enum { kRunning = 0, kWorkPosted = 1, kSleeping = 2 };

    int epoll_fd_;
    int wake_up_fd_;
    std::atomic<int> wake_state_;
    TimeTicks delayed_work_time_;
    RunState *state_;
    std::unordered_map<int, Watch> watches_;
    // Finished operations not yet dequeued (the port's queue).
    std::deque<IOItem> port_;
    // Dequeued while waiting for another handler.
    std::list<IOItem> completed_io_;
};

} // namespace base

#endif // PROXY_BASE_MESSAGE_PUMP_FOR_IO_H_
