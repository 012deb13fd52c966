/*
 * Keeps one channel alive on the IPC thread and relays its events to the delegate. Calls from
 * other threads become tasks bound to a weak pointer, so they do nothing to a client that is gone.
 * DoConnect, DoClose and DoSend are the steps that touch channel_ and must run on the IPC thread.
 * After an error, sends are dropped until a hello arrives on a working channel.
 */
#include "proxy/ipc_client.h"

#include <cstdio>

#include "proxy/base/bind.h"
#include "proxy/base/bind_helpers.h"
#include "proxy/base/location.h"
#include "proxy/base/logging.h"
#include "proxy/clistener.h"
#include "proxy/ipc/ipc_channel.h"
#include "proxy/ipc/ipc_message.h"

namespace
{

tracked_objects::Location ClientLocation(const char *function_name)
{
    return tracked_objects::Location(function_name, "ipc_client", 0, nullptr);
}

} // namespace

IPCClient::IPCClient(const std::string &channel_id,
                     const base::scoped_refptr<base::MessageLoopProxy> &ipc_task_runner, CListener *delegate)
    : channel_(nullptr), ipc_task_runner_(ipc_task_runner), channel_error_(false), delegate_(delegate),
      channel_id_(channel_id), weak_factory_(this)
{
    send_target_ = weak_factory_.GetWeakPtr();
    // Only creates the channel; connecting waits for DoConnect, which uses this object on the
    // first attempt.
    channel_ = new IPC::Channel(IPC::ChannelEndpoint(channel_id_), IPC::Channel::MODE_NAMED_CLIENT, this);
}

void IPCClient::StartConnect()
{
    ipc_task_runner_->PostTask(ClientLocation("IPCClient::Connect"),
                               base::Bind(&IPCClient::DoConnect, send_target_));
}

IPCClient::~IPCClient()
{
    // Done first, so that tasks still queued find no client once the channel is being torn down.
    weak_factory_.InvalidateWeakPtrs();
    delete channel_;
    channel_ = nullptr;
}

void IPCClient::Connect()
{
    // The close has to come before the connect, since DoConnect reuses a channel that still
    // exists.
    Close();
    ipc_task_runner_->PostTask(ClientLocation("IPCClient::Connect"),
                               base::Bind(&IPCClient::DoConnect, weak_factory_.GetWeakPtr()));
}

void IPCClient::Close()
{
    if (ipc_task_runner_->RunsTasksOnCurrentThread())
        DoClose();
    else
        ipc_task_runner_->PostTask(ClientLocation("IPCClient::Close"),
                                   base::Bind(&IPCClient::DoClose, send_target_));
}

void IPCClient::Send(IPC::Message *message)
{
    ipc_task_runner_->PostTask(ClientLocation("IPCClient::Send"),
                               base::Bind(&IPCClient::DoSend, send_target_, base::Passed(message)));
}

void IPCClient::DoConnect()
{
    if (!channel_)
        channel_ = new IPC::Channel(IPC::ChannelEndpoint(channel_id_), IPC::Channel::MODE_NAMED_CLIENT, this);
    if (channel_->Connect())
        return;
    // The socket did not open: no channel error comes, so the listener
    // schedules the next attempt itself.
    delete channel_;
    channel_ = nullptr;
    // Called last, with channel_ already null, so the delegate may call Connect or Close from
    // here.
    delegate_->OnConnectFailed();
}

void IPCClient::DoClose()
{
    delete channel_;
    channel_ = nullptr;
}

void IPCClient::DoSend(IPC::Message *message)
{
    // A message that is not handed to the channel is deleted here, because Send took ownership of
    // it.
    if (!channel_error_ && channel_)
        channel_->Send(message);
    else
        delete message;
}

bool IPCClient::OnMessageReceived(const IPC::Message &message)
{
    delegate_->OnMessageReceived(message);
    return true;
}

void IPCClient::OnChannelConnected(int32_t peer_pid)
{
    fprintf(stdout, "connect to %d\n", static_cast<int>(peer_pid));
    fflush(stdout);
    channel_error_ = false;
    delegate_->OnChannelConnected(peer_pid);
}

void IPCClient::OnChannelError()
{
    // The broken channel stays in channel_ until a close, a reconnect or the destructor deletes
    // it; this flag keeps sends away from it meanwhile.
    channel_error_ = true;
    delegate_->OnChannelError();
}
