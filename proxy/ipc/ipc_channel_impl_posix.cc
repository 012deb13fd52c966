/*
 * Runs one message stream over a Unix-domain socket, as the server listening on a path or the
 * client connecting to it. The constructor opens the socket and queues the hello, Connect attaches
 * it to the current thread's I/O pump, and OnCompletion then drives accepting, reading and
 * writing. An is_pending flag per operation records what the pump still holds, and Close waits for
 * these flags before it frees queued messages. A failure met in OnCompletion ends in Close and
 * then OnChannelError.
 */
#include "proxy/ipc/ipc_channel_impl.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "proxy/base/bind.h"
#include "proxy/base/location.h"
#include "proxy/base/logging.h"
#include "proxy/base/message_loop.h"
#include "proxy/base/string_number_conversions.h"
#include "proxy/ipc/ipc_listener.h"
#include "proxy/ipc/ipc_message.h"

namespace IPC
{

namespace
{

const char kPipePrefix[] = "zephipc.";
// The kernel's flag of a listening socket in /proc/net/unix.
const unsigned long kAcceptConnectionFlag = 0x10000;

// The path needs room for its terminating zero: with the 108 bytes of sun_path on Linux, 107
// characters fit. A longer path is refused, since a cut one would name another socket.
bool FillAddress(const std::string &path, struct sockaddr_un *addr)
{
    memset(addr, 0, sizeof(*addr));
    addr->sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof(addr->sun_path))
        return false;
    memcpy(addr->sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Whether some socket listens on the path; asks the kernel's socket table
// instead of connecting, so a waiting server never sees a stray connection.
// Unknown (no table) counts as listening.
bool IsListening(const std::string &path)
{
    FILE *table = fopen("/proc/net/unix", "re");
    if (!table)
        return true;
    bool found = false;
    char line[4096 + 128];
    while (!found && fgets(line, sizeof(line), table)) {
        unsigned long flags = 0;
        int path_start = -1;
        // Skipped fields and %n do not count in sscanf's result, so a good line gives 1, for the
        // flags. path_start still at -1 shows a line that ended early. The table's heading has no
        // colon and is passed over.
        if (sscanf(line, "%*[^:]: %*x %*x %lx %*x %*x %*u %n", &flags, &path_start) < 1 || path_start < 0)
            continue;
        std::string entry(line + path_start);
        while (!entry.empty() && (entry.back() == '\n' || entry.back() == ' '))
            entry.pop_back();
        // Connections accepted from a listener appear under the same path, so the path alone could
        // match one whose listener is gone.
        if ((flags & kAcceptConnectionFlag) && entry == path)
            found = true;
    }
    fclose(table);
    return found;
}

// The socket folder must be ours and private: in a shared place such as /tmp
// another user could make it first and see whatever is sent through it.
bool IsPrivateDirectory(const std::string &dir)
{
    struct stat info;
    // lstat does not follow a symbolic link, so a link to a private folder is refused. Mode 0700
    // passes; 0750 leaves 050 after the mask and fails.
    return lstat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & 077) == 0;
}

// Whether the process at the other end runs as the same user.
bool IsPeerSameUser(int fd)
{
    struct ucred peer;
    socklen_t length = sizeof(peer);
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == geteuid();
}

// The next waiting client that runs as our user; others are closed unseen.
// -1 (errno set) when none is left.
int AcceptSameUser(int server_fd)
{
    for (;;) {
        // The listening socket is non-blocking, so an empty backlog ends the loop with EAGAIN
        // instead of stalling the I/O thread.
        int fd = accept4(server_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return -1;
        }
        if (IsPeerSameUser(fd))
            return fd;
        close(fd);
    }
}

// O_NONBLOCK belongs to the open file description, which duplicates share: setting it on a
// duplicated descriptor changes the caller's original as well.
bool SetNonBlocking(int fd)
{
    int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

} // namespace

Channel::ChannelImpl::State::State(ChannelImpl *channel) : is_pending(false)
{
    context.handler = channel;
}

Channel::ChannelImpl::ChannelImpl(const ChannelEndpoint &channel_handle, Mode mode, Listener *listener)
    : ChannelReader(listener), input_state_(this), output_state_(this), late_client_state_(this), pipe_(-1),
      server_fd_(-1), peer_pid_(0), waiting_connect_((mode & MODE_SERVER_FLAG) != 0),
      processing_incoming_(false), validate_client_(false), client_secret_(0), weak_factory_(this)
{
    OpenPipe(channel_handle, mode);
}

Channel::ChannelImpl::~ChannelImpl()
{
    // Close comes first because its wait still delivers completions to this object. Invalidating
    // afterwards turns the first read posted by Connect into a no-op if it has not run yet.
    Close();
    weak_factory_.InvalidateWeakPtrs();
}

std::string Channel::ChannelImpl::ChannelDirectory()
{
    const char *dir = getenv("ZEPHIPC_DIR");
    if (dir && *dir)
        return dir;
    dir = getenv("XDG_RUNTIME_DIR");
    if (dir && *dir)
        return dir;
    return "/tmp/zephipc-" + base::IntToString(static_cast<int32_t>(getuid()));
}

// For example, "ads.\42" gives the secret 42 and the name "ads", so the path ends in
// "/zephipc.ads". Without a backslash the whole id is the name and the secret is 0.
std::string Channel::ChannelImpl::PipeNameForChannel(const std::string &channel_id, int32_t *secret)
{
    std::string name = channel_id;
    int32_t client_secret = 0;
    size_t separator = channel_id.find('\\');
    if (separator != std::string::npos) {
        base::StringToInt(base::StringSlice(channel_id).substr(separator + 1), &client_secret);
        name = channel_id.substr(0, separator > 0 ? separator - 1 : 0);
    }
    if (secret)
        *secret = client_secret;
    return ChannelDirectory() + "/" + kPipePrefix + name;
}

bool Channel::ChannelImpl::IsPipePresent(const std::string &channel_id)
{
    std::string path = PipeNameForChannel(channel_id, nullptr);
    struct stat info;
    if (!IsPrivateDirectory(ChannelDirectory()) || lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return false;
    // A file left by a server that died is not a server.
    return IsListening(path);
}

bool Channel::ChannelImpl::CreateServerSocket(const std::string &path)
{
    std::string dir = ChannelDirectory();
    // A folder named by the environment is expected to exist already. EEXIST is no failure,
    // because the check below decides whether the existing folder will do.
    if (!getenv("ZEPHIPC_DIR") && !getenv("XDG_RUNTIME_DIR") && mkdir(dir.c_str(), 0700) != 0 &&
        errno != EEXIST)
        return false;
    if (!IsPrivateDirectory(dir)) {
        errno = EACCES;
        return false;
    }

    struct sockaddr_un addr;
    if (!FillAddress(path, &addr)) {
        errno = ENAMETOOLONG;
        return false;
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    int result = bind(fd, reinterpret_cast<struct sockaddr *>(&addr), sizeof(addr));
    // A socket file outlives its server and makes bind fail. It is removed only when the socket
    // table shows no listener; an unreadable table counts as listening, so the file then stays.
    if (result != 0 && errno == EADDRINUSE && !IsListening(path)) {
        // Left behind by a server that is gone: only one server per name.
        unlink(path.c_str());
        result = bind(fd, reinterpret_cast<struct sockaddr *>(&addr), sizeof(addr));
    }
    if (result != 0 || listen(fd, 1) != 0) {
        int saved = errno;
        close(fd);
        errno = saved;
        return false;
    }
    server_fd_ = fd;
    server_path_ = path;
    return true;
}

bool Channel::ChannelImpl::OpenPipe(const ChannelEndpoint &channel_handle, Mode mode)
{
    DCHECK(pipe_ == -1 && server_fd_ == -1);
    std::string pipe_name;

    if (channel_handle.pipe.handle >= 0) {
        DCHECK(channel_handle.name.empty());
        int listening = 0;
        socklen_t length = sizeof(listening);
        if (getsockopt(channel_handle.pipe.handle, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0)
            listening = 0;
        bool server_end = listening != 0;
        if (((mode & MODE_SERVER_FLAG) && !server_end) || ((mode & MODE_CLIENT_FLAG) && server_end)) {
            LOG(WARNING) << "Inconsistent open mode. Mode :" << static_cast<int>(mode);
            return false;
        }
        int fd = fcntl(channel_handle.pipe.handle, F_DUPFD_CLOEXEC, 0);
        if (fd < 0 || !SetNonBlocking(fd)) {
            LOG(WARNING) << "DuplicateHandle failed. Error :" << errno;
            if (fd >= 0)
                close(fd);
            return false;
        }
        if (server_end)
            server_fd_ = fd;
        else
            pipe_ = fd;
    } else if (mode & MODE_SERVER_FLAG) {
        pipe_name = PipeNameForChannel(channel_handle.name, &client_secret_);
        // A secret of 0 turns validation off. Whether the socket was created shows in server_fd_,
        // which is tested further down for both modes.
        validate_client_ = client_secret_ != 0;
        CreateServerSocket(pipe_name);
    } else if (mode & MODE_CLIENT_FLAG) {
        pipe_name = PipeNameForChannel(channel_handle.name, &client_secret_);
        struct sockaddr_un addr;
        int fd = -1;
        if (!FillAddress(pipe_name, &addr)) {
            errno = ENAMETOOLONG;
        } else if (!IsPrivateDirectory(ChannelDirectory())) {
            errno = EACCES;
        } else if ((fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) >= 0) {
            // Non-blocking: a server whose backlog is full is busy, and the
            // open fails instead of waiting.
            int result;
            do {
                result = connect(fd, reinterpret_cast<struct sockaddr *>(&addr), sizeof(addr));
            } while (result != 0 && errno == EINTR);
            // The server's user is checked before the hello, which may carry the secret, can be
            // sent.
            if (result == 0 && !IsPeerSameUser(fd)) {
                result = -1;
                errno = EPERM;
            }
            if (result == 0) {
                pipe_ = fd;
            } else {
                int saved = errno;
                close(fd);
                errno = saved;
            }
        }
    } else {
        NOTREACHED();
    }

    if (pipe_ < 0 && server_fd_ < 0) {
        LOG(WARNING) << "Unable to create pipe \"" << pipe_name << "\" in "
                     << ((mode & MODE_SERVER_FLAG) ? "server" : "client") << " mode. Error :" << errno;
        return false;
    }

    Message *hello =
        new Message(Message::MSG_ROUTING_NONE, Message::HELLO_MESSAGE_TYPE, Message::PRIORITY_NORMAL);
    // With the id "ads.\42" the client's hello holds its process id and then 42, while the
    // server's holds only its process id, since validate_client_ is set on the server alone.
    // OnHello reads the values in this order.
    if (!hello->WriteInt(static_cast<int>(getpid())) ||
        (!validate_client_ && client_secret_ != 0 && !hello->WriteInt(client_secret_))) {
        delete hello;
        Close();
        return false;
    }
    output_queue_.push(hello);
    return true;
}

bool Channel::ChannelImpl::Connect()
{
    base::MessageLoopForIO *loop = base::MessageLoopForIO::current();
    DCHECK(loop) << "MessageLoop::TYPE_IO == loop->type()";
    if (!loop || (pipe_ < 0 && server_fd_ < 0))
        return false;

    pump_ = loop->io_pump();
    int fd = waiting_connect_ ? server_fd_ : pipe_;
    if (fd < 0 || !loop->AttachIOHandler(fd, this))
        return false;

    // The result can be ignored: after a failure input_state_ is not pending, so the task posted
    // below enters OnCompletion, which tries again and tells the listener if that fails too.
    if (waiting_connect_)
        AcceptConnection();

    if (!input_state_.is_pending) {
        // Starts the first read from the loop, once this call has returned.
        loop->PostTask(
            tracked_objects::Location("IPC::Channel::ChannelImpl::Connect", __FILE__, __LINE__, nullptr),
            base::Bind(&ChannelImpl::OnCompletion, weak_factory_.GetWeakPtr(), &input_state_.context,
                       static_cast<uint32_t>(0), static_cast<uint32_t>(0)));
    }

    if (!waiting_connect_)
        WriteOutgoing(nullptr, 0, 0);
    return true;
}

// True means either that a client is in (waiting_connect_ is false) or that the wait goes on
// (input_state_ is pending); callers tell the two apart by those flags.
bool Channel::ChannelImpl::AcceptConnection()
{
    input_state_.is_pending = false;
    if (server_fd_ < 0 || !pump_)
        return false;

    int fd = AcceptSameUser(server_fd_);
    if (fd >= 0) {
        if (!pump_->AttachIOHandler(fd, this)) {
            close(fd);
            return false;
        }
        pipe_ = fd;
        waiting_connect_ = false;
        // The listening socket stays, so the name stays present.
        RefuseLateClients();
        return true;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
        if (!pump_->StartWaitReadable(server_fd_, &input_state_.context))
            return false;
        input_state_.is_pending = true;
        return true;
    }
    return false;
}

void Channel::ChannelImpl::RefuseLateClients()
{
    // One client per server: a later one is closed at once and sees the end
    // of the stream, instead of waiting unseen in the backlog.
    int fd;
    while ((fd = AcceptSameUser(server_fd_)) >= 0)
        close(fd);
    if (pump_->StartWaitReadable(server_fd_, &late_client_state_.context))
        late_client_state_.is_pending = true;
}

void Channel::ChannelImpl::Close()
{
    // Detaching cancels what is outstanding: each operation still completes
    // (with ECANCELED), so the wait below ends.
    if (pump_) {
        if (pipe_ >= 0)
            pump_->DetachIOHandler(pipe_);
        if (server_fd_ >= 0)
            pump_->DetachIOHandler(server_fd_);
    }
    if (pipe_ >= 0) {
        close(pipe_);
        // Set to -1 before the wait below: cancelled operations still pass through OnCompletion,
        // which then finds no open descriptor and neither closes again nor calls the listener.
        pipe_ = -1;
    }
    if (server_fd_ >= 0) {
        close(server_fd_);
        server_fd_ = -1;
        unlink(server_path_.c_str());
    }

    // The pump holds pointers to the contexts, the read buffer and the front message, so none of
    // them may be freed while an operation is outstanding.
    while (input_state_.is_pending || output_state_.is_pending || late_client_state_.is_pending) {
        if (!pump_ || !pump_->WaitForCompletion(0, this))
            break;
    }
    input_state_.is_pending = false;
    output_state_.is_pending = false;
    late_client_state_.is_pending = false;

    while (!output_queue_.empty()) {
        delete output_queue_.front();
        output_queue_.pop();
    }
}

// The queue owns the message whatever the result. True can mean that it only waits, for a client
// or behind a write in progress, whose completion starts the next one.
bool Channel::ChannelImpl::Send(Message *message)
{
    message->TraceMessageBegin();
    output_queue_.push(message);
    // Before Connect the queue waits; Connect writes it.
    if (!waiting_connect_ && !output_state_.is_pending && pump_)
        return WriteOutgoing(nullptr, 0, 0);
    return true;
}

Channel::ChannelImpl::ReadState Channel::ChannelImpl::ReadIntoBuffer(char *buffer, size_t buffer_len,
                                                                     size_t *bytes_read)
{
    *bytes_read = 0;
    if (pipe_ < 0 || !pump_)
        return READ_FAILED;
    // The buffer must stay untouched until the completion arrives; OnCompletion then takes the new
    // bytes from input_buf_ + input_buf_kept().
    if (!pump_->StartRead(pipe_, &input_state_.context, buffer, buffer_len)) {
        LOG(ERROR) << "pipe error: " << EBADF;
        return READ_FAILED;
    }
    // Even data that was there already is delivered through the loop.
    input_state_.is_pending = true;
    return READ_PENDING;
}

bool Channel::ChannelImpl::BeforeDispatch(const Message &message)
{
    // A server that validates its client lets only the hello through.
    return !validate_client_ || message.IsHello();
}

bool Channel::ChannelImpl::InputBuffersEmptied()
{
    return true;
}

bool Channel::ChannelImpl::OnHello(const Message &message)
{
    PickleIterator it(message);
    int claimed_pid = 0;
    bool valid = it.ReadInt(&claimed_pid);
    if (valid && validate_client_) {
        int secret = 0;
        valid = it.ReadInt(&secret) && secret == client_secret_;
    }
    if (!valid) {
        NOTREACHED();
        // Closing first sets pipe_ to -1, so the false returned here does not make OnCompletion
        // report the error a second time.
        Close();
        listener()->OnChannelError();
        return false;
    }
    peer_pid_ = claimed_pid;
    validate_client_ = false;
    listener()->OnChannelConnected(claimed_pid);
    return true;
}

// A null context starts a write; the output context reports one as finished. Each successful
// completion deletes the front message and starts the next, so messages leave one at a time in the
// order they were queued.
bool Channel::ChannelImpl::WriteOutgoing(base::MessagePumpForIO::IOContext *context, uint32_t bytes_written,
                                         uint32_t error)
{
    DCHECK(!waiting_connect_);
    if (output_state_.is_pending) {
        DCHECK(context);
        output_state_.is_pending = false;
        if (!context || bytes_written == 0) {
            if (error != ECANCELED)
                LOG(ERROR) << "pipe error: " << error;
            return false;
        }
        DCHECK(!output_queue_.empty());
        delete output_queue_.front();
        output_queue_.pop();
    }

    if (output_queue_.empty())
        return true;
    if (pipe_ < 0 || !pump_)
        return false;

    Message *m = output_queue_.front();
    if (!pump_->StartWrite(pipe_, &output_state_.context, m->data(), m->size())) {
        LOG(ERROR) << "pipe error: " << EBADF;
        return false;
    }
    output_state_.is_pending = true;
    return true;
}

void Channel::ChannelImpl::OnCompletion(base::MessagePumpForIO::IOContext *context, uint32_t bytes_transfered,
                                        uint32_t error)
{
    // The listener may delete this channel from any call it receives.
    base::WeakPtr<ChannelImpl> alive = weak_factory_.GetWeakPtr();
    bool ok = true;
    // A cancelled wait carries an error and is not armed again, which lets the loop in Close end.
    if (context == &late_client_state_.context) {
        late_client_state_.is_pending = false;
        if (!error && server_fd_ >= 0)
            RefuseLateClients();
        return;
    }
    if (context == &input_state_.context) {
        if (waiting_connect_) {
            if (!AcceptConnection()) {
                // A close cancels the wait; anything else is a failure.
                if (server_fd_ >= 0) {
                    Close();
                    listener()->OnChannelError();
                }
                return;
            }
            if (!output_queue_.empty() && !output_state_.is_pending)
                WriteOutgoing(nullptr, 0, 0);
            // Still pending when the awaited client was gone or refused: the wait goes on, and
            // reading needs a client first.
            if (input_state_.is_pending)
                return;
        }
        DCHECK(!processing_incoming_);
        processing_incoming_ = true;
        // Pending means that a read has finished. Otherwise this is the task posted by Connect or
        // a client just accepted, where zero bytes mean that no read has started, not the end of
        // the stream.
        if (input_state_.is_pending) {
            input_state_.is_pending = false;
            if (!bytes_transfered) {
                // End of stream, or a failed or cancelled read.
                if (error && error != ECANCELED)
                    LOG(ERROR) << "pipe error: " << error;
                ok = false;
            } else {
                // New bytes lie behind those kept from earlier reads: with 10 kept and 30
                // arriving, they start at input_buf_ + 10.
                ok = DispatchInputData(input_buf_ + input_buf_kept(), bytes_transfered);
                // Once the weak pointer is dead, the channel has been deleted and not even
                // processing_incoming_ may be written.
                if (!alive)
                    return;
                if (ok) {
                    ok = ReadAndDispatch();
                    if (!alive)
                        return;
                }
            }
        } else {
            DCHECK(!bytes_transfered);
            ok = ReadAndDispatch();
            if (!alive)
                return;
        }
        processing_incoming_ = false;
    } else {
        DCHECK(context == &output_state_.context);
        ok = WriteOutgoing(context, bytes_transfered, error);
    }

    // pipe_ is already -1 if Close ran during this call, so the failure is not reported twice. The
    // listener is called last because the channel may be gone afterwards.
    if (!ok && pipe_ >= 0) {
        Close();
        listener()->OnChannelError();
    }
}

} // namespace IPC
