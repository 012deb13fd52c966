#ifndef PROXY_IPC_IPC_LISTENER_H_
#define PROXY_IPC_IPC_LISTENER_H_

#include <cstdint>

namespace IPC
{

class Message;

// Receives a channel's events on the channel's thread. A listener may delete
// the channel from inside any of these calls.
class Listener
{
public:
    // The message is only valid during the call; the result is not used.
    virtual bool OnMessageReceived(const Message &message) = 0;
    // The peer's hello arrived.
    virtual void OnChannelConnected(int32_t /* peer_pid */) {}
    // The channel failed and closed; called at most once.
    virtual void OnChannelError() {}

protected:
    virtual ~Listener() {}
};

} // namespace IPC

#endif // PROXY_IPC_IPC_LISTENER_H_
