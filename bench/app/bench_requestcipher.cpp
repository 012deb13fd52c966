// Sealing and opening of request bodies, and base64 against Qt's codec.
#include "base/requestcipher.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <random>
#include <string>

namespace
{

const std::string key = "lumora-test-key!";

std::string randomBytes(std::size_t n)
{
    std::mt19937_64 gen(42);
    std::string out(n, '\0');
    for (auto &c : out)
        c = char(gen() & 0xFF);
    return out;
}

void sealRequest(benchmark::State &state)
{
    const std::string body = randomBytes(std::size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(base64Encode(encryptString(key, body)));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(sealRequest)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void openReply(benchmark::State &state)
{
    const std::string body = randomBytes(std::size_t(state.range(0)));
    const std::string wire = base64Encode(encryptString(key, body));
    for (auto _ : state)
        benchmark::DoNotOptimize(decryptString(key, base64Decode(wire)));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(openReply)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// Base64 against Qt's codec on the same bytes, in this process: the work of the
// codec alone. (Against coreutils' program, starting the process and reading the
// file outweighed the encoding at these sizes.)
void encodeBase64(benchmark::State &state, bool ours)
{
    const std::string data = randomBytes(std::size_t(state.range(0)));
    const QByteArray bytes = QByteArray::fromRawData(data.data(), int(data.size()));
    for (auto _ : state) {
        if (ours)
            benchmark::DoNotOptimize(base64Encode(data));
        else
            benchmark::DoNotOptimize(bytes.toBase64());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

void decodeBase64(benchmark::State &state, bool ours)
{
    const std::string text = base64Encode(randomBytes(std::size_t(state.range(0))));
    const QByteArray bytes = QByteArray::fromRawData(text.data(), int(text.size()));
    for (auto _ : state) {
        if (ours)
            benchmark::DoNotOptimize(base64Decode(text));
        else
            benchmark::DoNotOptimize(QByteArray::fromBase64(bytes));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

BENCHMARK_CAPTURE(encodeBase64, ours, true)
    ->Name("Base64Encode/ours")
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(encodeBase64, qt, false)
    ->Name("Base64Encode/base")
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeBase64, ours, true)
    ->Name("Base64Decode/ours")
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeBase64, qt, false)
    ->Name("Base64Decode/base")
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Keep freed blocks for reuse, so that the larger sizes measure the codec
    // rather than faulting in fresh pages for every result.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
