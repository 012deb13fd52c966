/*
 * Cuts a channel's byte stream into whole messages and passes them on to OnHello or the listener.
 * ReadAndDispatch alternates a read with a DispatchInputData pass, which hands out the complete
 * messages and keeps the unfinished tail either at the front of input_buf_ or in
 * input_overflow_buf_, never in both. The next pass joins that tail with the new bytes. The
 * listener may delete the reader during dispatch, so a false result ends the loop without touching
 * a member again.
 */
#include "proxy/ipc/ipc_channel_reader.h"

#include <cstring>

#include "proxy/base/debug/trace_event.h"
#include "proxy/base/logging.h"
#include "proxy/ipc/ipc_listener.h"
#include "proxy/ipc/ipc_message.h"

namespace IPC
{
namespace internal
{

ChannelReader::ChannelReader(Listener *listener)
    : listener_(listener), input_buf_kept_(0), dispatch_guard_(this)
{
}

ChannelReader::~ChannelReader() {}

bool ChannelReader::ReadAndDispatch()
{
    for (;;) {
        size_t bytes_read = 0;
        // Room is left behind the kept bytes: they are an unfinished message that fits
        // kReadBufferSize, so at least one byte is still free.
        ReadState read_state =
            ReadIntoBuffer(input_buf_ + input_buf_kept_, kReadBufferSize - input_buf_kept_, &bytes_read);
        if (read_state == READ_FAILED)
            return false;
        if (read_state == READ_PENDING)
            return true;
        DCHECK(bytes_read > 0);
        if (!DispatchInputData(input_buf_ + input_buf_kept_, bytes_read))
            return false;
    }
}

bool ChannelReader::DispatchInputData(const char *input_data, size_t input_data_len)
{
    const char *p;
    const char *end;
    bool from_overflow = !input_overflow_buf_.empty();
    if (!from_overflow) {
        // The start of a message may wait in front of the new bytes.
        DCHECK(input_data == input_buf_ + input_buf_kept_);
        p = input_buf_;
        end = input_data + input_data_len;
        input_buf_kept_ = 0;
    } else {
        DCHECK(!input_buf_kept_);
        if (input_overflow_buf_.size() > kMaximumMessageSize - input_data_len) {
            input_overflow_buf_.clear();
            LOG(ERROR) << "IPC message is too big";
            return false;
        }
        input_overflow_buf_.append(input_data, input_data_len);
        // Taken after the append, which may move the string's storage.
        p = input_overflow_buf_.data();
        end = p + input_overflow_buf_.size();
    }

    base::WeakPtr<ChannelReader> alive = dispatch_guard_.GetWeakPtr();
    while (p < end) {
        // With a payload of 20 behind the 16-byte header, 30 bytes give null and wait for more; 40
        // bytes give p + 36 and leave 4 for the next round.
        const char *message_tail = Pickle::FindNext(sizeof(Message::Header), p, end);
        if (!message_tail) {
            // A header that announces more than the limit is refused now,
            // before any of its bytes are kept.
            if (Pickle::AnnouncedSize(sizeof(Message::Header), p, end) > kMaximumMessageSize) {
                input_overflow_buf_.clear();
                LOG(ERROR) << "IPC message is too big";
                return false;
            }
            break;
        }
        Message m(p, static_cast<size_t>(message_tail - p));
        if (!BeforeDispatch(m))
            return false;

        {
            TRACE_EVENT_BEGIN0("ipc", "ChannelReader::DispatchInputData");
            m.TraceMessageEnd();
            if (m.IsHello()) {
                if (!OnHello(m))
                    return false;
            } else {
                listener_->OnMessageReceived(m);
            }
            // The listener may have deleted the channel.
            if (!alive)
                return false;
            TRACE_EVENT_END0("ipc", "ChannelReader::DispatchInputData");
        }
        p = message_tail;
    }

    // If 40000 bytes of an announced 100000 remain, they move to the front of input_buf_ and leave
    // 91072 for the next read; an announced 200000 goes to the string. A tail shorter than 4 bytes
    // announces 0 and so stays in the buffer.
    size_t rest = static_cast<size_t>(end - p);
    if (from_overflow) {
        input_overflow_buf_.erase(0, static_cast<size_t>(p - input_overflow_buf_.data()));
    } else if (rest && Pickle::AnnouncedSize(sizeof(Message::Header), p, end) <= kReadBufferSize) {
        // Read behind in place: no copy out and back of a message that fits.
        memmove(input_buf_, p, rest);
        input_buf_kept_ = rest;
    } else {
        input_overflow_buf_.assign(p, rest);
    }

    if (input_overflow_buf_.empty() && !input_buf_kept_ && !InputBuffersEmptied())
        return false;
    return true;
}

} // namespace internal
} // namespace IPC
