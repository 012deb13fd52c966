#include <benchmark/benchmark.h>

#include "proxy/base/bind.h"
#include "proxy/base/location.h"
#include "proxy/base/message_loop.h"
#include "proxy/base/thread.h"
#include "proxy/base/waitable_event.h"

namespace
{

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

} // namespace

// Posting and running on the loop's own thread, in batches.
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

// Posting from this thread to a worker thread of each loop type.
static void BM_PostTaskToThread(benchmark::State &state)
{
    const int batch = 1000;
    base::Thread thread("bench");
    thread.StartWithOptions(base::Thread::Options(static_cast<base::MessageLoop::Type>(state.range(0)), 0));
    base::MessageLoop *loop = thread.message_loop();
    int count = 0;
    base::WaitableEvent done(false, false);
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            loop->PostTask(FROM_HERE, base::Bind(&Increment, &count));
        loop->PostTask(FROM_HERE, base::Bind(&Signal, &done));
        done.Wait();
    }
    state.SetItemsProcessed(state.iterations() * batch);
    thread.Stop();
}
BENCHMARK(BM_PostTaskToThread)
    ->Arg(base::MessageLoop::TYPE_DEFAULT)
    ->Arg(base::MessageLoop::TYPE_IO)
    ->UseRealTime();

BENCHMARK_MAIN();
