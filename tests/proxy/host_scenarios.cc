// A host program of the proxy library, built only against its public header:
// it loads libproxy.so with dlopen and drives the five exports and the
// interfaces against the fake device service. Each test is one scenario and
// runs in a process of its own (test_proxy_host starts them), with
// $ZEPHIPC_DIR naming a private folder.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "proxy/include/proxy.h"

extern char **environ;

namespace
{

using Clock = std::chrono::steady_clock;
// For what is to happen: generous, as a busy machine may keep a thread or a
// starting service waiting for seconds; a passing wait ends as soon as it is met.
const std::chrono::milliseconds kWait(20000);
// A release waits for no service: about a poll interval and a few thread switches,
// however long that takes on a busy machine; one that waited on would never end.
const std::chrono::milliseconds kPromptRelease(5000);

struct Exports {
    decltype(&CreateProxy) create = nullptr;
    decltype(&ProxyInit) init = nullptr;
    decltype(&ProxyRegister) reg = nullptr;
    decltype(&ProxyRelease) release = nullptr;
    decltype(&ProxyRequest) request = nullptr;
};

Exports Load(const char *path)
{
    Exports e;
    void *library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        ADD_FAILURE() << dlerror();
        return e;
    }
    e.create = reinterpret_cast<decltype(&CreateProxy)>(dlsym(library, "CreateProxy"));
    e.init = reinterpret_cast<decltype(&ProxyInit)>(dlsym(library, "ProxyInit"));
    e.reg = reinterpret_cast<decltype(&ProxyRegister)>(dlsym(library, "ProxyRegister"));
    e.release = reinterpret_cast<decltype(&ProxyRelease)>(dlsym(library, "ProxyRelease"));
    e.request = reinterpret_cast<decltype(&ProxyRequest)>(dlsym(library, "ProxyRequest"));
    EXPECT_TRUE(e.create && e.init && e.reg && e.release && e.request);
    return e;
}

std::string ThreadName()
{
    char name[32] = {0};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    return name;
}

struct Received {
    int32_t type;
    int32_t id;
    std::string data;
    bool zero_terminated;
    std::string thread;
};

// Everything the library tells the host, from whichever thread.
class Recorder
{
public:
    void Status(int32_t status)
    {
        std::lock_guard<std::mutex> hold(lock_);
        statuses_.push_back(status);
        status_threads_.push_back(ThreadName());
        changed_.notify_all();
    }
    void Disconnected()
    {
        std::lock_guard<std::mutex> hold(lock_);
        disconnects_.push_back(ThreadName());
        changed_.notify_all();
    }
    void Message(int32_t type, int32_t id, const char *data, int32_t length)
    {
        std::lock_guard<std::mutex> hold(lock_);
        messages_.push_back(
            {type, id, std::string(data, static_cast<size_t>(length)), data[length] == '\0', ThreadName()});
        changed_.notify_all();
    }

    bool WaitFor(const std::function<bool()> &done, std::chrono::milliseconds limit = kWait)
    {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, limit, done);
    }
    bool WaitStatuses(size_t n)
    {
        return WaitFor([&] { return statuses_.size() >= n; });
    }
    bool WaitDisconnects(size_t n)
    {
        return WaitFor([&] { return disconnects_.size() >= n; });
    }
    bool WaitMessages(size_t n)
    {
        return WaitFor([&] { return messages_.size() >= n; });
    }
    // Until a message with this id and data has arrived.
    bool WaitMessage(int32_t id, const std::string &data)
    {
        return WaitFor([&] {
            return std::any_of(messages_.begin(), messages_.end(),
                               [&](const Received &m) { return m.id == id && m.data == data; });
        });
    }

    std::vector<int32_t> statuses()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return statuses_;
    }
    std::vector<std::string> status_threads()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return status_threads_;
    }
    std::vector<std::string> disconnects()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return disconnects_;
    }
    std::vector<Received> messages()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return messages_;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> hold(lock_);
        statuses_.clear();
        status_threads_.clear();
        disconnects_.clear();
        messages_.clear();
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<int32_t> statuses_;
    std::vector<std::string> status_threads_;
    std::vector<std::string> disconnects_;
    std::vector<Received> messages_;
};

class HostCallback : public ProxyCallback
{
public:
    explicit HostCallback(Recorder *recorder) : recorder_(recorder) {}
    virtual ~HostCallback() {}

