#ifndef PROXY_IPC_CLIENT_H_
#define PROXY_IPC_CLIENT_H_

#include <cstdint>
#include <string>

#include "proxy/base/message_loop_proxy.h"
#include "proxy/base/ref_counted.h"
#include "proxy/base/weak_ptr.h"
#include "proxy/ipc/ipc_listener.h"

namespace IPC
{
class Channel;
class Message;
} // namespace IPC

class CListener;

// Owns the client end of the service channel and runs it on the IPC thread:
// opens, replaces and closes it, sends on it, and hands its events to the
// listener.
class IPCClient : public IPC::Listener
{
public:
    // On the work thread: opens the channel at once.
    IPCClient(const std::string &channel_id,
              const base::scoped_refptr<base::MessageLoopProxy> &ipc_task_runner, CListener *delegate);
    // IPC thread.
    ~IPCClient() override;

    // On the work thread, once the owner has stored the client: posts the
    // first connect, after which the IPC thread may reach the client.
    void StartConnect();
    // IPC thread: drops the channel now and posts a fresh connect.
    void Connect();
    // Drops the channel; at once on the IPC thread, else posted there.
    void Close();
    // Any thread; takes the message. It is dropped unsent when the channel
    // broke or the client is gone by the time the send runs.
    void Send(IPC::Message *message);

    // IPC::Listener, IPC thread.
    bool OnMessageReceived(const IPC::Message &message) override;
    void OnChannelConnected(int32_t peer_pid) override;
    void OnChannelError() override;

private:
    void DoConnect();
    void DoClose();
    void DoSend(IPC::Message *message);

    IPC::Channel *channel_;
    base::scoped_refptr<base::MessageLoopProxy> ipc_task_runner_;
    bool channel_error_;
    CListener *delegate_;
    std::string channel_id_;
    base::WeakPtrFactory<IPCClient> weak_factory_;
    // Taken once on the work thread, then only copied: sends from the work
    // thread never touch the factory, which belongs to the IPC thread.
    base::WeakPtr<IPCClient> send_target_;

    IPCClient(const IPCClient &) = delete;
    IPCClient &operator=(const IPCClient &) = delete;
};

#endif // PROXY_IPC_CLIENT_H_
