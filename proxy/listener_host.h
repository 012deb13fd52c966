#ifndef PROXY_LISTENER_HOST_H_
#define PROXY_LISTENER_HOST_H_

#include <cstdint>
#include <string>

// What the channel listener needs of its owner: where service messages go, who
// hears that the connection broke, who starts the service, and whether the
// owner is closing. Keeps the listener free of the proxy itself.
class ListenerHost
{
public:
    // Any thread: has the service started when its socket is absent.
    virtual void StartAds() = 0;
    // IPC thread: a service message (the bytes move with it).
    virtual void ProcessMessage(int32_t type, int32_t id, std::string data) = 0;
    // IPC thread: the connection broke.
    virtual void NotifyDisconnected() = 0;
    // Any thread: the owner is going away; no notice and no attempt after this.
    virtual bool closing() const = 0;

protected:
    ~ListenerHost() = default;
};

#endif // PROXY_LISTENER_HOST_H_
