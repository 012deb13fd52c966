#ifndef PROXY_IPC_IPC_CHANNEL_IMPL_H_
#define PROXY_IPC_IPC_CHANNEL_IMPL_H_

#include <cstdint>
#include <queue>
#include <string>

#include "proxy/base/message_pump_for_io.h"
#include "proxy/base/ref_counted.h"
#include "proxy/base/weak_ptr.h"
#include "proxy/ipc/ipc_channel.h"
#include "proxy/ipc/ipc_channel_reader.h"

namespace IPC
{

// The socket side of a channel. Reads and writes go through the I/O pump
// as operations that complete on the channel's thread.
class Channel::ChannelImpl : public internal::ChannelReader, public base::MessagePumpForIO::IOHandler
{
public:
    ChannelImpl(const ChannelEndpoint &channel_handle, Mode mode, Listener *listener);
    ~ChannelImpl() override;

    bool Connect();
    void Close();
    bool Send(Message *message);

    static bool IsPipePresent(const std::string &channel_id);
    static std::string PipeNameForChannel(const std::string &channel_id, int32_t *secret);
    static std::string ChannelDirectory();

    // base::MessagePumpForIO::IOHandler
    void OnCompletion(base::MessagePumpForIO::IOContext *context, uint32_t bytes_transfered,
                      uint32_t error) override;

private:
    struct State {
        explicit State(ChannelImpl *channel);
        base::MessagePumpForIO::IOContext context;
        bool is_pending;
    };

    // internal::ChannelReader
    ReadState ReadIntoBuffer(char *buffer, size_t buffer_len, size_t *bytes_read) override;
    bool BeforeDispatch(const Message &message) override;
    bool InputBuffersEmptied() override;
    bool OnHello(const Message &message) override;

    bool OpenPipe(const ChannelEndpoint &channel_handle, Mode mode);
    bool CreateServerSocket(const std::string &path);
    bool AcceptConnection();
    void RefuseLateClients();
    bool WriteOutgoing(base::MessagePumpForIO::IOContext *context, uint32_t bytes_written, uint32_t error);

    State input_state_;
    State output_state_;
    // A server's wait for clients after the first, which it refuses.
    State late_client_state_;
    int pipe_;
    // A server's listening socket, and the path it made.
    int server_fd_;
    std::string server_path_;
    int32_t peer_pid_;
    std::queue<Message *> output_queue_;
    bool waiting_connect_;
    bool processing_incoming_;
    bool validate_client_;
    int32_t client_secret_;
    base::scoped_refptr<base::MessagePumpForIO> pump_;
    base::WeakPtrFactory<ChannelImpl> weak_factory_;

    ChannelImpl(const ChannelImpl &) = delete;
    ChannelImpl &operator=(const ChannelImpl &) = delete;
};

} // namespace IPC

#endif // PROXY_IPC_IPC_CHANNEL_IMPL_H_
