// The proxy's channel listener on any message a service sends: a type byte,
// then the payload as it came (a length the peer chose, the envelope bytes,
// envelopes nested in envelopes). Whatever the lengths say, nothing is read
// outside the payload and nothing is made larger than it: a message handed
// to the host carries bytes that stand in the payload as they are, and one
// message gives the host one message at most.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "proxy/base/at_exit.h"
#include "proxy/base/message_loop.h"
#include "proxy/clistener.h"
#include "proxy/ipc/ipc_message.h"
#include "proxy/listener_host.h"

namespace
{

class RecordingHost : public ListenerHost
{
public:
    void StartAds() override {}
    void ProcessMessage(int32_t, int32_t, std::string data) override { delivered.push_back(std::move(data)); }
    void NotifyDisconnected() override {}
    bool closing() const override { return false; }

    std::vector<std::string> delivered;
};

struct Fixture {
    base::AtExitManager at_exit;
    // Never run: the listener's first connection stays posted, so no socket is opened.
    base::MessageLoopForIO loop;
    RecordingHost host;
    CListener *listener;

    Fixture() : listener(new CListener(&host, "fuzz-proxy-listener-unused", loop.message_loop_proxy()))
    {
        listener->OnChannelConnected(1);
    }
};

const size_t kHeaderSize = 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture *fixture = new Fixture;
    if (size < 1)
        return 0;
    // The listener's own types most of the time, any other now and then.
    static const uint32_t types[] = {CListener::kInternalMessage, CListener::kExitNotice};
    const uint32_t type = data[0] < 0xf0 ? types[data[0] % 2] : data[0];
    const uint32_t payload_size = static_cast<uint32_t>(size - 1);
    // A buffer of exactly the message's size, aligned as the channel's is.
    std::vector<uint32_t> storage((kHeaderSize + payload_size + 3) / 4);
    char *wire = reinterpret_cast<char *>(storage.data());
    const int32_t routing = 0;
    const uint32_t flags = 0;
    memcpy(wire, &payload_size, 4);
    memcpy(wire + 4, &routing, 4);
    memcpy(wire + 8, &type, 4);
    memcpy(wire + 12, &flags, 4);
    memcpy(wire + kHeaderSize, data + 1, payload_size);
    const std::string payload(reinterpret_cast<const char *>(data + 1), payload_size);

    fixture->host.delivered.clear();
    const IPC::Message message(wire, kHeaderSize + payload_size);
    fixture->listener->OnMessageReceived(message);
    if (fixture->host.delivered.size() > 1)
        std::abort();
    for (const std::string &bytes : fixture->host.delivered)
        if (bytes.size() > payload_size || payload.find(bytes) == std::string::npos)
            std::abort();
    return 0;
}
