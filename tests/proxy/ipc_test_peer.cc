// The far end of the channel tests, run as a process of its own:
//   ipc_test_peer MODE CHANNEL_ID
// echo            a server channel that sends every message back; type 99 ends it
// notice-and-exit a server channel that sends type 5 once connected, then exits
// bad-header      a raw server: hello, then a header announcing 2 GiB
// split           a raw server: hello, a message with a 10000-byte payload in three writes,
//                 then two messages in one write
// stranger-server a raw server that listens as another user (nobody; needs root), until the
//                 client goes
// stranger-client connects as another user to the socket at the path given in place of the
//                 channel id and sends a hello; exits 0 when the server closes the socket
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>

#include "proxy/base/bind.h"
#include "proxy/base/location.h"
#include "proxy/base/message_loop.h"
#include "proxy/ipc/ipc_channel.h"
#include "proxy/ipc/ipc_listener.h"
#include "proxy/ipc/ipc_message.h"

namespace
{

void QuitCurrent()
{
    base::MessageLoop::current()->Quit();
}

class PeerListener : public IPC::Listener
{
public:
    explicit PeerListener(bool echo) : echo_(echo) {}

    bool OnMessageReceived(const IPC::Message &message) override
    {
        if (message.type() == 99) {
            QuitCurrent();
            return true;
        }
        if (echo_) {
            IPC::Message *reply = new IPC::Message(message.routing_id(), message.type(), message.priority());
            reply->WriteBytes(message.payload(), message.payload_size());
            channel_->Send(reply);
        }
        return true;
    }

    void OnChannelConnected(int32_t) override
    {
        if (echo_)
            return;
        IPC::Message *notice = new IPC::Message(-2, 5, 2);
        notice->WriteString("");
        channel_->Send(notice);
        base::MessageLoop::current()->PostDelayedTask(FROM_HERE, base::Bind(&QuitCurrent),
                                                      base::TimeDelta::FromMilliseconds(100));
    }

    void OnChannelError() override { QuitCurrent(); }

    IPC::Channel *channel_ = nullptr;

private:
    bool echo_;
};

int RunChannel(const std::string &channel_id, bool echo)
{
    base::MessageLoopForIO loop;
    PeerListener listener(echo);
    IPC::Channel channel(channel_id, IPC::Channel::MODE_NAMED_SERVER, &listener);
    listener.channel_ = &channel;
    if (!channel.Connect())
        return 2;
    loop.Run();
    return 0;
}

bool WriteAll(int fd, const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string Serialized(const IPC::Message &message)
{
    return std::string(static_cast<const char *>(message.data()), message.size());
}

const uid_t kNobody = 65534;

bool BecomeNobody()
{
    return setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

struct sockaddr_un Address(const std::string &path)
{
    struct sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
    return addr;
}

void ReadUntilClosed(int fd)
{
    char buffer[4096];
    while (read(fd, buffer, sizeof(buffer)) > 0) {
    }
}

int RunStrangerClient(const std::string &path)
{
    if (!BecomeNobody())
        return 3;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    struct sockaddr_un addr = Address(path);
    if (connect(fd, reinterpret_cast<struct sockaddr *>(&addr), sizeof(addr)) != 0)
        return 2;
    IPC::Message hello(IPC::Message::MSG_ROUTING_NONE, IPC::Message::HELLO_MESSAGE_TYPE, 2);
    hello.WriteInt(static_cast<int>(getpid()));
    send(fd, hello.data(), hello.size(), MSG_NOSIGNAL);
    ReadUntilClosed(fd);
    close(fd);
    return 0;
}

int RunRaw(const std::string &channel_id, const std::string &mode)
{
    std::string path = IPC::Channel::PipeNameForChannel(channel_id, nullptr);
    int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    struct sockaddr_un addr = Address(path);
    unlink(path.c_str());
    if (bind(server, reinterpret_cast<struct sockaddr *>(&addr), sizeof(addr)) != 0)
        return 2;
    // A listening socket carries the credentials of the moment it listened.
    if (mode == "stranger-server" && !BecomeNobody())
        return 3;
    if (listen(server, 1) != 0)
        return 2;
    int fd = accept(server, nullptr, nullptr);
    if (fd < 0)
        return 2;
    if (mode == "stranger-server") {
        ReadUntilClosed(fd);
        return 0;
    }

    IPC::Message hello(IPC::Message::MSG_ROUTING_NONE, IPC::Message::HELLO_MESSAGE_TYPE, 2);
    hello.WriteInt(static_cast<int>(getpid()));
    WriteAll(fd, Serialized(hello));

    if (mode == "bad-header") {
        uint32_t header[4] = {0x7FFFFFF0u, 0xFFFFFFFEu, 1, 0};
        WriteAll(fd, std::string(reinterpret_cast<const char *>(header), sizeof(header)) + "some bytes");
    } else {
        IPC::Message big(-2, 10, 2);
        big.WriteString(std::string(10000 - 4, 'b'));
        std::string bytes = Serialized(big);
        WriteAll(fd, bytes.substr(0, 3000));
        usleep(50000);
        WriteAll(fd, bytes.substr(3000, 4000));
        usleep(50000);
        WriteAll(fd, bytes.substr(7000));
        usleep(50000);
        IPC::Message first(-2, 11, 2), second(-2, 12, 2);
        first.WriteString("first");
        second.WriteString("second");
        WriteAll(fd, Serialized(first) + Serialized(second));
    }
    // Until the client goes.
    ReadUntilClosed(fd);
    close(fd);
    close(server);
    unlink(path.c_str());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    std::string mode = argv[1];
    if (mode == "echo")
        return RunChannel(argv[2], true);
    if (mode == "notice-and-exit")
        return RunChannel(argv[2], false);
    if (mode == "bad-header" || mode == "split" || mode == "stranger-server")
        return RunRaw(argv[2], mode);
    if (mode == "stranger-client")
        return RunStrangerClient(argv[2]);
    return 2;
}
