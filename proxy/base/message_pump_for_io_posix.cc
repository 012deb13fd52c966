#include "proxy/base/message_pump_for_io.h"

#include <errno.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>
#include <cmath>

#include "proxy/base/logging.h"

namespace base
{

namespace
{

const int kMaxEventsPerWait = 16;

// While work keeps coming, the kernel is asked for ready descriptors (without
// waiting) once per this many passes of the pump: I/O is still served
// between batches, but a task does not cost a system call of its own.
const int kPassesPerPoll = 64;

} // namespace

MessagePumpForIO::MessagePumpForIO() : epoll_fd_(-1), wake_up_fd_(-1), wake_state_(kRunning), state_(nullptr)
{
    epoll_fd_ = epoll_create1(EPOLL_CLOEXEC);
    CHECK(epoll_fd_ >= 0);
    wake_up_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    CHECK(wake_up_fd_ >= 0);
    struct epoll_event event = {};
    event.events = EPOLLIN;
    event.data.fd = wake_up_fd_;
    CHECK(epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, wake_up_fd_, &event) == 0);
}

MessagePumpForIO::~MessagePumpForIO()
{
    // Contexts left to the pump by users that went away.
    for (const IOItem &item : port_) {
        if (item.context && !item.context->handler)
            delete item.context;
    }
    close(wake_up_fd_);
    close(epoll_fd_);
}

void MessagePumpForIO::Run(Delegate *delegate)
{
    RunState state;
    state.delegate = delegate;
    state.should_quit = false;
    state.run_depth = state_ ? state_->run_depth + 1 : 1;
    RunState *previous_state = state_;
    state_ = &state;
    RunPumpLoop();
    state_ = previous_state;
}

void MessagePumpForIO::Quit()
{
    if (state_)
        state_->should_quit = true;
}

void MessagePumpForIO::WakeUpForWork()
{
    // A pump that is not asleep finds the task at its next pass.
    if (wake_state_.exchange(kWorkPosted, std::memory_order_acq_rel) != kSleeping)
        return;
    uint64_t one = 1;
    ssize_t written;
    do {
        written = write(wake_up_fd_, &one, sizeof(one));
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(sizeof(one)))
        return;
    // The task stays queued and runs at the loop's next pass.
    static void *problem_histogram = nullptr;
    RecordProblem(COMPLETION_POST_ERROR, &problem_histogram);
}

void MessagePumpForIO::WakeUpForDelayedWork(const TimeTicks &delayed_work_time)
{
    delayed_work_time_ = delayed_work_time;
}

bool MessagePumpForIO::AttachIOHandler(int fd, IOHandler *handler)
{
    if (fd < 0 || !handler || watches_.count(fd))
        return false;
    struct epoll_event event = {};
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
    event.data.fd = fd;
    if (epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, fd, &event) != 0) {
        PLOG(ERROR) << "epoll_ctl";
        return false;
    }
    Watch &watch = watches_[fd];
    watch.handler = handler;
    watch.maybe_readable = true;
    watch.input_closed = false;
    watch.output_watched = false;
    return true;
}

void MessagePumpForIO::WatchOutput(int fd, Watch *watch, bool watched)
{
    struct epoll_event event = {};
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLET | (watched ? static_cast<uint32_t>(EPOLLOUT) : 0u);
    event.data.fd = fd;
    if (epoll_ctl(epoll_fd_, EPOLL_CTL_MOD, fd, &event) == 0)
        watch->output_watched = watched;
}

void MessagePumpForIO::DetachIOHandler(int fd)
{
    auto it = watches_.find(fd);
    if (it == watches_.end())
        return;
    epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, fd, nullptr);
    Watch *watch = &it->second;
    if (watch->input.context)
        Complete(watch, &watch->input, 0, ECANCELED);
    if (watch->output.context)
        Complete(watch, &watch->output, 0, ECANCELED);
    watches_.erase(it);
}

bool MessagePumpForIO::StartRead(int fd, IOContext *context, void *buffer, size_t length)
{
    return StartOperation(fd, OP_READ, context, static_cast<char *>(buffer), length);
}

bool MessagePumpForIO::StartWrite(int fd, IOContext *context, const void *buffer, size_t length)
{
    // Never written through: the buffer is only read.
    return StartOperation(fd, OP_WRITE, context, static_cast<char *>(const_cast<void *>(buffer)), length);
}

