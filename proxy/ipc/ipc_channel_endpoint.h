#ifndef PROXY_IPC_IPC_CHANNEL_ENDPOINT_H_
#define PROXY_IPC_IPC_CHANNEL_ENDPOINT_H_

#include <string>

namespace IPC
{

// A channel id, or a socket that is already open (a listening socket for a
// server, a connected one for a client), which the channel duplicates.
struct ChannelEndpoint {
    struct PipeHandle {
        PipeHandle() : handle(-1) {}
        int handle;
    };

    ChannelEndpoint() {}
    ChannelEndpoint(const std::string &channel_id) : name(channel_id) {}
    ChannelEndpoint(const char *channel_id) : name(channel_id) {}
    explicit ChannelEndpoint(int fd) { pipe.handle = fd; }

    std::string name;
    PipeHandle pipe;
};

} // namespace IPC

#endif // PROXY_IPC_IPC_CHANNEL_ENDPOINT_H_
