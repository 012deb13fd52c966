#ifndef PROXY_IPC_IPC_MESSAGE_H_
#define PROXY_IPC_IPC_MESSAGE_H_

#include <cstdint>

#include "proxy/ipc/pickle.h"

namespace IPC
{

// A pickle with a 16-byte header naming its route, type and flags; the unit
// that a channel writes and reads.
class Message : public Pickle
{
public:
    enum PriorityValue {
        PRIORITY_LOW = 1,
        PRIORITY_NORMAL,
        PRIORITY_HIGH,
    };

    // The routing id that marks control messages such as the hello.
    static const int32_t MSG_ROUTING_NONE = -2;
    // The hello's type.
    static const uint32_t HELLO_MESSAGE_TYPE = 0xFFFF;

#pragma pack(push, 4)
    struct Header : Pickle::Header {
        int32_t routing;
        uint32_t type;
        uint32_t flags;
    };
#pragma pack(pop)

    Message();
    Message(int32_t routing_id, uint32_t type, uint32_t priority);
    // A read-only view; a header that is not exactly 16 bytes makes an
    // invalid message (no route, type 0, no values).
    Message(const char *data, size_t data_len);
    ~Message() override;

    int32_t routing_id() const { return is_valid() ? HeaderField<int32_t>(kRoutingOffset) : 0; }
    uint32_t type() const { return is_valid() ? HeaderField<uint32_t>(kTypeOffset) : 0; }
    uint32_t flags() const { return is_valid() ? HeaderField<uint32_t>(kFlagsOffset) : 0; }
    uint32_t priority() const { return flags() & 0xFF; }
    bool IsHello() const { return routing_id() == MSG_ROUTING_NONE && type() == HELLO_MESSAGE_TYPE; }

    // Flow events of the "ipc" trace category, when something enabled it.
    void TraceMessageBegin();
    void TraceMessageEnd();

private:
    static const size_t kRoutingOffset = 4;
    static const size_t kTypeOffset = 8;
    static const size_t kFlagsOffset = 12;

    // Only for messages this process builds, whose header is aligned.
    Header *header() { return headerT<Header>(); }
};

} // namespace IPC

#endif // PROXY_IPC_IPC_MESSAGE_H_
