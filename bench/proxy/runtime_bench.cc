#include <benchmark/benchmark.h>

#include <string>

#include "proxy/base/debug/trace_event.h"
#include "proxy/base/utf_string_conversions.h"

// A trace point costs a pointer test and a byte test while tracing is off.
static void BM_DisabledTracePoint(benchmark::State &state)
{
    for (auto _ : state) {
        TRACE_EVENT_FLOW_BEGIN0("ipc", "IPC", 1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DisabledTracePoint);

static void BM_UTF8ToWide(benchmark::State &state)
{
    std::string text;
    for (int i = 0; i < 256; ++i)
        text += "pipe \xE4\xB8\xAD\xF0\x9F\x98\x80 ";
    for (auto _ : state)
        benchmark::DoNotOptimize(base::UTF8ToWide(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_UTF8ToWide);

BENCHMARK_MAIN();
