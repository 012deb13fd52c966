/*
 * Times one message going to a second thread and coming back over a Unix stream socket pair, in
 * three benchmarks run at the same text sizes. Each starts its echoing thread before the timed
 * loop, and an iteration ends only when the whole reply is back, so one message at most is in
 * flight. The channel benchmark is driven by message loops, where a listener's Quit hands control
 * back to the timing thread; the other two count bytes until a fixed-size record is complete. In
 * all of them the echoing side must be finished before the descriptors are closed.
 */
#include <benchmark/benchmark.h>

#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "proxy/base/bind.h"
#include "proxy/base/location.h"
#include "proxy/base/message_loop.h"
#include "proxy/base/platform_thread.h"
#include "proxy/base/thread.h"
#include "proxy/base/waitable_event.h"
#include "proxy/ipc/ipc_channel.h"
#include "proxy/ipc/ipc_listener.h"
#include "proxy/ipc/ipc_message.h"

// A message round trip through two channels (each side on its own I/O
// thread, ".../ours") against the same bytes ping-ponged over a bare socket
// pair with blocking reads (".../base"). The ratio of the two is the
// channel's overhead. ".../floor" is the bare ping-pong again, but each side
// waits in epoll_wait before it reads, as a loop that also serves other
// descriptors and posted tasks must: one more system call per side and round
// trip, which no such loop avoids. Compare in one run with
// --benchmark_enable_random_interleaving=true.

namespace
{

class EchoListener : public IPC::Listener
{
public:
    bool OnMessageReceived(const IPC::Message &message) override
    {
        IPC::Message *reply = new IPC::Message(message.routing_id(), message.type(), message.priority());
        reply->WriteBytes(message.payload(), message.payload_size());
        channel->Send(reply);
        return true;
    }
    IPC::Channel *channel = nullptr;
};

// Turns channel events into returns from the loop's Run: the connection ends the first Run, and
// each echoed message ends the Run of its iteration.
class QuitListener : public IPC::Listener
{
public:
    bool OnMessageReceived(const IPC::Message &) override
    {
        base::MessageLoop::current()->Quit();
        return true;
    }
    void OnChannelConnected(int32_t) override { base::MessageLoop::current()->Quit(); }
};

void RunFunction(std::function<void()> *function, base::WaitableEvent *done)
{
    (*function)();
    done->Signal();
}

// Runs function on the given thread and blocks until it has finished. The task holds only pointers
// to function and done, which live in this stack frame, so returning before the signal would leave
// it with dangling pointers. The thread's loop must be running, or the wait never ends.
void RunOn(base::Thread &thread, std::function<void()> function)
{
    base::WaitableEvent done(false, false);
    thread.message_loop()->PostTask(FROM_HERE, base::Bind(&RunFunction, &function, &done));
    done.Wait();
}

} // namespace

static void BM_ChannelRoundTrip(benchmark::State &state)
{
    const std::string text(static_cast<size_t>(state.range(0)), 'p');
    int fds[2];
    socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);

    base::Thread echo_thread("echo");
    echo_thread.StartWithOptions(base::Thread::Options(base::MessageLoop::TYPE_IO, 0));
    EchoListener echo;
    // The echo channel is created, connected and later deleted on the echo thread, so its setup
    // and teardown stay on the thread whose loop serves it.
    RunOn(echo_thread, [&] {
        echo.channel = new IPC::Channel(IPC::ChannelEndpoint(fds[1]), IPC::Channel::MODE_CLIENT, &echo);
        echo.channel->Connect();
    });

    {
        // Locals are destroyed in reverse order, so the channel goes first, while its listener and
        // the loop still exist. The block also ends all three before the descriptors are closed.
        base::MessageLoopForIO loop;
        QuitListener listener;
        IPC::Channel channel(IPC::ChannelEndpoint(fds[0]), IPC::Channel::MODE_CLIENT, &listener);
        channel.Connect();
        loop.Run(); // until the echo side's hello
        for (auto _ : state) {
            IPC::Message *message = new IPC::Message(-2, 1, 2);
            message->WriteString(text);
            channel.Send(message);
            loop.Run();
        }
    }
    // This has to precede Stop, since RunOn needs the echo thread's loop to execute the deletion.
    RunOn(echo_thread, [&] { delete echo.channel; });
    echo_thread.Stop();
    close(fds[0]);
    close(fds[1]);
}
// Real time is used because much of a round trip is spent on the other thread or waiting, which
// this thread's CPU time would miss.
BENCHMARK(BM_ChannelRoundTrip)->Name("IpcRoundTrip/ours")->Arg(64)->Arg(4096)->UseRealTime();

