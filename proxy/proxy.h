#ifndef PROXY_PROXY_H_
#define PROXY_PROXY_H_

#include <atomic>
#include <cstdint>
#include <string>

#include "proxy/base/message_loop_proxy.h"
#include "proxy/base/ref_counted.h"
#include "proxy/include/proxy.h"
#include "proxy/listener_host.h"

namespace base
{
class FilePath;
class Thread;
} // namespace base

class CListener;

// The one object behind the exports. It owns the work thread, where all its
// logic and the host's status and message callbacks run, and the IPC thread,
// where the service channel and the disconnected callback run. Host calls
// only post tasks and return.
class Proxy final : public IZephSdkProxy, public ListenerHost
{
public:
    // Values the proxy itself gives the host as status.
    enum {
        kStatusExitWithoutService = 0,
        kStatusServiceAbsent = 3,
        kStatusNotConnected = 4,
    };

    // The singleton, created on first use; any host thread.
    static Proxy *GetProxy();

    // IZephSdkProxy.
    void Release() override;
    void Register(int32_t app_id, const char *key) override;
    int32_t Request(int32_t type, const char *data, int32_t length) override;

    void SetCallback(ProxyCallback *callback);
    void SetFunctions(ProxyStatusCallback status, ProxyDisconnectedCallback disconnected,
                      ProxyMessageCallback message);

    // Any thread: has the work thread start the service when its socket is absent.
    void StartAds() override;
    // IPC thread: a service message for the work thread (the bytes move with it).
    void ProcessMessage(int32_t type, int32_t id, std::string data) override;
    // IPC thread: tells the host the connection broke.
    void NotifyDisconnected() override;

    bool closing() const override { return closing_.load(std::memory_order_acquire); }

    // "zavorazava.exe" in the folder "vavavaz" beside the library.
    static base::FilePath ServicePath();

private:
    Proxy();
    ~Proxy();

    // Work thread.
    void DoStartAds();
    void StartService();
    void DoStartIPC();
    void DoRegister(uint16_t app_id, const std::string &key);
    // Takes the bytes out of the task's bound copy: each task runs once.
    void DoSend(int32_t type, int32_t id, std::string &data);
    void DoProcessMessage(int32_t type, int32_t id, const std::string &data);
    void OnMsgRegisterRs(const std::string &data);
    void GiveStatus(int32_t status);
    void PostSend(int32_t type, const std::string &data, const char *function_name);
    // IPC thread.
    void DoClose();
    // On each of the two threads.
    void SpinWhileActive();
    void MarkActive();

    // Stops and joins both threads, closing the channel between, and deletes
    // the proxy. Never on one of the proxy's own threads.
    void Teardown();
    bool RunsOnOwnThread() const;

    std::atomic<ProxyCallback *> callback_;
    std::atomic<ProxyStatusCallback> status_function_;
    std::atomic<ProxyDisconnectedCallback> disconnected_function_;
    std::atomic<ProxyMessageCallback> message_function_;
    std::atomic<int32_t> request_counter_;
    // Made on the work thread, deleted on the IPC thread once the work thread
    // has stopped.
    std::atomic<CListener *> Listener_;
    base::Thread *ipc_thread_;
    base::Thread *work_thread_;
    base::scoped_refptr<base::MessageLoopProxy> ipc_task_runner_;
    base::scoped_refptr<base::MessageLoopProxy> work_task_runner_;
    std::atomic<bool> closing_;
    // A service start was asked for and has not run yet. The connection wait
    // runs it too: it holds the work thread, where the start task waits.
    std::atomic<bool> start_requested_;
    // Until when (MessagePump::SpinClock) the threads look for work
    // without sleeping: set by each request and each message for the host,
    // so a host in a conversation pays no thread wake-ups, an idle one no CPU.
    std::atomic<int64_t> active_until_;

    Proxy(const Proxy &) = delete;
    Proxy &operator=(const Proxy &) = delete;
};

#endif // PROXY_PROXY_H_
