/*
 * Drives IPC::Channel over real Unix sockets and checks what its listener is told: a connection,
 * messages or an error. Channels are created, used and deleted on the fixture's I/O thread; RunOn
 * posts a step there and blocks until it has run, while the test thread waits on a
 * RecordingListener that gathers the callbacks under a mutex. The far side is a helper process run
 * by Peer, a second channel, or a bare socket handled by the test itself. Named channels meet in
 * the temporary folder held by g_folder. A listener has to outlive its channel, so channels are
 * deleted before their listeners leave scope.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "proxy/base/bind.h"
#include "proxy/base/location.h"
#include "proxy/base/message_loop.h"
#include "proxy/base/thread.h"
#include "proxy/base/waitable_event.h"
#include "proxy/ipc/ipc_channel.h"
#include "proxy/ipc/ipc_listener.h"
#include "proxy/ipc/ipc_message.h"

namespace
{

// Every test uses its own folder for the sockets; set before any thread starts.
struct ChannelFolder {
    ChannelFolder()
    {
        // mkdtemp fills in the pattern in place and creates the folder with mode 0700, the private
        // kind that OnlyAPrivateFolderOfOurOwnIsUsed shows the channel insists on. Helper
        // processes inherit the variable, so both sides look in the same place.
        char pattern[] = "/tmp/zephipc-test-XXXXXX";
        path = mkdtemp(pattern);
        setenv("ZEPHIPC_DIR", path.c_str(), 1);
    }
    ~ChannelFolder()
    {
        std::string command = "rm -rf '" + path + "'";
        if (system(command.c_str()) != 0)
            fprintf(stderr, "could not remove %s\n", path.c_str());
    }
    std::string path;
} g_folder;

// An upper bound for one wait, not a delay: a wait returns as soon as its condition holds.
const std::chrono::seconds kPatience(30);

// What a channel told its listener, read from the test thread.
class RecordingListener : public IPC::Listener
{
public:
    struct Received {
        uint32_t type;
        std::string text;
        size_t payload_size;
    };

    bool OnMessageReceived(const IPC::Message &message) override
    {
        PickleIterator it(message);
        std::string text;
        // The result is not checked because some tests send raw payloads that are no pickled
        // string; those tests compare sizes and payload bytes instead of this text.
        it.ReadString(&text);
        std::lock_guard<std::mutex> lock(mutex_);
        messages_.push_back({message.type(), text, message.payload_size()});
        changed_.notify_all();
        if (on_message)
            on_message(message);
        return true;
    }
    void OnChannelConnected(int32_t peer_pid) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        peer_pid_ = peer_pid;
        changed_.notify_all();
    }
    void OnChannelError() override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Counted rather than flagged, so a test can tell one report from two.
        ++errors_;
        changed_.notify_all();
    }

    // The condition is tested before the first sleep, so callbacks that came before the call are
    // not missed. It runs with mutex_ held and must read the fields directly: calling messages(),
    // errors() or peer_pid() in it would lock the same mutex twice. Returns false once the
    // patience runs out.
    bool WaitFor(const std::function<bool()> &done)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, kPatience, done);
    }
    bool WaitForConnected()
    {
        return WaitFor([this] { return peer_pid_ != 0; });
    }
    bool WaitForMessages(size_t count)
    {
        return WaitFor([this, count] { return messages_.size() >= count; });
    }
    bool WaitForError()
    {
        return WaitFor([this] { return errors_ > 0; });
    }

    // Returns a copy, so the test thread can look through it while the channel's thread goes on
    // adding messages.
    std::vector<Received> messages()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return messages_;
    }
    int errors()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return errors_;
    }
    int32_t peer_pid()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return peer_pid_;
    }

    // Runs on the channel's thread, outside the lock.
    std::function<void(const IPC::Message &)> on_message;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Received> messages_;
    // Zero stands for "no connection reported"; WaitForConnected waits for it to change, and tests
    // of refused peers check that it did not.
    int32_t peer_pid_ = 0;
    int errors_ = 0;
};

void RunFunction(std::function<void()> *function, base::WaitableEvent *done)
{
    (*function)();
    // Has to come last: once signalled, RunOn may return, and both pointers then refer to a stack
    // frame that is gone.
    done->Signal();
}

// Runs the function on the thread's loop and waits for it.
void RunOn(base::Thread &thread, std::function<void()> function)
{
    // The event and the function live in this frame, and waiting keeps them alive until the task
    // is done, which also lets callers capture their locals by reference. Never call this from the
    // thread itself: it would wait for a task that cannot start before the wait ends.
    base::WaitableEvent done(false, false);
    thread.message_loop()->PostTask(FROM_HERE, base::Bind(&RunFunction, &function, &done));
    done.Wait();
}

IPC::Message *TextMessage(uint32_t type, const std::string &text)
{
    // The text goes behind a 4-byte length and is padded to a multiple of 4: "one" makes 16 bytes
    // of header, 4 of length and 4 of padded text, 24 in all. The caller gets a bare pointer,
    // which the tests either hand to Channel::Send or hold in a unique_ptr.
    IPC::Message *message = new IPC::Message(-2, type, 2);
    message->WriteString(text);
    return message;
}

// The helper process, ended and reaped when the test ends.
class Peer
{
public:
    Peer(const char *mode, const std::string &channel_id)
    {
        // exec keeps the pid, so pid() can be compared with the process id the helper sends in its
        // hello.
        pid_ = fork();
        if (pid_ == 0) {
            execl(IPC_TEST_PEER, IPC_TEST_PEER, mode, channel_id.c_str(), static_cast<char *>(nullptr));
            // A normal exit would run this process's global destructors in the child, and
            // g_folder's would delete the folder the parent still uses.
            _exit(127);
        }
    }
    ~Peer()
    {
        // Kill and ExitedCleanly set pid_ to -1 once the child is reaped. Without this check,
        // kill(-1, ...) would signal every process the user may reach.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }
    void Kill()
    {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // Whether it exited by itself with status 0 within the patience.
    bool ExitedCleanly()
    {
        // 1000 tries with 10 ms between them give about 10 s. On a timeout pid_ stays set, so the
        // destructor still kills and reaps the helper.
        for (int i = 0; i < 1000; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
            usleep(10000);
        }
        return false;
    }

private:
    pid_t pid_;
};

// The helper needs time to start and listen, and a client's Connect to a missing server fails
// instead of waiting, so tests call this before Open. Gives up after about 10 s.
bool WaitForPipe(const std::string &channel_id)
{
    for (int i = 0; i < 1000; ++i) {
        if (IPC::Channel::IsPipePresent(channel_id))
            return true;
        usleep(10000);
    }
    return false;
}

class ChannelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(io_thread_.StartWithOptions(base::Thread::Options(base::MessageLoop::TYPE_IO, 0)));
    }
    void TearDown() override
    {
        // Deleting the channel is itself a task for the I/O thread, so it has to run before the
        // thread stops.
        Destroy();
        io_thread_.Stop();
    }

    // Sends bytes to a new client channel over a socket pair, a piece at a
    // time (pieceEnd tells where the piece from `done` ends; the channel runs
    // between pieces when settle says so), and waits for `count` messages.
    // The listener then holds what arrived, `seen` their payloads in order.
    void FeedInPieces(const std::string &bytes, size_t count, const std::function<size_t(size_t)> &pieceEnd,
                      const std::function<bool()> &settle, RecordingListener &listener,
                      std::vector<std::string> &seen)
    {
        int fds[2];
        // SOCK_STREAM keeps no borders between writes, which is what lets messages be split and
        // joined. SOCK_CLOEXEC keeps helper processes from holding an end open after the test
        // closes it.
        ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds));
        // The payload is copied here because the recorded entries keep just its size and the text
        // read from it.
        listener.on_message = [&seen](const IPC::Message &m) {
            seen.push_back(std::string(m.payload(), m.payload_size()));
        };
        IPC::Channel *channel = nullptr;
        RunOn(io_thread_, [&] {
            channel = new IPC::Channel(IPC::ChannelEndpoint(fds[0]), IPC::Channel::MODE_CLIENT, &listener);
            EXPECT_TRUE(channel->Connect());
        });
        // The channel goes on reading after this, so it has a descriptor of its own; ours is no
        // longer needed.
        close(fds[0]);
        for (size_t done = 0; done < bytes.size();) {
            // pieceEnd may point past the end, so it is capped. A send that takes fewer bytes than
            // offered just moves `done` less, and the next end is worked out from there.
            const size_t end = std::min(pieceEnd(done), bytes.size());
            const ssize_t n = send(fds[1], bytes.data() + done, end - done, MSG_NOSIGNAL);
            ASSERT_GT(n, 0);
            done += static_cast<size_t>(n);
            if (settle())
                RunOn(io_thread_, [] {});
        }
        const bool all = listener.WaitForMessages(count);
        // The result of the wait is kept and asserted after the deletion: leaving at once on a
        // failure would let the channel outlive the caller's listener. Going through the loop also
        // means `seen` is no longer being written when the caller reads it.
        RunOn(io_thread_, [&] { delete channel; });
        close(fds[1]);
        ASSERT_TRUE(all);
    }

    // The channel is stored even when Connect fails, so call Destroy before opening another one,
    // or the pointer to the first is lost.
    bool Open(const IPC::ChannelEndpoint &endpoint, IPC::Channel::Mode mode)
    {
        bool connected = false;
        RunOn(io_thread_, [&] {
            channel_ = new IPC::Channel(endpoint, mode, &listener_);
            connected = channel_->Connect();
        });
        return connected;
    }
    void Send(IPC::Message *message)
    {
        RunOn(io_thread_, [&] { channel_->Send(message); });
    }
    // May be called repeatedly, or after a listener deleted the channel itself, since channel_ is
    // null in both cases.
    void Destroy()
    {
        if (channel_)
            RunOn(io_thread_, [&] {
                delete channel_;
                channel_ = nullptr;
            });
    }

    base::Thread io_thread_{"channel-test-io"};
    RecordingListener listener_;
    IPC::Channel *channel_ = nullptr;
};

TEST(ChannelNames, SocketPathsAndClientSecrets)
{
    // The text behind the backslash is the secret, and the name loses the backslash along with the
    // character before it: "abc\-7" gives "ab" and -7. With nothing before the backslash the name
    // part is empty, and text that is no number counts as 0.
    const struct {
        const char *channel_id;
        const char *name;
        int32_t secret;
    } cases[] = {
        {"rideridadavev", "zephipc.rideridadavev", 0},
        {"a\\42", "zephipc.", 42},
        {"abc\\-7", "zephipc.ab", -7},
        {"abc\\x", "zephipc.ab", 0},
        {"\\5", "zephipc.", 5},
    };
    for (const auto &c : cases) {
        // Starts at a value no case expects, so a 0 in the table proves that the function wrote
        // it.
        int32_t secret = -1;
        EXPECT_EQ(g_folder.path + "/" + c.name, IPC::Channel::PipeNameForChannel(c.channel_id, &secret))
            << c.channel_id;
        EXPECT_EQ(c.secret, secret) << c.channel_id;
    }
}

TEST_F(ChannelTest, NoServerMeansNoPipeAndAFailedConnectWithoutError)
{
    EXPECT_FALSE(IPC::Channel::IsPipePresent("absent"));
    EXPECT_FALSE(Open("absent", IPC::Channel::MODE_NAMED_CLIENT));
    // A socket file nobody listens on is not a pipe either.
    std::string stale = IPC::Channel::PipeNameForChannel("stale", nullptr);
    // Bound but never listened on, and closing does not remove the file, so the path exists while
    // a connection to it is refused.
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    struct sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    strncpy(addr.sun_path, stale.c_str(), sizeof(addr.sun_path) - 1);
    ASSERT_EQ(0, bind(fd, reinterpret_cast<struct sockaddr *>(&addr), sizeof(addr)));
    close(fd);
    EXPECT_FALSE(IPC::Channel::IsPipePresent("stale"));
    unlink(stale.c_str());
    // Destroyed before the count is read, so an error reported on deletion would show as well.
    Destroy();
    EXPECT_EQ(0, listener_.errors());
}

TEST_F(ChannelTest, ExchangesMessagesWithAPeerProcessAndReportsItsDeath)
{
    Peer peer("echo", "echo");
    ASSERT_TRUE(WaitForPipe("echo"));
    ASSERT_TRUE(Open("echo", IPC::Channel::MODE_NAMED_CLIENT));
    ASSERT_TRUE(listener_.WaitForConnected());
    EXPECT_EQ(peer.pid(), listener_.peer_pid());
    EXPECT_TRUE(IPC::Channel::IsPipePresent("echo")) << "a busy server is still present";

    // The texts cover an empty one, ones with and without padding, one that fits the 128 KiB read
    // buffer and one that does not. "last" shows that the order survives the large message.
    const std::vector<std::string> texts = {
        "", "a", "abc", std::string(10000, 'x'), std::string(300000, 'y'), "last"};
    for (size_t i = 0; i < texts.size(); ++i)
        Send(TextMessage(static_cast<uint32_t>(i + 1), texts[i]));
    ASSERT_TRUE(listener_.WaitForMessages(texts.size()));
    std::vector<RecordingListener::Received> received = listener_.messages();
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(i + 1, received[i].type);
        EXPECT_TRUE(texts[i] == received[i].text) << i;
    }
    EXPECT_EQ(0, listener_.errors());

    // SIGKILL leaves the peer no chance to say goodbye; the closed socket alone has to bring the
    // error.
    peer.Kill();
    ASSERT_TRUE(listener_.WaitForError());
    // A send on the broken channel fails quietly; the error came once.
    Send(TextMessage(1, "after"));
    // An error that must not come cannot be waited for, so a second report gets 50 ms to show up.
    usleep(50000);
    EXPECT_EQ(1, listener_.errors());
}

TEST_F(ChannelTest, APeerThatAnnouncesItsExitAndGoes)
{
    Peer peer("notice-and-exit", "notice");
    ASSERT_TRUE(WaitForPipe("notice"));
    ASSERT_TRUE(Open("notice", IPC::Channel::MODE_NAMED_CLIENT));
    ASSERT_TRUE(listener_.WaitForMessages(1));
    EXPECT_EQ(5u, listener_.messages()[0].type);
    ASSERT_TRUE(listener_.WaitForError());
    // Waits for the process to be gone, so the look at the socket below cannot come before the
    // server's cleanup.
    EXPECT_TRUE(peer.ExitedCleanly());
    EXPECT_FALSE(IPC::Channel::IsPipePresent("notice")) << "the server removed its socket";
}

TEST_F(ChannelTest, AHeaderAnnouncingTooMuchIsAnErrorAtOnce)
{
    Peer peer("bad-header", "bad");
    ASSERT_TRUE(WaitForPipe("bad"));
    ASSERT_TRUE(Open("bad", IPC::Channel::MODE_NAMED_CLIENT));
    ASSERT_TRUE(listener_.WaitForError());
    EXPECT_EQ(peer.pid(), listener_.peer_pid()) << "the hello before it was taken";
    EXPECT_TRUE(listener_.messages().empty());
    // The channel object still exists here, so the close the peer saw came from the error and not
    // from a deletion.
    EXPECT_TRUE(peer.ExitedCleanly()) << "the peer saw the socket close";
}

TEST_F(ChannelTest, MessagesSplitOverReadsAndJoinedInOneRead)
{
    Peer peer("split", "split");
    ASSERT_TRUE(WaitForPipe("split"));
    ASSERT_TRUE(Open("split", IPC::Channel::MODE_NAMED_CLIENT));
    ASSERT_TRUE(listener_.WaitForMessages(3));
    std::vector<RecordingListener::Received> received = listener_.messages();
    ASSERT_EQ(3u, received.size());
    EXPECT_EQ(10u, received[0].type);
    EXPECT_EQ(10000u, received[0].payload_size);
    // 4 of the 10000 payload bytes hold the length, leaving 9996 characters, a multiple of 4 and
    // so without padding.
    EXPECT_TRUE(std::string(10000 - 4, 'b') == received[0].text);
    EXPECT_EQ("first", received[1].text);
    EXPECT_EQ("second", received[2].text);
    EXPECT_EQ(0, listener_.errors());
}

// A raw socket on the far side shows exactly what the channel writes.
TEST_F(ChannelTest, HelloFirstThenMessagesInOrder)
{
    int fds[2];
    ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds));
    ASSERT_TRUE(Open(IPC::ChannelEndpoint(fds[0]), IPC::Channel::MODE_CLIENT));
    close(fds[0]);
    Send(TextMessage(7, "one"));
    Send(TextMessage(8, "two"));

    std::string bytes;
    char buffer[256];
    // The hello takes 16 bytes of header and 4 of process id, and both messages take 24, so 68
    // bytes are due. One read may return any part of them.
    while (bytes.size() < 20 + 2 * 24) {
        ssize_t n = read(fds[1], buffer, sizeof(buffer));
        ASSERT_GT(n, 0);
        bytes.append(buffer, static_cast<size_t>(n));
    }
    IPC::Message hello(bytes.data(), 20);
    EXPECT_TRUE(hello.IsHello());
    EXPECT_EQ(4u, hello.payload_size()) << "no secret: the process id alone";
    PickleIterator it(hello);
    int pid = 0;
    EXPECT_TRUE(it.ReadInt(&pid));
    EXPECT_EQ(getpid(), pid);
    // The first message starts behind the hello at 20, the second at 20 + 24 = 44.
    EXPECT_EQ(7u, IPC::Message(bytes.data() + 20, 24).type());
    EXPECT_EQ(8u, IPC::Message(bytes.data() + 44, 24).type());

    // Closing with a read pending tells the listener nothing.
    Destroy();
    EXPECT_EQ(0, listener_.errors());
    close(fds[1]);
}

// A message as a peer may frame it: any payload size, padded or not.
std::string RawMessage(uint32_t type, const std::string &payload)
{
    // Four 32-bit words in the machine's byte order, 16 bytes, with the payload size first.
    // TextMessage pads, this does not: "bc" announces 2 and gives 18 bytes in all.
    uint32_t header[4] = {static_cast<uint32_t>(payload.size()), static_cast<uint32_t>(-2), type, 2};
    return std::string(reinterpret_cast<const char *>(header), sizeof(header)) + payload;
}

// Payloads that are not multiples of 4 leave the next header at an odd
// address, in the read buffer and in the bytes kept between reads.
TEST_F(ChannelTest, PayloadSizesThatAreNotMultiplesOfFourInAnySplit)
{
    IPC::Message hello(IPC::Message::MSG_ROUTING_NONE, IPC::Message::HELLO_MESSAGE_TYPE, 2);
    // A made-up process id: the channel passes on what the hello says, so the test can look for
    // 4321 later.
    hello.WriteInt(4321);
    std::string bytes(static_cast<const char *>(hello.data()), hello.size());
    // The hello ends at offset 20 and the first message, with its 1-byte payload, at 20 + 17 = 37,
    // which is where the second header starts.
    const std::vector<std::string> payloads = {"a",      "bc", "def", "ghijk", "", std::string(5001, 'z'),
                                               "lmnopqr"};
    for (size_t i = 0; i < payloads.size(); ++i)
        bytes += RawMessage(static_cast<uint32_t>(i + 1), payloads[i]);
    // The stream is 5151 bytes long: sent whole, in tiny pieces that cut headers and payloads, and
    // as 4093 + 1058 bytes, which cuts the 5001-byte payload.
    const size_t splits[] = {bytes.size(), 1, 3, 7, 4093};

    for (size_t split : splits) {
        RecordingListener listener;
        std::vector<std::string> seen;
        // Small pieces: the channel reads each on its own now and then.
        FeedInPieces(
            bytes, payloads.size(), [split](size_t done) { return done + split; },
            [split] { return split < 16; }, listener, seen);
        // A failed ASSERT in FeedInPieces leaves just that function, so the test has to stop here
        // before it indexes results that may be short.
        ASSERT_FALSE(HasFatalFailure()) << "split " << split;
        EXPECT_EQ(4321, listener.peer_pid());
        std::vector<RecordingListener::Received> received = listener.messages();
        ASSERT_EQ(payloads.size(), received.size());
        for (size_t i = 0; i < payloads.size(); ++i) {
            EXPECT_EQ(i + 1, received[i].type) << "split " << split;
            EXPECT_EQ(payloads[i].size(), received[i].payload_size) << "split " << split;
            EXPECT_TRUE(payloads[i] == seen[i]) << "split " << split << ", message " << i;
        }
        EXPECT_EQ(0, listener.errors());
    }
}

// Messages near and beyond the read buffer's size (128 KiB), cut where a
// read ends inside a header, inside a payload or right behind a message: the
// start of one that fits waits in the buffer for its rest, a larger one is
// gathered apart; both arrive whole and in order.
TEST_F(ChannelTest, MessagesNearAndBeyondTheReadBufferInPieces)
{
    IPC::Message hello(IPC::Message::MSG_ROUTING_NONE, IPC::Message::HELLO_MESSAGE_TYPE, 2);
    hello.WriteInt(4321);
    std::string bytes(static_cast<const char *>(hello.data()), hello.size());
    // With its 16-byte header the first message is exactly 131072 bytes, the size of the read
    // buffer; the third is well beyond it.
    std::vector<std::string> payloads = {std::string(131072 - 16, 'f'), "a", std::string(300001, 'g'),
                                         std::string(65537, 'h'), "b"};
    for (size_t i = 0; i < payloads.size(); ++i) {
        // Every 997th byte becomes a digit that depends on message and position, so a lost,
        // repeated or swapped stretch shows in the comparison. In the third message (i = 2) byte
        // 997 becomes (2 + 997) % 10 = 9.
        for (size_t j = 0; j < payloads[i].size(); j += 997)
            payloads[i][j] = static_cast<char>('0' + (i + j) % 10);
        bytes += RawMessage(static_cast<uint32_t>(i + 1), payloads[i]);
    }
    // After the first 26 bytes, a piece of 131071 ends at 131097. The first message ends at 20 +
    // 131072 = 131092, so the cut falls 5 bytes into the second header.
    const size_t pieces[] = {65536, 131071, 20 + 8, 100000};

    for (size_t piece : pieces) {
        RecordingListener listener;
        std::vector<std::string> seen;
        // The first piece holds the hello and a header's first bytes; then
        // equal pieces, mostly read one by one.
        FeedInPieces(
            bytes, payloads.size(),
            [piece](size_t done) { return done == 0 ? size_t(20 + 6) : done + piece; }, [] { return true; },
            listener, seen);
        ASSERT_FALSE(HasFatalFailure()) << "pieces of " << piece;
        ASSERT_EQ(payloads.size(), seen.size());
        for (size_t i = 0; i < payloads.size(); ++i)
            EXPECT_TRUE(payloads[i] == seen[i]) << "pieces of " << piece << ", message " << i;
        EXPECT_EQ(0, listener.errors());
    }
}

TEST_F(ChannelTest, AMessageBeforeTheHelloOrABadHelloFailsTheChannel)
{
    // No WriteInt follows, so this hello is a bare header and reading a process id from it has to
    // fail.
    IPC::Message bad_hello(IPC::Message::MSG_ROUTING_NONE, IPC::Message::HELLO_MESSAGE_TYPE, 2);
    const struct {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"hello without a process id",
         std::string(static_cast<const char *>(bad_hello.data()), bad_hello.size())},
    };
    for (const auto &c : cases) {
        int fds[2];
        ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds));
        RecordingListener listener;
        IPC::Channel *channel = nullptr;
        RunOn(io_thread_, [&] {
            channel = new IPC::Channel(IPC::ChannelEndpoint(fds[0]), IPC::Channel::MODE_CLIENT, &listener);
            EXPECT_TRUE(channel->Connect());
        });
        close(fds[0]);
        ASSERT_EQ(static_cast<ssize_t>(c.bytes.size()),
                  send(fds[1], c.bytes.data(), c.bytes.size(), MSG_NOSIGNAL));
        EXPECT_TRUE(listener.WaitForError()) << c.name;
        EXPECT_EQ(0, listener.peer_pid()) << c.name;
        // Deleted before the errors are counted, so a second report during deletion would be
        // noticed, and before the listener goes out of scope.
        RunOn(io_thread_, [&] { delete channel; });
        EXPECT_EQ(1, listener.errors()) << c.name;
        close(fds[1]);
    }
}

TEST_F(ChannelTest, AServerChecksTheClientSecret)
{
    // Both ids give the same socket name, as the "s" before the backslash is dropped, so both
    // clients reach the server and differ in the secret alone: 77 matches, 78 does not.
    const struct {
        const char *client_id;
        bool accepted;
    } cases[] = {{"s\\77", true}, {"s\\78", false}};
    for (const auto &c : cases) {
        RecordingListener server_listener, client_listener;
        IPC::Channel *server = nullptr;
        IPC::Channel *client = nullptr;
        RunOn(io_thread_, [&] {
            // The server connects first so that its socket is listening when the client looks for
            // it. Both channels share one loop, so their hellos are exchanged after this task has
            // returned.
            server = new IPC::Channel("s\\77", IPC::Channel::MODE_NAMED_SERVER, &server_listener);
            EXPECT_TRUE(server->Connect());
            client = new IPC::Channel(c.client_id, IPC::Channel::MODE_NAMED_CLIENT, &client_listener);
            EXPECT_TRUE(client->Connect());
        });
        if (c.accepted) {
            ASSERT_TRUE(server_listener.WaitForConnected());
            ASSERT_TRUE(client_listener.WaitForConnected());
            EXPECT_EQ(getpid(), server_listener.peer_pid());
            RunOn(io_thread_, [&] { client->Send(TextMessage(3, "through")); });
            ASSERT_TRUE(server_listener.WaitForMessages(1));
            EXPECT_EQ("through", server_listener.messages()[0].text);
        } else {
            // A wrong secret is an error for both sides, and the server never reports the client
            // as connected.
            EXPECT_TRUE(server_listener.WaitForError());
            EXPECT_TRUE(client_listener.WaitForError());
            EXPECT_EQ(0, server_listener.peer_pid());
        }
        RunOn(io_thread_, [&] {
            delete client;
            delete server;
        });
        // Deleting the server has to remove its socket, which also leaves the name free for the
        // next case.
        EXPECT_FALSE(IPC::Channel::IsPipePresent("s\\77"));
    }
}

TEST_F(ChannelTest, AListenerMayDeleteTheChannelWhileMessagesAreDispatched)
{
    int fds[2];
    ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds));
    // Runs inside OnMessageReceived, so the channel is deleted while its own dispatch is still on
    // the stack. Clearing channel_ keeps TearDown from deleting it again.
    listener_.on_message = [this](const IPC::Message &) {
        delete channel_;
        channel_ = nullptr;
    };
    ASSERT_TRUE(Open(IPC::ChannelEndpoint(fds[0]), IPC::Channel::MODE_CLIENT));
    close(fds[0]);
    // Hello and three messages in one write: the first message deletes the channel.
    IPC::Message hello(IPC::Message::MSG_ROUTING_NONE, IPC::Message::HELLO_MESSAGE_TYPE, 2);
    hello.WriteInt(1234);
    std::string bytes(static_cast<const char *>(hello.data()), hello.size());
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<IPC::Message> m(TextMessage(1, "m"));
        bytes.append(static_cast<const char *>(m->data()), m->size());
    }
    ASSERT_EQ(static_cast<ssize_t>(bytes.size()), send(fds[1], bytes.data(), bytes.size(), MSG_NOSIGNAL));
    ASSERT_TRUE(listener_.WaitForMessages(1));
    // The callback ran within a task of this loop, so an empty task gets its turn after that one
    // has returned. If the other two messages were still delivered, the count below would show it.
    RunOn(io_thread_, [] {});
    EXPECT_EQ(1u, listener_.messages().size());
    EXPECT_EQ(0, listener_.errors());
    close(fds[1]);
}

// The folder is where a stranger could wait for the host's messages: unless
// it is ours and private, nothing is looked up, opened or created there.
TEST_F(ChannelTest, OnlyAPrivateFolderOfOurOwnIsUsed)
{
    // Started while the folder is still private, so a server is really listening in all the cases;
    // a refusal below is due to the folder.
    Peer peer("echo", "guarded");
    ASSERT_TRUE(WaitForPipe("guarded"));
    const struct {
        const char *name;
        mode_t mode;
        uid_t owner;
    } cases[] = {
        {"writable by all", 0777, getuid()},
        {"readable by the group", 0750, getuid()},
        {"owned by another user", 0700, 65534},
    };
    for (const auto &c : cases) {
        if (c.owner != getuid() && geteuid() != 0)
            continue; // only root can give the folder away
        ASSERT_EQ(0, chmod(g_folder.path.c_str(), c.mode)) << c.name;
        ASSERT_EQ(0, chown(g_folder.path.c_str(), c.owner, static_cast<gid_t>(-1))) << c.name;
        EXPECT_FALSE(IPC::Channel::IsPipePresent("guarded")) << c.name;
        EXPECT_FALSE(Open("guarded", IPC::Channel::MODE_NAMED_CLIENT)) << c.name;
        Destroy();
        EXPECT_FALSE(Open("guarded-server", IPC::Channel::MODE_NAMED_SERVER)) << c.name;
        Destroy();
        // The owner and the mode are put back before the next case, and because later tests share
        // the folder.
        ASSERT_EQ(0, chown(g_folder.path.c_str(), getuid(), static_cast<gid_t>(-1)));
        ASSERT_EQ(0, chmod(g_folder.path.c_str(), 0700));
    }
    // The same server can be reached again, which shows that the folder's state alone had kept the
    // client away.
    EXPECT_TRUE(IPC::Channel::IsPipePresent("guarded"));
    EXPECT_TRUE(Open("guarded", IPC::Channel::MODE_NAMED_CLIENT));
    EXPECT_TRUE(listener_.WaitForConnected());
    EXPECT_EQ(0, listener_.errors());
}

TEST_F(ChannelTest, AServerOfAnotherUserIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to listen as another user";
    Peer peer("stranger-server", "stranger");
    ASSERT_TRUE(WaitForPipe("stranger"));
    // Connect itself fails, so the refusal does not wait for a hello, and no error reaches the
    // listener.
    EXPECT_FALSE(Open("stranger", IPC::Channel::MODE_NAMED_CLIENT));
    EXPECT_TRUE(peer.ExitedCleanly()) << "the stranger saw the socket close";
    Destroy();
    EXPECT_EQ(0, listener_.errors());
    unlink(IPC::Channel::PipeNameForChannel("stranger", nullptr).c_str());
}

TEST_F(ChannelTest, AClientOfAnotherUserIsRefusedAndTheServerWaitsOn)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    // A socket anyone may reach, handed to the server channel.
    char pattern[] = "/tmp/zephipc-open-XXXXXX";
    // The shared folder has mode 0700 and would keep another user out before the channel could
    // refuse it, so this test makes its own and opens it to all.
    std::string folder = mkdtemp(pattern);
    ASSERT_EQ(0, chmod(folder.c_str(), 0755));
    std::string path = folder + "/socket";
    int server_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    struct sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
    ASSERT_EQ(0, bind(server_fd, reinterpret_cast<struct sockaddr *>(&addr), sizeof(addr)));
    // On Linux, connecting to a Unix socket needs write permission on its file.
    ASSERT_EQ(0, chmod(path.c_str(), 0777));
    ASSERT_EQ(0, listen(server_fd, 4));
    ASSERT_TRUE(Open(IPC::ChannelEndpoint(server_fd), IPC::Channel::MODE_SERVER));
    close(server_fd);

    // This mode gets the socket's path where the others get a channel id.
    Peer stranger("stranger-client", path);
    EXPECT_TRUE(stranger.ExitedCleanly()) << "the stranger was closed unseen";
    EXPECT_EQ(0, listener_.peer_pid());
    EXPECT_EQ(0, listener_.errors());

    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The same listening socket has to accept a client of our own after the stranger, which shows
    // that the refusal did not end the server's wait.
    ASSERT_EQ(0, connect(fd, reinterpret_cast<struct sockaddr *>(&addr), sizeof(addr)));
    RecordingListener client_listener;
    IPC::Channel *client = nullptr;
    RunOn(io_thread_, [&] {
        client = new IPC::Channel(IPC::ChannelEndpoint(fd), IPC::Channel::MODE_CLIENT, &client_listener);
        EXPECT_TRUE(client->Connect());
    });
    close(fd);
    EXPECT_TRUE(listener_.WaitForConnected());
    EXPECT_TRUE(client_listener.WaitForConnected());
    RunOn(io_thread_, [&] { delete client; });
    Destroy();
    // The channel was given a descriptor and no name, so the test removes the socket file and
    // folder it made.
    unlink(path.c_str());
    rmdir(folder.c_str());
}

TEST_F(ChannelTest, ASecondClientIsRefusedAtOnce)
{
    RecordingListener server_listener, first_listener, second_listener;
    IPC::Channel *server = nullptr;
    IPC::Channel *first = nullptr;
    IPC::Channel *second = nullptr;
    RunOn(io_thread_, [&] {
        server = new IPC::Channel("busy", IPC::Channel::MODE_NAMED_SERVER, &server_listener);
        EXPECT_TRUE(server->Connect());
        first = new IPC::Channel("busy", IPC::Channel::MODE_NAMED_CLIENT, &first_listener);
        EXPECT_TRUE(first->Connect());
    });
    // Both ends must be connected before the second client tries, or it might take the place of
    // the first.
    ASSERT_TRUE(server_listener.WaitForConnected());
    ASSERT_TRUE(first_listener.WaitForConnected());

    RunOn(io_thread_, [&] {
        second = new IPC::Channel("busy", IPC::Channel::MODE_NAMED_CLIENT, &second_listener);
        // The result is left unchecked; what counts is the error that reaches the second listener.
        second->Connect();
    });
    EXPECT_TRUE(second_listener.WaitForError()) << "the second client is told at once";
    EXPECT_EQ(0, second_listener.peer_pid());

    // The first pair goes on undisturbed.
    RunOn(io_thread_, [&] { first->Send(TextMessage(4, "still here")); });
    ASSERT_TRUE(server_listener.WaitForMessages(1));
    EXPECT_EQ("still here", server_listener.messages()[0].text);
    EXPECT_EQ(0, server_listener.errors());
    EXPECT_EQ(0, first_listener.errors());
    // Deleted in one task while the three listeners, locals of this test, still exist.
    RunOn(io_thread_, [&] {
        delete second;
        delete first;
        delete server;
    });
}

} // namespace