namespace
{

// Echoes fixed-size records until the socket closes.
class RawEcho : public base::PlatformThread::Delegate
{
public:
    RawEcho(int fd, size_t size) : fd_(fd), size_(size) {}
    void ThreadMain() override
    {
        std::string buffer(size_, '\0');
        for (;;) {
            size_t got = 0;
            // A stream socket keeps no record boundaries, so one read may return only part of a
            // record; the loop gathers size_ bytes before echoing.
            while (got < size_) {
                ssize_t n = read(fd_, &buffer[got], size_ - got);
                // Zero means the other end was shut down, which is how the benchmark ends this
                // thread.
                if (n <= 0)
                    return;
                got += static_cast<size_t>(n);
            }
            // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE that
            // would kill the process.
            if (send(fd_, buffer.data(), size_, MSG_NOSIGNAL) != static_cast<ssize_t>(size_))
                return;
        }
    }

private:
    int fd_;
    size_t size_;
};

} // namespace

static void BM_SocketPairRoundTrip(benchmark::State &state)
{
    // The same bytes as the channel's message: 16 header, 4 length, the text padded.
    const size_t size = 16 + 4 + ((static_cast<size_t>(state.range(0)) + 3) & ~size_t(3));
    int fds[2];
    socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);
    // Both sides must use the same size: the echo answers only after a full record, so a larger
    // size here would leave both blocked in read.
    RawEcho echo(fds[1], size);
    base::PlatformThreadHandle handle;
    base::PlatformThread::Create(0, &echo, &handle);
    std::string buffer(size, 'p');
    for (auto _ : state) {
        send(fds[0], buffer.data(), size, MSG_NOSIGNAL);
        size_t got = 0;
        while (got < size) {
            ssize_t n = read(fds[0], &buffer[got], size - got);
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
    }
    // Wakes the echo thread from its blocking read with end of file; without it Join would never
    // return. Closing waits until after Join, so that the thread never uses a closed descriptor.
    shutdown(fds[0], SHUT_RDWR);
    base::PlatformThread::Join(handle);
    close(fds[0]);
    close(fds[1]);
}
BENCHMARK(BM_SocketPairRoundTrip)->Name("IpcRoundTrip/base")->Arg(64)->Arg(4096)->UseRealTime();

namespace
{

// Reads exactly size bytes, waiting in epoll_wait whenever the socket is dry.
bool ReadAfterWait(int epoll_fd, int fd, char *buffer, size_t size)
{
    size_t got = 0;
    while (got < size) {
        struct epoll_event event;
        // The wait has no timeout and precedes every read, including those for the rest of a
        // partly received record.
        if (epoll_wait(epoll_fd, &event, 1, -1) != 1)
            return false;
        ssize_t n = read(fd, buffer + got, size - got);
        if (n <= 0)
            return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// Returns a new epoll descriptor that the caller must close.
int WatchReadable(int fd)
{
    int epoll_fd = epoll_create1(EPOLL_CLOEXEC);
    struct epoll_event event = {};
    // Without EPOLLET the watch is level-triggered: bytes left unread make the next wait return at
    // once, so a partial read cannot stall.
    event.events = EPOLLIN;
    event.data.fd = fd;
    epoll_ctl(epoll_fd, EPOLL_CTL_ADD, fd, &event);
    return epoll_fd;
}

class EpollEcho : public base::PlatformThread::Delegate
{
public:
    EpollEcho(int fd, size_t size) : fd_(fd), size_(size) {}
    void ThreadMain() override
    {
        int epoll_fd = WatchReadable(fd_);
        std::string buffer(size_, '\0');
        // The order matters: a record is sent back only once it has arrived whole. A shutdown
        // makes the wait return and the read yield 0, which ends the loop.
        while (ReadAfterWait(epoll_fd, fd_, &buffer[0], size_) &&
               send(fd_, buffer.data(), size_, MSG_NOSIGNAL) == static_cast<ssize_t>(size_)) {
        }
        close(epoll_fd);
    }

private:
    int fd_;
    size_t size_;
};

} // namespace

static void BM_EpollPingPongFloor(benchmark::State &state)
{
    // Rounds the text up to a multiple of 4, then adds 20: 64 gives 84 and 4096 gives 4116, while
    // 65 would give 88.
    const size_t size = 16 + 4 + ((static_cast<size_t>(state.range(0)) + 3) & ~size_t(3));
    int fds[2];
    socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);
    EpollEcho echo(fds[1], size);
    base::PlatformThreadHandle handle;
    base::PlatformThread::Create(0, &echo, &handle);
    // Registered once before the timed loop, so that iterations pay for the wait but not for the
    // setup.
    int epoll_fd = WatchReadable(fds[0]);
    std::string buffer(size, 'p');
    for (auto _ : state) {
        send(fds[0], buffer.data(), size, MSG_NOSIGNAL);
        if (!ReadAfterWait(epoll_fd, fds[0], &buffer[0], size)) {
            state.SkipWithError("socket failed");
            break;
        }
    }
    // Ends the echo thread's untimed wait, so Join can return; echo lives on this stack and must
    // outlast that thread.
    shutdown(fds[0], SHUT_RDWR);
    base::PlatformThread::Join(handle);
    close(epoll_fd);
    close(fds[0]);
    close(fds[1]);
}
BENCHMARK(BM_EpollPingPongFloor)->Name("IpcRoundTrip/floor")->Arg(64)->Arg(4096)->UseRealTime();

BENCHMARK_MAIN();
