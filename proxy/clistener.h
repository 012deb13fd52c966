#ifndef PROXY_CLISTENER_H_
#define PROXY_CLISTENER_H_

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

#include "proxy/base/message_loop_proxy.h"
#include "proxy/base/ref_counted.h"
#include "proxy/base/string_slice.h"
#include "proxy/base/weak_ptr.h"
#include "proxy/ipc/ipc_listener.h"

class IPCClient;
class ListenerHost;

// The proxy's view of the service channel, on the IPC thread: dispatches what
// the service sends, keeps the connected flag, tells the host when the
// connection breaks, has the service started again and reconnects.
class CListener : public IPC::Listener
{
public:
    // IPC message types, also used as envelope types.
    enum { kInternalMessage = 1, kExitNotice = 5 };
    // Envelopes nested deeper than this are dropped.
    static const int kMaxEnvelopeDepth = 8;

    // On the work thread; starts the first connection.
    CListener(ListenerHost *host, const std::string &channel_id,
              const base::scoped_refptr<base::MessageLoopProxy> &ipc_task_runner);
    // IPC thread.
    ~CListener() override;

    // Any thread.
    bool connected() const { return connected_.load(std::memory_order_acquire); }
    // Any thread: whether a hello has arrived at all, even if the connection
    // is gone again.
    bool has_connected() const { return has_connected_.load(std::memory_order_acquire); }
    IPCClient *client() const { return client_; }

    // IPC thread: no notice and no attempt after this.
    void Close();
    // IPC thread: the channel could not be opened.
    void OnConnectFailed();

    // IPC::Listener, IPC thread.
    bool OnMessageReceived(const IPC::Message &message) override;
    void OnChannelConnected(int32_t peer_pid) override;
    void OnChannelError() override;

private:
    // The data is a view into the message being dispatched.
    typedef void (CListener::*Handler)(base::StringSlice data);

    void OnInternalMessage(base::StringSlice data);
    void OnExitNotice(base::StringSlice data);
    void ReConnect();
    void ScheduleReConnect();
    bool stopped() const;

    std::map<int32_t, Handler> handlers_;
    IPCClient *client_;
    int32_t peer_pid_;
    std::string channel_id_;
    std::atomic<bool> connected_;
    std::atomic<bool> has_connected_;
    bool exit_notice_;
    bool closing_;
    // The service went without its notice: start it when its socket is absent.
    bool restart_service_;
    base::scoped_refptr<base::MessageLoopProxy> ipc_task_runner_;
    ListenerHost *host_;
    base::WeakPtrFactory<CListener> weak_factory_;

    CListener(const CListener &) = delete;
    CListener &operator=(const CListener &) = delete;
};

#endif // PROXY_CLISTENER_H_