    void OnStatus(int32_t status) override { recorder_->Status(status); }
    void OnDisconnected() override { recorder_->Disconnected(); }
    void OnMessage(int32_t type, int32_t id, const char *data, int32_t length) override
    {
        recorder_->Message(type, id, data, length);
    }

protected:
    Recorder *recorder_;
};

// The plain functions record into their own recorder.
Recorder g_plain;
void PlainStatus(int32_t status)
{
    g_plain.Status(status);
}
void PlainDisconnected()
{
    g_plain.Disconnected();
}
void PlainMessage(int32_t type, int32_t id, const char *data, int32_t length)
{
    g_plain.Message(type, id, data, length);
}

std::string ServiceDir()
{
    const char *dir = getenv("ZEPHIPC_DIR");
    return dir ? dir : "";
}

std::vector<std::string> ServiceLog()
{
    std::vector<std::string> lines;
    std::ifstream in(ServiceDir() + "/service.log");
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

size_t CountLog(const std::string &prefix)
{
    std::vector<std::string> lines = ServiceLog();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string &line) {
        return line.compare(0, prefix.size(), prefix) == 0;
    }));
}

bool WaitLog(const std::string &prefix, size_t count = 1, std::chrono::milliseconds limit = kWait)
{
    Clock::time_point end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (CountLog(prefix) >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool WaitSocketGone()
{
    Clock::time_point end = Clock::now() + kWait;
    struct stat info;
    while (stat((ServiceDir() + "/zephipc.rideridadavev").c_str(), &info) == 0) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The host starts a service itself (the library only starts one when none is there).
void StartServiceByHost(bool silent)
{
    std::string program = FAKE_SERVICE;
    std::vector<char *> argv = {const_cast<char *>(program.c_str()), const_cast<char *>("--by-host")};
    if (silent)
        argv.push_back(const_cast<char *>("--silent"));
    argv.push_back(nullptr);
    size_t starts = CountLog("start ");
    pid_t pid = 0;
    ASSERT_EQ(0, posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ));
    // Reaped by a thread of its own: the service outlives nothing but the test.
    std::thread([pid] {
        int status;
        waitpid(pid, &status, 0);
    }).detach();
    ASSERT_TRUE(WaitLog("start ", starts + 1));
}

// Requests until one is accepted: the proxy reconnects in 100 ms steps.
int32_t RequestWhenConnected(const Exports &e, int32_t type, const std::string &data)
{
    Clock::time_point end = Clock::now() + kWait;
    while (Clock::now() < end) {
        int32_t id = e.request(type, data.data(), static_cast<int32_t>(data.size()));
        if (id != -1)
            return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

void Command(const Exports &e, const std::string &command)
{
    ASSERT_NE(-1, RequestWhenConnected(e, 100, command)) << command;
}

// Registration is how a host learns that the proxy is connected: it waits
// for the connection before it runs.
void RegisterAndWait(const Exports &e, Recorder *recorder, int32_t app_id, const std::string &key,
                     int32_t expected)
{
    size_t before = recorder->statuses().size();
    e.reg(app_id, key.c_str());
    ASSERT_TRUE(recorder->WaitStatuses(before + 1)) << key;
    EXPECT_EQ(expected, recorder->statuses()[before]);
}

class Scenarios : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(ServiceDir().empty()) << "ZEPHIPC_DIR must name a private folder";
        e_ = Load(PROXY_HOST_LIBRARY);
        ASSERT_TRUE(e_.create);
    }

    void TearDown() override
    {
        // A failed scenario leaves the proxy running; ending the process
        // normally would then wait on its threads.
        if (HasFailure()) {
            fflush(stdout);
            fflush(stderr);
            _exit(1);
        }
    }

    // A proxy with the callback object, registered and so connected.
    void StartConnected(ProxyCallback *callback)
    {
        ASSERT_TRUE(e_.create(callback, nullptr));
        RegisterAndWait(e_, &recorder_, 1, "result=2", 2);
    }

    Exports e_;
    Recorder recorder_;
};

TEST_F(Scenarios, RegisterRequestEchoRelease)
{
    HostCallback callback(&recorder_);
    IZephSdkProxy *proxy = nullptr;
    IZephSdkProxy *again = nullptr;
    ASSERT_TRUE(e_.create(&callback, &proxy));
    ASSERT_TRUE(e_.create(&callback, &again));
    EXPECT_EQ(proxy, again);
    // Before the service's hello nothing is accepted and no id is used.
    EXPECT_EQ(-1, proxy->Request(7, "early", 5));

    // Only the low 16 bits of the application id travel; the first envelope carries id 0.
    RegisterAndWait(e_, &recorder_, 65536 + 4464, "result=7", 7);
    EXPECT_EQ(1u, CountLog("register 0 4464 result=7"));
    EXPECT_EQ("proxyworkthread", recorder_.status_threads()[0]);

    EXPECT_EQ(1, proxy->Request(7, "hello", 5));
    EXPECT_EQ(-1, proxy->Request(7, "x", -1));
    EXPECT_EQ(2, e_.request(12, nullptr, 0));
    const char binary[] = {'a', '\0', 'b'};
    EXPECT_EQ(3, e_.request(13, binary, 3));
    ASSERT_TRUE(recorder_.WaitMessages(3));
    std::vector<Received> got = recorder_.messages();
    EXPECT_EQ(7, got[0].type);
    EXPECT_EQ(1, got[0].id);
    EXPECT_EQ("hello", got[0].data);
    EXPECT_TRUE(got[0].zero_terminated);
    EXPECT_EQ("proxyworkthread", got[0].thread);
    EXPECT_EQ(12, got[1].type);
    EXPECT_EQ(2, got[1].id);
    EXPECT_EQ("", got[1].data);
    EXPECT_EQ(std::string(binary, 3), got[2].data);

    // A second registration at any time; -1 arrives as 65535 and carries the last id.
    proxy->Register(-1, nullptr);
    ASSERT_TRUE(WaitLog("register 3 65535 "));
    ASSERT_TRUE(recorder_.WaitStatuses(2));
    EXPECT_EQ(0, recorder_.statuses()[1]);

    Clock::time_point start = Clock::now();
    proxy->Release();
    EXPECT_LT(Clock::now() - start, kPromptRelease);
    EXPECT_TRUE(recorder_.disconnects().empty());
    ASSERT_TRUE(WaitLog("client-gone"));
}

TEST_F(Scenarios, IdsFromEightThreadsAreExactlyOneTo1600)
{
    HostCallback callback(&recorder_);
    ASSERT_NO_FATAL_FAILURE(StartConnected(&callback));

    const int kThreads = 8, kPerThread = 200;
    std::vector<std::vector<std::pair<int32_t, std::string>>> sent(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                std::string data = std::to_string(t) + ":" + std::to_string(i);
                sent[t].push_back({e_.request(20 + t, data.data(), static_cast<int32_t>(data.size())), data});
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    std::set<int32_t> ids;
    std::map<int32_t, std::string> expected;
    for (const auto &list : sent)
        for (const auto &entry : list) {
            ids.insert(entry.first);
            expected[entry.first] = entry.second;
        }
    ASSERT_EQ(1600u, ids.size());
    EXPECT_EQ(1, *ids.begin());
    EXPECT_EQ(1600, *ids.rbegin());

    ASSERT_TRUE(recorder_.WaitMessages(1600));
    std::set<int32_t> echoed;
    for (const Received &message : recorder_.messages()) {
        EXPECT_EQ(expected[message.id], message.data);
        echoed.insert(message.id);
    }
    EXPECT_EQ(ids, echoed);
    e_.release();
}

TEST_F(Scenarios, NotConnectedGivesMinusOneAndStatusFourAbsentSocketStatusThree)
{
    HostCallback callback(&recorder_);
    ASSERT_NO_FATAL_FAILURE(StartConnected(&callback));

    Command(e_, "exit-notice");
    ASSERT_TRUE(recorder_.WaitDisconnects(1));
    ASSERT_TRUE(WaitSocketGone());
    EXPECT_EQ(-1, e_.request(7, "x", 1));
    RegisterAndWait(e_, &recorder_, 1, "result=2", 3);

    // A service that takes the connection but never says hello. The first service's
    // accept is in the log as well: only a new one shows this one is listening.
    const size_t accepts = CountLog("accept");
    StartServiceByHost(true);
    ASSERT_TRUE(WaitLog("accept", accepts + 1));
    EXPECT_EQ(-1, e_.request(7, "x", 1));
    RegisterAndWait(e_, &recorder_, 1, "result=2", 4);
    // The service announced its exit: the library started none itself.
    EXPECT_EQ(1u, CountLog("start library"));
    e_.release();
}

TEST_F(Scenarios, ExitNoticeDisconnectsOnIpcThreadThenReconnects)
{
    HostCallback callback(&recorder_);
    ASSERT_NO_FATAL_FAILURE(StartConnected(&callback));

    // The notice as an IPC message of its own, then inside an envelope.
    const char *notices[] = {"exit-notice", "exit-envelope-notice"};
    for (size_t round = 0; round < 2; ++round) {
        SCOPED_TRACE(notices[round]);
        Command(e_, notices[round]);
        ASSERT_TRUE(recorder_.WaitDisconnects(round + 1));
        EXPECT_EQ("proxyipcclientt", recorder_.disconnects()[round]);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(round + 1, CountLog("start ")) << "the library started a service after its exit notice";

        StartServiceByHost(false);
        int32_t id = RequestWhenConnected(e_, 7, "again");
        ASSERT_NE(-1, id);
        ASSERT_TRUE(recorder_.WaitMessage(id, "again"));
    }
    EXPECT_EQ(1u, CountLog("start library"));
    EXPECT_EQ(2u, CountLog("start host"));
    e_.release();
}

TEST_F(Scenarios, ServiceDiesWithoutNoticeIsStartedAgainBesideTheLibrary)
{
    HostCallback callback(&recorder_);
    ASSERT_NO_FATAL_FAILURE(StartConnected(&callback));
    ASSERT_EQ(1u, CountLog("start library"));

    Command(e_, "die");
    ASSERT_TRUE(recorder_.WaitDisconnects(1));
    EXPECT_EQ("proxyipcclientt", recorder_.disconnects()[0]);
    ASSERT_TRUE(WaitLog("start library", 2));
    int32_t id = RequestWhenConnected(e_, 7, "back");
    ASSERT_NE(-1, id);
    ASSERT_TRUE(recorder_.WaitMessages(1));
    EXPECT_EQ("back", recorder_.messages()[0].data);
    RegisterAndWait(e_, &recorder_, 1, "result=5", 5);
    e_.release();
}

TEST_F(Scenarios, ServiceThatDiesRightAfterItsFirstHelloIsStartedAgain)
{
    // The connection lasts only as long as the service's hello takes to
    // arrive; the library's wait for its first connection must not miss it.
    setenv("ZEPH_FAKE_SERVICE", "die-after-hello", 1);
    HostCallback callback(&recorder_);
    ASSERT_TRUE(e_.create(&callback, nullptr));
    ASSERT_TRUE(WaitLog("died-after-hello"));
    ASSERT_TRUE(recorder_.WaitDisconnects(1));
    ASSERT_TRUE(WaitLog("start library", 2));
    int32_t id = RequestWhenConnected(e_, 7, "back");
    ASSERT_NE(-1, id);
    ASSERT_TRUE(recorder_.WaitMessage(id, "back"));
    RegisterAndWait(e_, &recorder_, 1, "result=5", 5);
    EXPECT_EQ(1u, CountLog("died-after-hello"));
    e_.release();
}

// CPU clock ticks (user and system) of the library's two threads so far.
long LibraryThreadTicks()
{
    long ticks = 0;
    DIR *tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    while (struct dirent *entry = readdir(tasks)) {
        std::ifstream in(std::string("/proc/self/task/") + entry->d_name + "/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        std::string name = stat.substr(open + 1, close - open - 1);
        if (name != "proxyworkthread" && name != "proxyipcclientt")
            continue;
        // After the name: state, then fields 4..13, then utime and stime.
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int i = 3; i <= 13 && fields >> field; ++i) {
        }
        fields >> utime >> stime;
        ticks += utime + stime;
    }
    closedir(tasks);
    return ticks;
}

TEST_F(Scenarios, IdleLibraryThreadsUseNoCpu)
{
    HostCallback callback(&recorder_);
    ASSERT_NO_FATAL_FAILURE(StartConnected(&callback));
    // A burst of requests first: the threads may spin while requests come.
    for (int i = 0; i < 200; ++i) {
        int32_t id = e_.request(7, "busy", 4);
        ASSERT_NE(-1, id);
        ASSERT_TRUE(recorder_.WaitMessage(id, "busy"));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    long before = LibraryThreadTicks();
    ASSERT_GE(before, 0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    long used = LibraryThreadTicks() - before;
    // Asleep, they use none; the bound only allows for a busy machine's noise.
    EXPECT_LT(used * 1000 / sysconf(_SC_CLK_TCK), 100) << used << " ticks in an idle second";
    e_.release();
}

TEST_F(Scenarios, ExitRequestAfterResultOneCarriesTheServicePath)
{
    HostCallback callback(&recorder_);
    ASSERT_TRUE(e_.create(&callback, nullptr));
    e_.reg(3, "result=1");
    ASSERT_TRUE(WaitLog("exit-request "));
    std::vector<std::string> lines = ServiceLog();
    std::string line = *std::find_if(lines.begin(), lines.end(), [](const std::string &l) {
        return l.compare(0, 13, "exit-request ") == 0;
    });
    std::string library_dir = PROXY_HOST_LIBRARY;
    library_dir = library_dir.substr(0, library_dir.rfind('/'));
    // The doubled separator before the service folder is what services expect.
    EXPECT_EQ("exit-request 0 " + library_dir + "//vavavaz/zavorazava.exe", line);
    // The service leaves with its notice and is not started again.
    ASSERT_TRUE(recorder_.WaitDisconnects(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(recorder_.statuses().empty());
    EXPECT_EQ(1u, CountLog("start "));
    e_.release();
}

TEST_F(Scenarios, ExitRequestWithoutServiceFileGivesStatusZero)
{
    // A copy of the library with no service beside it: the host starts one.
    StartServiceByHost(false);
    Exports bare = Load(PROXY_BARE_LIBRARY);
    ASSERT_TRUE(bare.create);
    HostCallback callback(&recorder_);
    ASSERT_TRUE(bare.create(&callback, nullptr));
    RegisterAndWait(bare, &recorder_, 3, "result=1", 0);
    EXPECT_EQ(0u, CountLog("exit-request"));
    bare.release();
}

TEST_F(Scenarios, ServiceThatAppearsLaterIsFound)
{
    // Nothing beside this copy: the start fails, and connecting is retried
    // until the host starts a service.
    Exports bare = Load(PROXY_BARE_LIBRARY);
    ASSERT_TRUE(bare.create);
    HostCallback callback(&recorder_);
    ASSERT_TRUE(bare.create(&callback, nullptr));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(-1, bare.request(7, "x", 1));
    StartServiceByHost(false);
    RegisterAndWait(bare, &recorder_, 1, "result=5", 5);
    bare.release();
}

TEST_F(Scenarios, NestedAndGarbageEnvelopes)
{
    // protobuf's own complaints must not reach the host's stderr.
    std::string err_path = ServiceDir() + "/host-stderr.txt";
    int saved_err = dup(2);
    int err_fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(err_fd, 0);
    dup2(err_fd, 2);
    close(err_fd);
    char exe[4096] = {0};
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof(exe) - 1), 0);
    std::string debug_log = std::string(exe).substr(0, std::string(exe).rfind('/')) + "/debug.log";
    std::ifstream before(debug_log, std::ios::ate);
    std::streamoff log_start = before ? static_cast<std::streamoff>(before.tellg()) : 0;

    HostCallback callback(&recorder_);
    ASSERT_NO_FATAL_FAILURE(StartConnected(&callback));

    // Nesting up to eight envelopes arrives as the innermost; deeper is dropped.
    for (const char *command : {"nested 2", "nested 8", "nested 9", "nested 5000", "garbage"})
        Command(e_, command);
    ASSERT_TRUE(recorder_.WaitMessage(0, "after-garbage"));
    std::vector<Received> got = recorder_.messages();
    ASSERT_EQ(3u, got.size());
    EXPECT_EQ(7, got[0].type);
    EXPECT_EQ(2, got[0].id);
    EXPECT_EQ("nested 2", got[0].data);
    EXPECT_EQ(8, got[1].id);
    EXPECT_EQ(8, got[2].type);
    EXPECT_EQ(1u, recorder_.statuses().size()) << "a registration reply that did not parse reached the host";

    // Still connected and answering.
    RegisterAndWait(e_, &recorder_, 1, "result=6", 6);
    e_.release();

    dup2(saved_err, 2);
    close(saved_err);
    std::ifstream err(err_path);
    std::string err_text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::string::npos, err_text.find("libprotobuf")) << err_text;
    std::ifstream log(debug_log);
    log.seekg(log_start);
    std::string log_text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos,
              log_text.find("protobuf: Can't parse message of type \"vavavaz_msg.RegisterRs\""))
        << log_text;
}

TEST_F(Scenarios, CallbackObjectTakesPrecedenceOverPlainFunctions)
{
    HostCallback callback(&recorder_);
    e_.init(&PlainStatus, &PlainDisconnected, &PlainMessage);
    IZephSdkProxy *proxy = nullptr;
    ASSERT_TRUE(e_.create(&callback, &proxy));
    RegisterAndWait(e_, &recorder_, 1, "result=11", 11);
    ASSERT_NE(-1, proxy->Request(7, "object", 6));
    ASSERT_TRUE(recorder_.WaitMessages(1));
    Command(e_, "exit-notice");
    ASSERT_TRUE(recorder_.WaitDisconnects(1));
    StartServiceByHost(false);
    ASSERT_NE(-1, RequestWhenConnected(e_, 7, "object again"));
    ASSERT_TRUE(recorder_.WaitMessages(2));

    // A null object hands the events back to the plain functions.
    IZephSdkProxy *same = nullptr;
    ASSERT_TRUE(e_.create(nullptr, &same));
    EXPECT_EQ(proxy, same);
    RegisterAndWait(e_, &g_plain, 1, "result=12", 12);
    ASSERT_NE(-1, proxy->Request(7, "plain", 5));
    ASSERT_TRUE(g_plain.WaitMessages(1));
    EXPECT_EQ("plain", g_plain.messages()[0].data);
    Command(e_, "exit-notice");
    ASSERT_TRUE(g_plain.WaitDisconnects(1));
    EXPECT_EQ("proxyipcclientt", g_plain.disconnects()[0]);

    EXPECT_EQ(std::vector<int32_t>{11}, recorder_.statuses());
    EXPECT_EQ(2u, recorder_.messages().size());
    EXPECT_EQ(1u, recorder_.disconnects().size());
    EXPECT_EQ(std::vector<int32_t>{12}, g_plain.statuses());
    EXPECT_EQ(1u, g_plain.messages().size());
    e_.release();
}

TEST_F(Scenarios, ReleaseAsFirstCallThenANewProxy)
{
    Clock::time_point start = Clock::now();
    e_.release();
    EXPECT_LT(Clock::now() - start, kPromptRelease);
    // The first call made a proxy, which attempted the service start.
    ASSERT_TRUE(WaitLog("start library"));

    HostCallback callback(&recorder_);
    ASSERT_TRUE(e_.create(&callback, nullptr));
    RegisterAndWait(e_, &recorder_, 1, "result=3", 3);
    ASSERT_NE(-1, e_.request(7, "new", 3));
    ASSERT_TRUE(recorder_.WaitMessages(1));
    EXPECT_EQ(1, recorder_.messages()[0].id) << "a new proxy counts its ids from the start";
    e_.release();
}

TEST_F(Scenarios, ReleaseWhileWaitingForTheService)
{
    // The service the library starts never says hello.
    setenv("ZEPH_FAKE_SERVICE", "silent", 1);
    HostCallback callback(&recorder_);
    ASSERT_TRUE(e_.create(&callback, nullptr));
    e_.reg(1, "result=2");
    ASSERT_TRUE(WaitLog("accept"));
    EXPECT_EQ(-1, e_.request(7, "x", 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));

    Clock::time_point start = Clock::now();
    e_.release();
    EXPECT_LT(Clock::now() - start, kPromptRelease);
    // The queued registration is not answered during the release.
    EXPECT_TRUE(recorder_.statuses().empty());
}

// Releases the proxy from inside a callback.
class ReleasingCallback : public HostCallback
{
public:
    ReleasingCallback(Recorder *recorder, const Exports &e) : HostCallback(recorder), e_(e) {}

    void OnStatus(int32_t status) override
    {
        e_.release();
        HostCallback::OnStatus(status);
    }
    void OnDisconnected() override
    {
        e_.release();
        HostCallback::OnDisconnected();
    }

private:
    Exports e_;
};

TEST_F(Scenarios, CallbackThatCallsProxyRelease)
{
    ReleasingCallback callback(&recorder_, e_);
    // On the work thread, from the status callback.
    ASSERT_TRUE(e_.create(&callback, nullptr));
    RegisterAndWait(e_, &recorder_, 1, "result=2", 2);

    // The released proxy is gone: the next call makes a new one that works.
    HostCallback plain(&recorder_);
    ASSERT_TRUE(e_.create(&plain, nullptr));
    RegisterAndWait(e_, &recorder_, 1, "result=3", 3);
    ASSERT_EQ(1, RequestWhenConnected(e_, 7, "after"));
    ASSERT_TRUE(recorder_.WaitMessages(1));

    // On the IPC thread, from the disconnected callback.
    ASSERT_TRUE(e_.create(&callback, nullptr));
    Command(e_, "exit-notice");
    ASSERT_TRUE(recorder_.WaitDisconnects(1));

    StartServiceByHost(false);
    ASSERT_TRUE(e_.create(&plain, nullptr));
    RegisterAndWait(e_, &recorder_, 1, "result=4", 4);
    e_.release();
}

} // namespace