bool MessagePumpForIO::StartWaitReadable(int fd, IOContext *context)
{
    return StartOperation(fd, OP_WAIT_READABLE, context, nullptr, 0);
}

bool MessagePumpForIO::StartOperation(int fd, OpKind kind, IOContext *context, char *buffer, size_t length)
{
    auto it = watches_.find(fd);
    // A context without a handler would be taken for an abandoned one.
    if (it == watches_.end() || !context || !context->handler)
        return false;
    Watch *watch = &it->second;
    Operation *op = kind == OP_WRITE ? &watch->output : &watch->input;
    if (op->context)
        return false;
    op->context = context;
    op->buffer = buffer;
    op->length = length;
    op->done = 0;
    op->kind = kind;
    // Edge-triggered: whatever is ready now must be taken now. Input found
    // drained before waits for its next readiness event.
    if (kind == OP_WRITE || watch->maybe_readable)
        Attempt(watch, op, fd);
    return true;
}

bool MessagePumpForIO::Attempt(Watch *watch, Operation *op, int fd)
{
    switch (op->kind) {
    case OP_READ:
        for (;;) {
            ssize_t n = read(fd, op->buffer, op->length);
            if (n >= 0) {
                // A stream read that returns less than asked has emptied
                // the socket; new data brings a new readiness event.
                if (n > 0 && static_cast<size_t>(n) < op->length && !watch->input_closed)
                    watch->maybe_readable = false;
                Complete(watch, op, static_cast<uint32_t>(n), 0);
                return true;
            }
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                watch->maybe_readable = watch->input_closed;
                return false;
            }
            Complete(watch, op, 0, static_cast<uint32_t>(errno));
            return true;
        }
    case OP_WRITE:
        while (op->done < op->length) {
            ssize_t n = send(fd, op->buffer + op->done, op->length - op->done, MSG_NOSIGNAL);
            if (n > 0) {
                op->done += static_cast<size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (!watch->output_watched)
                    WatchOutput(fd, watch, true);
                return false;
            }
            Complete(watch, op, 0, n < 0 ? static_cast<uint32_t>(errno) : static_cast<uint32_t>(EPIPE));
            return true;
        }
        Complete(watch, op, static_cast<uint32_t>(op->done), 0);
        return true;
    case OP_WAIT_READABLE: {
        struct pollfd pfd = {fd, POLLIN, 0};
        int n;
        do {
            n = poll(&pfd, 1, 0);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) {
            watch->maybe_readable = watch->input_closed;
            return false;
        }
        Complete(watch, op, 0, (pfd.revents & (POLLERR | POLLNVAL)) ? static_cast<uint32_t>(EIO) : 0);
        return true;
    }
    }
    return false;
}

void MessagePumpForIO::Complete(Watch *watch, Operation *op, uint32_t bytes, uint32_t error)
{
    IOItem item;
    item.handler = watch->handler;
    item.context = op->context;
    item.bytes_transfered = bytes;
    item.error = error;
    item.is_wake_up = false;
    port_.push_back(item);
    *op = Operation();
}

bool MessagePumpForIO::GetIOItem(int timeout_ms, IOItem *item, bool ask_kernel)
{
    if (port_.empty() && ask_kernel) {
        struct epoll_event events[kMaxEventsPerWait];
        int count = epoll_wait(epoll_fd_, events, kMaxEventsPerWait, timeout_ms);
        for (int i = 0; i < count; ++i) {
            int fd = events[i].data.fd;
            uint32_t ready = events[i].events;
            if (fd == wake_up_fd_) {
                uint64_t value;
                while (read(wake_up_fd_, &value, sizeof(value)) < 0 && errno == EINTR) {
                }
                IOItem wake_up = {nullptr, nullptr, 0, 0, true};
                port_.push_back(wake_up);
                continue;
            }
            auto it = watches_.find(fd);
            if (it == watches_.end())
                continue;
            Watch *watch = &it->second;
            if (ready & (EPOLLIN | EPOLLERR | EPOLLHUP | EPOLLRDHUP)) {
                watch->maybe_readable = true;
                // After the peer's end no further event comes: data left
                // before it must not be taken for all there is.
                if (ready & (EPOLLERR | EPOLLHUP | EPOLLRDHUP))
                    watch->input_closed = true;
                if (watch->input.context)
                    Attempt(watch, &watch->input, fd);
            }
            if ((ready & (EPOLLOUT | EPOLLERR | EPOLLHUP)) && watch->output.context)
                Attempt(watch, &watch->output, fd);
            else if ((ready & EPOLLOUT) && watch->output_watched)
                WatchOutput(fd, watch, false); // nothing waits to write
        }
    }
    if (port_.empty())
        return false;
    *item = port_.front();
    port_.pop_front();
    return true;
}

