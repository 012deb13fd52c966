// A request through the library to the fake device service and its echo back
// to the host's callback, against a raw Unix-socket ping-pong of the same
// bytes with the same service process. The ratio of the two is what the
// library's threads and tasks cost a host. ".../floor" is the raw ping-pong
// behind four sleeping hand-offs between threads shaped like the library's
// (host -> work -> I/O thread, which does the socket round trip, -> work ->
// host): what a library that sleeps at every hand-off cannot beat.
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "proxy/include/proxy.h"
#include "tests/proxy/wire_frames.h"

namespace
{

// The raw frames and the library requests carry this same type, so both ask the service for the
// same work.
const int32_t kEchoType = 7;

// The pointer types are taken from the header's declarations, so a changed signature there changes
// these too. SetUp fills them by name, and TearDown tests release for null because it also runs
// after a failed SetUp.
struct Exports {
    decltype(&CreateProxy) create;
    decltype(&ProxyRegister) reg;
    decltype(&ProxyRelease) release;
    decltype(&ProxyRequest) request;
};

// Turns the library's callbacks into blocking waits: a callback stores its value under the lock
// and wakes the benchmark thread, which rechecks its condition.
class Waiter : public ProxyCallback
{
public:
    void OnStatus(int32_t status) override
    {
        std::lock_guard<std::mutex> hold(lock_);
        status_ = status;
        changed_.notify_all();
    }
    void OnDisconnected() override {}
    void OnMessage(int32_t, int32_t id, const char *, int32_t) override
    {
        std::lock_guard<std::mutex> hold(lock_);
        last_id_ = id;
        changed_.notify_all();
    }

    // Any status but the initial -100 ends the wait, whether it means success or not. False means
    // that none came within ten seconds.
    bool WaitStatus()
    {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, std::chrono::seconds(10), [&] { return status_ != -100; });
    }
    // A reply that came before this call is still found in last_id_. Only the latest id is kept
    // and the wait has no time limit, so there must be one request in flight at a time.
    void WaitReply(int32_t id)
    {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [&] { return last_id_ == id; });
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int32_t status_ = -100;
    int32_t last_id_ = 0;
};

Exports g_exports;
Waiter g_waiter;
std::string g_dir;
int g_raw_fd = -1;

// Low seven bits first, with the top bit set on all but the last byte: 300 gives 0xAC, then 300 >>
// 7 = 2 gives 0x02.
void AppendVarint(std::string *out, uint64_t value)
{
    while (value >= 0x80) {
        out->push_back(static_cast<char>(value | 0x80));
        value >>= 7;
    }
    out->push_back(static_cast<char>(value));
}

// What the library writes for a request: a channel message of type 1 holding
// the pickled envelope (type, id, data).
std::string RequestFrame(int32_t id, const std::string &data)
{
    std::string envelope;
    envelope.push_back(0x08);
    AppendVarint(&envelope, kEchoType);
    envelope.push_back(0x10);
    // Going through uint32_t keeps a negative id at five bytes; widened directly to 64 bits it
    // would be sign-extended and take ten.
    AppendVarint(&envelope, static_cast<uint32_t>(id));
    envelope.push_back(0x1A);
    AppendVarint(&envelope, data.size());
    envelope += data;
    return wire::Frame(wire::kEnvelopeType, wire::Pickled(envelope));
}

// The frame is built before the loop, so that only the socket exchange is timed. Bytes count
// twice, for the way out and back: 1000 iterations of 64 bytes report 128000.
void Base(benchmark::State &state)
{
    std::string frame = RequestFrame(1, std::string(static_cast<size_t>(state.range(0)), 'p'));
    std::string reply;
    for (auto _ : state) {
        if (!wire::WriteAll(g_raw_fd, frame) || !wire::ReadFrame(g_raw_fd, &reply)) {
            state.SkipWithError("raw socket failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0) * 2);
}

// A negative id must end the loop before WaitReply, which would otherwise wait without limit for a
// reply to it.
void Ours(benchmark::State &state)
{
    std::string data(static_cast<size_t>(state.range(0)), 'p');
    for (auto _ : state) {
        int32_t id = g_exports.request(kEchoType, data.data(), static_cast<int32_t>(data.size()));
        if (id < 0) {
            state.SkipWithError("not connected");
            break;
        }
        g_waiter.WaitReply(id);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0) * 2);
}

// One thread's mailbox: a sleeping hand-off, the waker signals after unlocking.
class Mailbox
{
public:
    // An untaken value is overwritten, so the protocol must keep at most one value under way in a
    // mailbox.
    void Put(int value)
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            value_ = value;
        }
        changed_.notify_one();
    }
    int Take()
    {
        std::unique_lock<std::mutex> hold(lock_);
        // 0 stands for an empty box and can't be sent as a value. The test also covers a Put made
        // before this call and spurious wake-ups.
        changed_.wait(hold, [&] { return value_ != 0; });
        int value = value_;
        value_ = 0;
        return value;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int value_ = 0;
};

// One iteration passes 1 to the work thread and on to the I/O thread, whose 3 comes back through
// the work thread to this one. The mailboxes are declared before the threads that use them and
// outlive both, since the joins come first.
void Floor(benchmark::State &state)
{
    std::string frame = RequestFrame(1, std::string(static_cast<size_t>(state.range(0)), 'p'));
    Mailbox to_work, to_io, to_host;
    // 1: a request, 2: stop, 3: a reply, 4: the socket failed.
    std::thread work([&] {
        for (;;) {
            int value = to_work.Take();
            // The stop is handed on before this thread returns, so a single 2 from the host ends
            // both threads.
            if (value == 2) {
                to_io.Put(2);
                return;
            }
            (value == 1 ? to_io : to_host).Put(value);
        }
    });
    std::thread io([&] {
        std::string reply;
        for (;;) {
            if (to_io.Take() == 2)
                return;
            // A failure is reported as 4 and the thread stays in its loop: the host wakes up, and
            // the later stop still finds a reader.
            bool ok = wire::WriteAll(g_raw_fd, frame) && wire::ReadFrame(g_raw_fd, &reply);
            to_work.Put(ok ? 3 : 4);
        }
    });
    for (auto _ : state) {
        to_work.Put(1);
        if (to_host.Take() != 3) {
            state.SkipWithError("raw socket failed");
            break;
        }
    }
    // Reached after a full run and after a failure alike; a std::thread destroyed while still
    // joinable would terminate the process.
    to_work.Put(2);
    work.join();
    io.join();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0) * 2);
}

