/*
 * Fills in or checks the 16-byte header in front of a pickle's payload. Messages built here get
 * their route, type and flags in owned memory; views over received bytes are accepted only with a
 * header of exactly that size. The flags travel in the header, so both trace events use the same
 * flow id.
 */
#include "proxy/ipc/ipc_message.h"

#include <atomic>

#include "proxy/base/debug/trace_event.h"
#include "proxy/base/logging.h"

namespace IPC
{

namespace
{

std::atomic<uint32_t> g_message_counter{0};

// Priority in bits 0-7, a counter in bits 8-21, the sender's process id in 22-31.
uint32_t MakeFlags(uint32_t priority)
{
    base::debug::TraceLog *log = base::debug::TraceLog::GetInstance();
    uint32_t pid = log ? static_cast<uint32_t>(log->process_id()) : 0;
    uint32_t count = g_message_counter.fetch_add(1, std::memory_order_relaxed) + 1;
    // Priority 2, process id 5 and count 1 give 0x01400102. Only the low 10 bits of the process id
    // survive the shifts, and the count returns to 0 after 16383.
    return priority | (((pid << 14) + (count & 0x3FFF)) << 8);
}

} // namespace

static_assert(sizeof(Message::Header) == 16, "the message header is 16 bytes on the wire");

Message::Message() : Pickle(static_cast<int>(sizeof(Header)))
{
    header()->routing = 0;
    header()->type = 0;
    header()->flags = 0;
}

Message::Message(int32_t routing_id, uint32_t type, uint32_t priority) : Pickle(static_cast<int>(sizeof(Header)))
{
    DCHECK((priority & 0xffffff00) == 0);
    header()->routing = routing_id;
    header()->type = type;
    header()->flags = MakeFlags(priority);
}

Message::Message(const char *data, size_t data_len) : Pickle(data, data_len)
{
    if (is_valid() && header_size() != sizeof(Header))
        InvalidateView();
}

Message::~Message() {}

void Message::TraceMessageBegin()
{
    TRACE_EVENT_FLOW_BEGIN0("ipc", "IPC", flags());
}

void Message::TraceMessageEnd()
{
    TRACE_EVENT_FLOW_END0("ipc", "IPC", flags());
}

} // namespace IPC
