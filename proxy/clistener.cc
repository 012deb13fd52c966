#include "proxy/clistener.h"

#include "proxy/base/bind.h"
#include "proxy/base/location.h"
#include "proxy/base/logging.h"
#include "proxy/ipc/ipc_channel.h"
#include "proxy/ipc/ipc_message.h"
#include "proxy/ipc_client.h"
#include "proxy/listener_host.h"
#include "proxy/protocol/internal/adsinternal.pb.h"

namespace
{

// How long a reconnection waits before it looks for the service's socket again.
const base::TimeDelta kReconnectDelay = base::TimeDelta::FromMilliseconds(100);

} // namespace

CListener::CListener(ListenerHost *host, const std::string &channel_id,
                     const base::scoped_refptr<base::MessageLoopProxy> &ipc_task_runner)
    : client_(nullptr), peer_pid_(0), channel_id_(channel_id), connected_(false), has_connected_(false),
      exit_notice_(false), closing_(false), restart_service_(false), ipc_task_runner_(ipc_task_runner),
      host_(host), weak_factory_(this)
{
    handlers_[kInternalMessage] = &CListener::OnInternalMessage;
    handlers_[kExitNotice] = &CListener::OnExitNotice;
    client_ = new IPCClient(channel_id_, ipc_task_runner_, this);
    client_->StartConnect();
}

CListener::~CListener()
{
    weak_factory_.InvalidateWeakPtrs();
    delete client_;
    client_ = nullptr;
    handlers_.clear();
}

void CListener::Close()
{
    closing_ = true;
    connected_.store(false, std::memory_order_release);
    client_->Close();
}

bool CListener::stopped() const
{
    return closing_ || host_->closing();
}

bool CListener::OnMessageReceived(const IPC::Message &message)
{
    std::map<int32_t, Handler>::const_iterator it = handlers_.find(static_cast<int32_t>(message.type()));
    if (it == handlers_.end())
        return false;
    // Read in place: the envelope is parsed from the channel's buffer, not
    // from a copy of it. A failed read leaves the data empty.
    PickleIterator iter(message);
    int length = 0;
    const char *bytes = nullptr;
    if (!iter.ReadInt(&length) || !iter.ReadBytes(&bytes, length)) {
        bytes = nullptr;
        length = 0;
    }
    (this->*(it->second))(base::StringSlice(bytes, static_cast<size_t>(length)));
    return true;
}

void CListener::OnChannelConnected(int32_t peer_pid)
{
    peer_pid_ = peer_pid;
    restart_service_ = false;
    has_connected_.store(true, std::memory_order_release);
    connected_.store(true, std::memory_order_release);
}

void CListener::OnChannelError()
{
    connected_.store(false, std::memory_order_release);
    if (stopped())
        return;
    host_->NotifyDisconnected();
    if (exit_notice_)
        exit_notice_ = false;
    else
        restart_service_ = true;
    // Never replaced from inside the channel's own call: the first attempt
    // waits like every other.
    ScheduleReConnect();
}

void CListener::OnConnectFailed()
{
    if (stopped())
        return;
    // A service that went before the first connection was made is started
    // again like one that dies later.
    if (!has_connected())
        restart_service_ = true;
    ScheduleReConnect();
}

void CListener::ScheduleReConnect()
{
    ipc_task_runner_->PostDelayedTask(
        tracked_objects::Location("CListener::ReConnect", "Listener", 0, nullptr),
        base::Bind(&CListener::ReConnect, weak_factory_.GetWeakPtr()), kReconnectDelay);
}

void CListener::ReConnect()
{
    if (stopped())
        return;
    if (IPC::Channel::IsPipePresent(channel_id_)) {
        client_->Connect();
        return;
    }
    if (restart_service_) {
        restart_service_ = false;
        host_->StartAds();
    }
    ScheduleReConnect();
}

void CListener::OnInternalMessage(base::StringSlice data)
{
    // Nested envelopes are unwrapped here, not by recursion, and only so deep.
    vavavaz_msg::zephsdk_proxy_internal_message envelope;
    if (!envelope.ParseFromArray(data.data(), static_cast<int>(data.size())))
        return;
    for (int depth = 1;; ++depth) {
        std::map<int32_t, Handler>::const_iterator it = handlers_.find(envelope.type());
        if (it == handlers_.end()) {
            host_->ProcessMessage(envelope.type(), envelope.id(), std::move(*envelope.mutable_data()));
            return;
        }
        if (it->second != &CListener::OnInternalMessage) {
            (this->*(it->second))(envelope.data());
            return;
        }
        if (depth >= kMaxEnvelopeDepth) {
            LOG(WARNING) << "envelope nested deeper than " << kMaxEnvelopeDepth << " levels dropped";
            return;
        }
        std::string inner;
        inner.swap(*envelope.mutable_data());
        if (!envelope.ParseFromString(inner))
            return;
    }
}

void CListener::OnExitNotice(base::StringSlice)
{
    exit_notice_ = true;
}