bool SetUp()
{
    char dir_template[] = "/tmp/proxybench-XXXXXX";
    if (!mkdtemp(dir_template))
        return false;
    g_dir = dir_template;
    // Both variables are set before the library is loaded and used, so that it and any process it
    // starts can see them.
    setenv("ZEPHIPC_DIR", g_dir.c_str(), 1);
    setenv("ZEPH_FAKE_SERVICE", "quiet", 1);

    // RTLD_NOW resolves the library's functions here, so a missing one fails with a message and no
    // lazy binding falls into the measured loops.
    void *library = dlopen(PROXY_HOST_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        return false;
    }
    g_exports.create = reinterpret_cast<decltype(&CreateProxy)>(dlsym(library, "CreateProxy"));
    g_exports.reg = reinterpret_cast<decltype(&ProxyRegister)>(dlsym(library, "ProxyRegister"));
    g_exports.release = reinterpret_cast<decltype(&ProxyRelease)>(dlsym(library, "ProxyRelease"));
    g_exports.request = reinterpret_cast<decltype(&ProxyRequest)>(dlsym(library, "ProxyRequest"));
    g_exports.create(&g_waiter, nullptr);
    g_exports.reg(1, "result=2");
    if (!g_waiter.WaitStatus())
        return false;

    // The baseline is a second client of the same service process.
    g_raw_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    struct sockaddr_un addr;
    memset(&addr, 0, sizeof(addr));
    addr.sun_family = AF_UNIX;
    std::string path = g_dir + "/zephipc.rideridadavev";
    // strncpy adds no terminator when it fills its count; the last byte, zeroed by memset,
    // provides it.
    strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
    if (connect(g_raw_fd, reinterpret_cast<struct sockaddr *>(&addr), sizeof(addr)) != 0)
        return false;
    std::string their_hello;
    // The service's hello is read here, so that the first frame a benchmark reads is the answer to
    // its own request.
    return wire::WriteAll(g_raw_fd, wire::Hello(static_cast<int32_t>(getpid()))) &&
           wire::ReadFrame(g_raw_fd, &their_hello);
}

// Also called when SetUp gave up half way, hence the tests on what may not have been set.
void TearDown()
{
    if (g_raw_fd >= 0)
        close(g_raw_fd);
    if (g_exports.release)
        g_exports.release();
    std::ifstream log(g_dir + "/service.log");
    std::string word, who;
    long pid;
    while (log >> word) {
        // A "start" is followed by a word and a process id. The test for pid > 1 matters because
        // kill takes 0 and negative values as process groups. An unreadable number fails the
        // stream and ends the loop.
        if (word == "start" && log >> who >> pid && pid > 1)
            kill(static_cast<pid_t>(pid), SIGKILL);
    }
    unlink((g_dir + "/service.log").c_str());
    unlink((g_dir + "/zephipc.rideridadavev").c_str());
    // rmdir removes only an empty directory, so the files have to go first.
    rmdir(g_dir.c_str());
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (!SetUp()) {
        fprintf(stderr, "the proxy or the fake service did not come up\n");
        TearDown();
        return 1;
    }
    // Arg supplies state.range(0) and is appended to the name as well, so a row begins
    // "ProxyRoundTrip/base/64/64". Real time is used because much of the work happens in other
    // threads and in the service, which this thread's CPU time leaves out.
    for (int size : {64, 65536}) {
        benchmark::RegisterBenchmark(("ProxyRoundTrip/base/" + std::to_string(size)).c_str(), &Base)
            ->Arg(size)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("ProxyRoundTrip/ours/" + std::to_string(size)).c_str(), &Ours)
            ->Arg(size)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("ProxyRoundTrip/floor/" + std::to_string(size)).c_str(), &Floor)
            ->Arg(size)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    TearDown();
    return 0;
}