bool MessagePumpForIO::ProcessInternalIOItem(const IOItem &item)
{
    return item.is_wake_up;
}

bool MessagePumpForIO::WaitForCompletion(int timeout_ms, IOHandler *filter)
{
    return DeliverCompletion(timeout_ms, filter, true);
}

bool MessagePumpForIO::DeliverCompletion(int timeout_ms, IOHandler *filter, bool ask_kernel)
{
    IOItem item;
    bool found = false;
    for (auto it = completed_io_.begin(); it != completed_io_.end(); ++it) {
        if (!filter || it->handler == filter) {
            item = *it;
            completed_io_.erase(it);
            found = true;
            break;
        }
    }
    if (!found) {
        if (!GetIOItem(timeout_ms, &item, ask_kernel))
            return false;
        if (ProcessInternalIOItem(item))
            return true;
    }

    if (item.context && !item.context->handler) {
        // Its user went away; the context is the pump's to free.
        delete item.context;
        return true;
    }
    if (filter && item.handler != filter) {
        completed_io_.push_back(item);
        return true;
    }
    item.handler->OnCompletion(item.context, item.bytes_transfered, item.error);
    return true;
}

int MessagePumpForIO::GetCurrentDelay() const
{
    if (delayed_work_time_.is_null())
        return -1;
    double timeout = ceil((delayed_work_time_ - TimeTicks::Now()).InMillisecondsF());
    if (timeout < 0)
        return 0;
    if (timeout > INT_MAX)
        return INT_MAX;
    return static_cast<int>(timeout);
}

void MessagePumpForIO::RunPumpLoop()
{
    // Passes that did some work since the kernel was last asked.
    int busy_passes = 0;
    for (;;) {
        // A post seen here has its task queued already: the pass below runs it.
        wake_state_.exchange(kRunning, std::memory_order_acq_rel);
        bool more_work_is_plausible = state_->delegate->RunPendingWork();
        if (state_->should_quit)
            break;

        // Completions already held go out on every pass; the kernel is asked
        // once per batch of busy passes. When idle, the wait below asks it.
        bool ask_kernel = busy_passes >= kPassesPerPoll;
        if (ask_kernel)
            busy_passes = 0;
        more_work_is_plausible |= DeliverCompletion(0, nullptr, ask_kernel);
        if (state_->should_quit)
            break;

        more_work_is_plausible |= state_->delegate->RunDueDelayedWork(&delayed_work_time_);
        if (state_->should_quit)
            break;
        if (more_work_is_plausible) {
            ++busy_passes;
            continue;
        }

        more_work_is_plausible = state_->delegate->RunIdleWork();
        if (state_->should_quit)
            break;
        if (more_work_is_plausible) {
            ++busy_passes;
            continue;
        }

        busy_passes = 0;
        WaitForWork();
    }
}

void MessagePumpForIO::WaitForWork()
{
    // An I/O loop is not nested.
    DCHECK_EQ(1, state_->run_depth);
    int64_t spin_until = SpinDeadline();
    if (spin_until) {
        for (;;) {
            if (wake_state_.load(std::memory_order_acquire) != kRunning)
                return;
            // Asks the kernel without waiting: a reply on a socket counts too.
            if (DeliverCompletion(0, nullptr, true))
                return;
            if (!KeepSpinning(SpinClock(), spin_until))
                break;
            CpuRelax();
        }
    }
    int expected = kRunning;
    if (!wake_state_.compare_exchange_strong(expected, kSleeping, std::memory_order_acq_rel))
        return; // work came meanwhile
    WaitForCompletion(GetCurrentDelay(), nullptr);
}

} // namespace base
