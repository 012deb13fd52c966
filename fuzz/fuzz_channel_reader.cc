// The channel's reader on any byte stream, delivered in reads of any size.
// Input: four read sizes (0 means a whole buffer), then the stream. Whatever
// the split, the reader must hand out exactly the messages that a plain walk
// over the whole stream finds, in order, and fail exactly where that walk
// fails (a hello without a process id, a header that announces too much).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "proxy/base/logging.h"
#include "proxy/ipc/ipc_channel_reader.h"
#include "proxy/ipc/ipc_listener.h"
#include "proxy/ipc/ipc_message.h"

namespace
{

// Parses one stream twice and aborts when the results differ. Walk goes over the contiguous bytes
// and yields the expected Seen records and whether the stream must fail; SplitReader hands the
// same bytes to ChannelReader piecemeal. Hellos, caught in OnHello, and ordinary messages, caught
// in OnMessageReceived, land in the listener's one list, so their order relative to each other is
// checked as well.
const size_t kHeaderSize = 16;

struct Seen {
    bool hello;
    uint32_t type;
    int32_t routing;
    std::string payload;
};

class RecordingListener : public IPC::Listener
{
public:
    bool OnMessageReceived(const IPC::Message &message) override
    {
        // Every value reader must stay inside the payload.
        PickleIterator it(message);
        std::string text;
        int value;
        it.ReadString(&text);
        it.ReadInt(&value);
        // The payload is copied with its explicit length, so zero bytes inside it are kept and
        // compared.
        seen.push_back({false, message.type(), message.routing_id(),
                        std::string(message.payload(), message.payload_size())});
        return true;
    }
    void OnChannelConnected(int32_t) override {}
    void OnChannelError() override {}

    std::vector<Seen> seen;
};

class SplitReader : public IPC::internal::ChannelReader
{
public:
    SplitReader(RecordingListener *listener, const uint8_t *sizes, const char *stream, size_t stream_size)
        : ChannelReader(listener), recorder_(listener), sizes_(sizes), stream_(stream),
          stream_size_(stream_size), position_(0), reads_(0)
    {
    }

    bool Exhausted() const { return position_ == stream_size_; }

protected:
    ReadState ReadIntoBuffer(char *buffer, size_t buffer_len, size_t *bytes_read) override
    {
        *bytes_read = 0;
        // The end of the stream reports pending, not failure, so a message cut short at the end
        // does not by itself count as an error.
        if (position_ == stream_size_)
            return READ_PENDING;
        // The four sizes are used in rotation: with 1, 0, 5, 2 the fifth read asks for 1 byte
        // again. Zero or more than the buffer holds becomes the buffer's length.
        size_t wanted = sizes_[reads_++ % 4];
        if (wanted == 0 || wanted > buffer_len)
            wanted = buffer_len;
        size_t n = std::min(wanted, stream_size_ - position_);
        memcpy(buffer, stream_ + position_, n);
        position_ += n;
        *bytes_read = n;
        return READ_SUCCEEDED;
    }
    bool BeforeDispatch(const IPC::Message &) override { return true; }
    bool InputBuffersEmptied() override { return true; }
    bool OnHello(const IPC::Message &message) override
    {
        PickleIterator it(message);
        int pid;
        if (!it.ReadInt(&pid))
            return false;
        recorder_->seen.push_back({true, message.type(), message.routing_id(),
                                   std::string(message.payload(), message.payload_size())});
        return true;
    }

private:
    RecordingListener *recorder_;
    // Points at the first four input bytes, which must outlive the reader, as must the stream and
    // the recorder.
    const uint8_t *sizes_;
    const char *stream_;
    size_t stream_size_;
    size_t position_;
    size_t reads_;
};

uint32_t Le32(const char *p)
{
    uint32_t value;
    // Copied because a header can start at any offset, where a direct 32-bit load could be
    // misaligned.
    memcpy(&value, p, sizeof(value));
    return value;
}

// The messages of the whole stream, and whether the walk ends in a failure.
bool Walk(const char *stream, size_t size, std::vector<Seen> *expected)
{
    size_t offset = 0;
    while (size - offset >= 4) {
        // Summed in 64 bits: a length of 0xFFFFFFFF plus 16 would wrap to 15 in 32 bits and look
        // like a tiny message.
        uint64_t announced = kHeaderSize + static_cast<uint64_t>(Le32(stream + offset));
        // An incomplete tail is no failure unless its length field already announces more than the
        // maximum.
        if (size - offset < kHeaderSize || size - offset < announced)
            return announced > IPC::internal::ChannelReader::kMaximumMessageSize;
        const char *p = stream + offset;
        uint32_t payload_size = Le32(p);
        Seen message{static_cast<int32_t>(Le32(p + 4)) == -2 && Le32(p + 8) == 0xFFFF, Le32(p + 8),
                     static_cast<int32_t>(Le32(p + 4)), std::string(p + kHeaderSize, payload_size)};
        // Returns before recording, as OnHello does when ReadInt finds fewer than four bytes.
        if (message.hello && payload_size < 4)
            return true;
        expected->push_back(message);
        offset += static_cast<size_t>(announced);
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    logging::SetLogFileName("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    const char *stream = reinterpret_cast<const char *>(data + 4);
    const size_t stream_size = size - 4;

    std::vector<Seen> expected;
    bool walk_fails = Walk(stream, stream_size, &expected);

    RecordingListener listener;
    SplitReader reader(&listener, data, stream, stream_size);
    bool ok = reader.ReadAndDispatch();

    // One is success and the other failure, so equal values mean disagreement.
    if (ok == walk_fails)
        abort();
    if (ok && !reader.Exhausted())
        abort();
    // Checked after a failure too: messages ahead of the bad one must still have been delivered.
    if (listener.seen.size() != expected.size())
        abort();
    for (size_t i = 0; i < expected.size(); ++i) {
        const Seen &a = listener.seen[i];
        const Seen &b = expected[i];
        if (a.hello != b.hello || a.type != b.type || a.routing != b.routing || a.payload != b.payload)
            abort();
    }
    return 0;
}
