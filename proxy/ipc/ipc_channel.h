#ifndef PROXY_IPC_IPC_CHANNEL_H_
#define PROXY_IPC_IPC_CHANNEL_H_

#include <cstdint>
#include <string>

#include "proxy/ipc/ipc_channel_endpoint.h"
#include "proxy/ipc/ipc_sender.h"

namespace IPC
{

class Listener;

// Carries messages both ways over one local stream socket, driven by the I/O
// loop of the thread that calls Connect. Each side first sends a hello with
// its process id; a side is connected when the peer's hello arrives. Any
// failure closes the socket and tells the listener once.
class Channel : public Sender
{
public:
    enum Mode {
        MODE_NONE = 0,
        MODE_SERVER_FLAG = 0x1,
        MODE_CLIENT_FLAG = 0x2,
        MODE_NAMED_FLAG = 0x4,
        MODE_SERVER = MODE_SERVER_FLAG,
        MODE_CLIENT = MODE_CLIENT_FLAG,
        MODE_NAMED_SERVER = MODE_SERVER_FLAG | MODE_NAMED_FLAG,
        MODE_NAMED_CLIENT = MODE_CLIENT_FLAG | MODE_NAMED_FLAG,
    };

    // Opens the socket at once (a server creates it, a client connects to
    // it) and queues the hello; a socket that did not open makes Connect fail.
    // May run on another thread than the one that connects.
    Channel(const ChannelEndpoint &channel_handle, Mode mode, Listener *listener);
    // Closes; tasks posted for the channel then do nothing.
    ~Channel() override;

    // On the thread whose I/O loop serves the channel from now on. False when
    // the socket did not open or the thread has no I/O loop.
    bool Connect();

    // Takes the message; I/O thread only. False when it could not be written
    // now (it stays queued until the channel closes).
    bool Send(Message *message) override;

    // Whether a server listens on the channel's socket (busy or not), without
    // connecting to it. Any thread.
    static bool IsPipePresent(const std::string &channel_id);

    // The socket path of a channel id: "zephipc." and the id in the channel
    // folder. An id with a backslash carries a client secret (the decimal
    // after it); the name then keeps the text before the backslash less its
    // last character.
    static std::string PipeNameForChannel(const std::string &channel_id, int32_t *secret);

    // $ZEPHIPC_DIR, else $XDG_RUNTIME_DIR, else /tmp/zephipc-<uid>.
    static std::string ChannelDirectory();

private:
    class ChannelImpl;
    ChannelImpl *channel_impl_;

    Channel(const Channel &) = delete;
    Channel &operator=(const Channel &) = delete;
};

} // namespace IPC

#endif // PROXY_IPC_IPC_CHANNEL_H_
