// A stand-in for the device service, started by the proxy library from the
// folder "vavavaz" beside it (or by a test directly). It listens on the
// service socket in $ZEPHIPC_DIR, speaks the channel's framing by hand,
// and appends what it sees to $ZEPHIPC_DIR/service.log, one line per event:
//   start <library|host> <pid> [silent]   accept   hello <pid>   client-gone
//   register <envelope id> <app id> <key>   exit-request <envelope id> <path>
//   request <type> <id> <length>   command <text>   ipc-type <type>
// Options (arguments, or words in $ZEPH_FAKE_SERVICE for a start by the
// library): --by-host, --silent (never sends its hello), --quiet (no request lines),
// --die-after-hello (the first service so started in the folder ends right
// after its hello, without a notice and leaving its socket file).
// Registration: the key "result=N" is answered with result N (default 0);
// a key containing "nodetail" leaves out the required detail field.
// Envelope type 100 carries a command: exit-notice, exit-envelope-notice, die,
// nested N, garbage. Every other envelope type is echoed back unchanged.
// With no client for a few seconds it exits, so nothing outlives a test.
#include <errno.h>
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "proxy/protocol/internal/adsinternal.pb.h"
#include "tests/proxy/wire_frames.h"

namespace
{

using wire::AppendU32;
using wire::Frame;
using wire::kEnvelopeType;
using wire::kHeaderSize;
using wire::kHelloType;
using wire::Pickled;
using wire::WriteAll;

const uint32_t kExitNoticeType = 5;
const int32_t kCommandType = 100;
const size_t kMaxPayload = 32 * 1024 * 1024;
const int kIdleExitMs = 4000;

std::string g_dir;
std::string g_socket_path;
bool g_quiet = false;

void Log(const std::string &line)
{
    int fd = open((g_dir + "/service.log").c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    std::string text = line + "\n";
    (void)!write(fd, text.data(), text.size());
    close(fd);
}

int64_t NowMs()
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

std::string Envelope(int32_t type, int32_t id, const std::string &data)
{
    vavavaz_msg::zephsdk_proxy_internal_message envelope;
    envelope.set_type(type);
    envelope.set_id(id);
    envelope.set_data(data);
    return envelope.SerializeAsString();
}

std::string EnvelopeFrame(int32_t type, int32_t id, const std::string &data)
{
    return Frame(kEnvelopeType, Pickled(Envelope(type, id, data)));
}

[[noreturn]] void ExitService(const std::vector<int> &clients, bool remove_socket)
{
    for (int fd : clients)
        close(fd);
    if (remove_socket)
        unlink(g_socket_path.c_str());
    _exit(0);
}

struct Client {
    int fd;
    std::string input;
};

class Service
{
public:
    Service(bool silent, bool die_after_hello) : silent_(silent), die_after_hello_(die_after_hello) {}

    int Run();

private:
    void Accept();
    // False when the client is to be dropped.
    bool Read(Client *client);
    void HandleMessage(Client *client, uint32_t type, const std::string &payload);
    void HandleEnvelope(Client *client, const vavavaz_msg::zephsdk_proxy_internal_message &envelope);
    void HandleCommand(Client *client, const std::string &command);
    std::vector<int> Fds() const;

    bool silent_;
    bool die_after_hello_;
    int listen_fd_ = -1;
    std::vector<Client> clients_;
};

int Service::Run()
{
    struct sockaddr_un addr;
    memset(&addr, 0, sizeof(addr));
    addr.sun_family = AF_UNIX;
    if (g_socket_path.size() >= sizeof(addr.sun_path))
        return 2;
    memcpy(addr.sun_path, g_socket_path.c_str(), g_socket_path.size() + 1);
    listen_fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    unlink(g_socket_path.c_str());
    if (listen_fd_ < 0 || bind(listen_fd_, reinterpret_cast<struct sockaddr *>(&addr), sizeof(addr)) != 0 ||
        listen(listen_fd_, 8) != 0) {
        Log(std::string("listen-failed ") + strerror(errno));
        return 2;
    }

    int64_t idle_since = NowMs();
    for (;;) {
        std::vector<struct pollfd> fds;
        fds.push_back({listen_fd_, POLLIN, 0});
        for (const Client &client : clients_)
            fds.push_back({client.fd, POLLIN, 0});
        int ready = poll(fds.data(), fds.size(), 200);
        if (ready < 0 && errno != EINTR)
            return 2;
        if (clients_.empty() && NowMs() - idle_since > kIdleExitMs) {
            Log("idle-exit");
            ExitService(Fds(), true);
        }
        if (ready <= 0)
            continue;
        for (size_t i = fds.size(); i-- > 1;) {
            if (!fds[i].revents)
                continue;
            if (!Read(&clients_[i - 1])) {
                Log("client-gone");
                close(clients_[i - 1].fd);
                clients_.erase(clients_.begin() + static_cast<long>(i - 1));
                idle_since = NowMs();
            }
        }
        if (fds[0].revents & POLLIN)
            Accept();
    }
}

std::vector<int> Service::Fds() const
{
    std::vector<int> fds;
    if (listen_fd_ >= 0)
        fds.push_back(listen_fd_);
    for (const Client &client : clients_)
        fds.push_back(client.fd);
    return fds;
}

void Service::Accept()
{
    int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    Log("accept");
    if (!silent_) {
        WriteAll(fd, wire::Hello(static_cast<int32_t>(getpid())));
        if (die_after_hello_) {
            Log("died-after-hello");
            _exit(1);
        }
    }
    clients_.push_back({fd, std::string()});
}

bool Service::Read(Client *client)
{
    char buffer[65536];
    ssize_t n;
    do {
        n = read(client->fd, buffer, sizeof(buffer));
    } while (n < 0 && errno == EINTR);
    if (n <= 0)
        return false;
    client->input.append(buffer, static_cast<size_t>(n));
    size_t start = 0;
    while (client->input.size() - start >= static_cast<size_t>(kHeaderSize)) {
        uint32_t header[4];
        memcpy(header, client->input.data() + start, sizeof(header));
        if (header[0] > kMaxPayload)
            return false;
        size_t total = kHeaderSize + header[0];
        if (client->input.size() - start < total)
            break;
        std::string payload = client->input.substr(start + kHeaderSize, header[0]);
        start += total;
        HandleMessage(client, header[2], payload);
    }
    client->input.erase(0, start);
    return true;
}

void Service::HandleMessage(Client *client, uint32_t type, const std::string &payload)
{
    if (type == kHelloType) {
        int32_t pid = 0;
        if (payload.size() >= sizeof(pid))
            memcpy(&pid, payload.data(), sizeof(pid));
        Log("hello " + std::to_string(pid));
        return;
    }
    if (type != kEnvelopeType) {
        Log("ipc-type " + std::to_string(type));
        return;
    }
    uint32_t length = 0;
    if (payload.size() < 4)
        return;
    memcpy(&length, payload.data(), sizeof(length));
    if (length > payload.size() - 4)
        return;
    vavavaz_msg::zephsdk_proxy_internal_message envelope;
    if (!envelope.ParseFromString(payload.substr(4, length))) {
        Log("bad-envelope");
        return;
    }
    HandleEnvelope(client, envelope);
}

void Service::HandleEnvelope(Client *client, const vavavaz_msg::zephsdk_proxy_internal_message &envelope)
{
    const std::string &data = envelope.data();
    std::string id = std::to_string(envelope.id());
    if (envelope.type() == vavavaz_msg::INTERNAL_MSG_REGISTER) {
        vavavaz_msg::Register request;
        if (request.ParseFromString(data)) {
            Log("register " + id + " " + std::to_string(request.app_id()) + " " + request.key());
            const std::string &key = request.key();
            vavavaz_msg::RegisterRs response;
            response.set_result(key.compare(0, 7, "result=") == 0 ? atoi(key.c_str() + 7) : 0);
            if (key.find("nodetail") == std::string::npos)
                response.set_detail(0);
            WriteAll(client->fd, EnvelopeFrame(vavavaz_msg::INTERNAL_MSG_REGISTER_RS, envelope.id(),
                                               response.SerializePartialAsString()));
            return;
        }
        vavavaz_msg::ExitRequest exit_request;
        if (exit_request.ParseFromString(data)) {
            Log("exit-request " + id + " " + (exit_request.has_path() ? exit_request.path() : "(unset)"));
            WriteAll(client->fd, Frame(kExitNoticeType, Pickled("")));
            ExitService(Fds(), true);
        }
        Log("bad-register");
        return;
    }
    if (envelope.type() == kCommandType) {
        HandleCommand(client, data);
        return;
    }
    if (!g_quiet)
        Log("request " + std::to_string(envelope.type()) + " " + id + " " + std::to_string(data.size()));
    WriteAll(client->fd, EnvelopeFrame(envelope.type(), envelope.id(), data));
}

void Service::HandleCommand(Client *client, const std::string &command)
{
    Log("command " + command);
    if (command == "exit-notice") {
        WriteAll(client->fd, Frame(kExitNoticeType, Pickled("")));
        ExitService(Fds(), true);
    }
    if (command == "exit-envelope-notice") {
        WriteAll(client->fd, EnvelopeFrame(kExitNoticeType, 0, ""));
        ExitService(Fds(), true);
    }
    if (command == "die") {
        // As a crash would: no notice, and the socket file stays behind.
        _exit(1);
    }
    if (command.compare(0, 7, "nested ") == 0) {
        int depth = atoi(command.c_str() + 7);
        std::string bytes = Envelope(7, depth, "nested " + std::to_string(depth));
        for (int i = 1; i < depth; ++i)
            bytes = Envelope(1, 0, bytes);
        WriteAll(client->fd, Frame(kEnvelopeType, Pickled(bytes)));
        return;
    }
    if (command == "garbage") {
        std::string out;
        // Not protobuf at all.
        out += Frame(kEnvelopeType, Pickled("\xff\xff\xff\xff not an envelope"));
        // An envelope without its required id.
        out += Frame(kEnvelopeType, Pickled(std::string("\x08\x07\x1a\x02hi", 6)));
        // A good envelope in a message type nobody handles.
        out += Frame(2, Pickled(Envelope(7, 1, "wrong ipc type")));
        // A pickled string that claims more bytes than the message holds.
        std::string short_string;
        AppendU32(&short_string, 1000);
        short_string += "abcd";
        out += Frame(kEnvelopeType, short_string);
        // Registration replies that do not parse: bytes, and a missing detail.
        out += EnvelopeFrame(vavavaz_msg::INTERNAL_MSG_REGISTER_RS, 0, "\xff\xff garbage");
        vavavaz_msg::RegisterRs no_detail;
        no_detail.set_result(9);
        out += EnvelopeFrame(vavavaz_msg::INTERNAL_MSG_REGISTER_RS, 0, no_detail.SerializePartialAsString());
        // A registration reply in an envelope nested too deep.
        std::string deep =
            Envelope(vavavaz_msg::INTERNAL_MSG_REGISTER_RS, 0, no_detail.SerializePartialAsString());
        for (int i = 0; i < 20; ++i)
            deep = Envelope(1, 0, deep);
        out += Frame(kEnvelopeType, Pickled(deep));
        // Known to arrive last.
        out += EnvelopeFrame(8, 0, "after-garbage");
        WriteAll(client->fd, out);
        return;
    }
}

} // namespace

int main(int argc, char **argv)
{
    const char *dir = getenv("ZEPHIPC_DIR");
    if (!dir || !*dir)
        return 2;
    g_dir = dir;
    g_socket_path = g_dir + "/zephipc.rideridadavev";
    signal(SIGPIPE, SIG_IGN);
    // Keeps freed buffers instead of handing them back to the system after
    // every large echo: the benchmark measures the channel, not page faults.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);

    std::string options = " ";
    for (int i = 1; i < argc; ++i)
        options += std::string(argv[i]) + " ";
    const char *env = getenv("ZEPH_FAKE_SERVICE");
    if (env && options.find("--by-host") == std::string::npos) {
        std::string words = env;
        for (char &c : words)
            if (c == ',')
                c = ' ';
        options += " " + words + " ";
        for (const char *word : {"silent", "quiet", "die-after-hello"})
            if (options.find(std::string(" ") + word + " ") != std::string::npos)
                options += std::string("--") + word + " ";
    }
    bool silent = options.find("--silent ") != std::string::npos;
    g_quiet = options.find("--quiet ") != std::string::npos;
    bool by_host = options.find("--by-host ") != std::string::npos;
    // Only once per folder: the service started again behaves.
    bool die_after_hello = false;
    if (options.find("--die-after-hello ") != std::string::npos) {
        int marker =
            open((g_dir + "/died-after-hello").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (marker >= 0) {
            close(marker);
            die_after_hello = true;
        }
    }

    Log(std::string("start ") + (by_host ? "host " : "library ") + std::to_string(getpid()) +
        (silent ? " silent" : ""));
    Service service(silent, die_after_hello);
    return service.Run();
}
