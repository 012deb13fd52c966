/*
 * Forwards each Channel call to a ChannelImpl that the constructor creates and the destructor
 * deletes, which keeps the socket and pump types out of the public header; the static functions go
 * straight to ChannelImpl's own and need no channel.
 */
#include "proxy/ipc/ipc_channel.h"

#include "proxy/ipc/ipc_channel_impl.h"

namespace IPC
{

Channel::Channel(const ChannelEndpoint &channel_handle, Mode mode, Listener *listener)
    : channel_impl_(new ChannelImpl(channel_handle, mode, listener))
{
}

Channel::~Channel()
{
    delete channel_impl_;
}

bool Channel::Connect()
{
    return channel_impl_->Connect();
}

bool Channel::Send(Message *message)
{
    return channel_impl_->Send(message);
}

bool Channel::IsPipePresent(const std::string &channel_id)
{
    return ChannelImpl::IsPipePresent(channel_id);
}

std::string Channel::PipeNameForChannel(const std::string &channel_id, int32_t *secret)
{
    return ChannelImpl::PipeNameForChannel(channel_id, secret);
}

std::string Channel::ChannelDirectory()
{
    return ChannelImpl::ChannelDirectory();
}

} // namespace IPC
