// Sealing and opening of request bodies, and base64 against coreutils' base64.
#include "app/requestcipher.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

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

void base64EncodeOnly(benchmark::State &state)
{
    const std::string data = randomBytes(std::size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(base64Encode(data));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(base64EncodeOnly)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

void base64DecodeOnly(benchmark::State &state)
{
    const std::string text = base64Encode(randomBytes(std::size_t(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(base64Decode(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(base64DecodeOnly)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// The same data through "base64 -w0" of coreutils, output to /dev/null. The
// time includes starting the process: size 0 measures that alone.
void coreutilsBase64(benchmark::State &state)
{
    char path[] = "/tmp/lumora-bench-b64-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    const std::string data = randomBytes(std::size_t(state.range(0)));
    if (write(fd, data.data(), data.size()) != ssize_t(data.size())) {
        close(fd);
        unlink(path);
        state.SkipWithError("temporary file not written");
        return;
    }
    close(fd);
    for (auto _ : state) {
        const pid_t pid = fork();
        if (pid == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            execlp("base64", "base64", "-w0", path, static_cast<char *>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("base64 of coreutils failed");
            break;
        }
    }
    unlink(path);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(coreutilsBase64)->Arg(0)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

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
