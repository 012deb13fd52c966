#ifndef PROXY_IPC_IPC_CHANNEL_READER_H_
#define PROXY_IPC_IPC_CHANNEL_READER_H_

#include <cstddef>
#include <string>

#include "proxy/base/weak_ptr.h"

namespace IPC
{

class Listener;
class Message;

namespace internal
{

// Cuts a byte stream into messages and hands them out. Data kept between
// reads is bounded: a message announced (or grown) beyond the limit is an
// error, never an allocation.
class ChannelReader
{
public:
    // A 64 KiB message arrives in one or two reads, not seventeen.
    static const size_t kReadBufferSize = 128 * 1024;
    static const size_t kMaximumMessageSize = 128 * 1024 * 1024;

    explicit ChannelReader(Listener *listener);
    virtual ~ChannelReader();

    void set_listener(Listener *listener) { listener_ = listener; }
    Listener *listener() const { return listener_; }

    // Reads until a read is pending. False on failure, or when the channel
    // was deleted by its listener during dispatch (then nothing of it may be
    // touched).
    bool ReadAndDispatch();

protected:
    enum ReadState { READ_SUCCEEDED, READ_FAILED, READ_PENDING };

    virtual ReadState ReadIntoBuffer(char *buffer, size_t buffer_len, size_t *bytes_read) = 0;
    // False refuses the message and fails the channel.
    virtual bool BeforeDispatch(const Message &message) = 0;
    virtual bool InputBuffersEmptied() = 0;
    // False when the hello was refused (the channel has closed).
    virtual bool OnHello(const Message &message) = 0;

    // Dispatches the input_data_len bytes just read to input_buf_ +
    // input_buf_kept(). Same result convention as ReadAndDispatch.
    bool DispatchInputData(const char *input_data, size_t input_data_len);

    // The bytes at the start of input_buf_ that begin a message whose rest
    // has not come yet; the next read goes behind them.
    size_t input_buf_kept() const { return input_buf_kept_; }

    char input_buf_[kReadBufferSize];

private:
    Listener *listener_;
    // An incomplete message that fits the read buffer waits there, and the
    // rest is read behind it; a larger one is gathered here between reads.
    size_t input_buf_kept_;
    std::string input_overflow_buf_;
    base::WeakPtrFactory<ChannelReader> dispatch_guard_;

    ChannelReader(const ChannelReader &) = delete;
    ChannelReader &operator=(const ChannelReader &) = delete;
};

} // namespace internal
} // namespace IPC

#endif // PROXY_IPC_IPC_CHANNEL_READER_H_
