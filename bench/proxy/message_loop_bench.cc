#include <benchmark/benchmark.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <memory>
#include <thread>

#include "proxy/base/bind.h"
#include "proxy/base/location.h"
#include "proxy/base/message_loop.h"
#include "proxy/base/thread.h"
#include "proxy/base/waitable_event.h"

// Cross-thread post and run: this thread posts a batch of small tasks and a
// last one that signals, to a loop that runs on a thread of its own, and waits
// for the signal. The anchor (".../base") is the same exchange with a
// Boost.Asio io_context run by one thread: with a reactor (an epoll wait, as
// the I/O loop) and without one (a condition variable, as the default loop).
// Compare pairs in one run with --benchmark_enable_random_interleaving=true.

namespace
{

const int kBatch = 1000;

void Increment(int *count)
{
    ++*count;
}

void QuitCurrent()
{
    base::MessageLoop::current()->Quit();
}

void Signal(base::WaitableEvent *event)
{
    event->Signal();
}

void LoopPostRun(benchmark::State &state, base::MessageLoop::Type type)
{
    base::Thread thread("bench");
    thread.StartWithOptions(base::Thread::Options(type, 0));
    base::MessageLoop *loop = thread.message_loop();
    int count = 0;
    base::WaitableEvent done(false, false);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            loop->PostTask(FROM_HERE, base::Bind(&Increment, &count));
        loop->PostTask(FROM_HERE, base::Bind(&Signal, &done));
        done.Wait();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    thread.Stop();
}

void AsioPostRun(benchmark::State &state, bool with_reactor)
{
    boost::asio::io_context io(1);
    // A timer service makes the scheduler wait in its epoll reactor.
    std::unique_ptr<boost::asio::steady_timer> timer;
    if (with_reactor)
        timer.reset(new boost::asio::steady_timer(io));
    auto work = boost::asio::make_work_guard(io);
    std::thread runner([&io] { io.run(); });
    int count = 0;
    base::WaitableEvent done(false, false);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            boost::asio::post(io, [&count] { ++count; });
        boost::asio::post(io, [&done] { done.Signal(); });
        done.Wait();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    work.reset();
    runner.join();
}

} // namespace

static void IoLoopPostRunOurs(benchmark::State &state)
{
    LoopPostRun(state, base::MessageLoop::TYPE_IO);
}
BENCHMARK(IoLoopPostRunOurs)->Name("IoLoopPostRun/ours")->UseRealTime();

static void IoLoopPostRunBase(benchmark::State &state)
{
    AsioPostRun(state, true);
}
BENCHMARK(IoLoopPostRunBase)->Name("IoLoopPostRun/base")->UseRealTime();

static void DefaultLoopPostRunOurs(benchmark::State &state)
{
    LoopPostRun(state, base::MessageLoop::TYPE_DEFAULT);
}
BENCHMARK(DefaultLoopPostRunOurs)->Name("DefaultLoopPostRun/ours")->UseRealTime();

static void DefaultLoopPostRunBase(benchmark::State &state)
{
    AsioPostRun(state, false);
}
BENCHMARK(DefaultLoopPostRunBase)->Name("DefaultLoopPostRun/base")->UseRealTime();

// Posting and running on the loop's own thread, in batches (no anchor).
static void BM_PostTaskSameThread(benchmark::State &state)
{
    const int batch = static_cast<int>(state.range(0));
    base::MessageLoop loop;
    int count = 0;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            loop.PostTask(FROM_HERE, base::Bind(&Increment, &count));
        loop.PostTask(FROM_HERE, base::Bind(&QuitCurrent));
        loop.Run();
    }
    state.SetItemsProcessed(state.iterations() * batch);
    benchmark::DoNotOptimize(count);
}
BENCHMARK(BM_PostTaskSameThread)->Arg(1000);

BENCHMARK_MAIN();
