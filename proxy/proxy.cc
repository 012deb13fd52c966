/*
 * Runs the host's side of a conversation with a separate service process over a named IPC channel.
 * The constructor starts a work thread and an IPC thread, then queues the service launch and the
 * wait for its connection. Host calls become tasks on the work thread, which wraps their bytes in
 * an envelope and passes it to the listener's client. Incoming messages arrive on the IPC thread
 * and are posted to the work thread, which handles registration replies itself and gives the rest
 * to the host. Release sets the closing flag before the threads are joined, because the waiting
 * loops end by it.
 */
#include "proxy/proxy.h"

#include <google/protobuf/stubs/logging.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "proxy/base/base_paths.h"
#include "proxy/base/bind.h"
#include "proxy/base/file_path.h"
#include "proxy/base/file_util.h"
#include "proxy/base/launch.h"
#include "proxy/base/location.h"
#include "proxy/base/logging.h"
#include "proxy/base/message_loop.h"
#include "proxy/base/message_pump.h"
#include "proxy/base/path_service.h"
#include "proxy/base/platform_thread.h"
#include "proxy/base/thread.h"
#include "proxy/clistener.h"
#include "proxy/ipc/ipc_channel.h"
#include "proxy/ipc/ipc_message.h"
#include "proxy/ipc_client.h"
#include "proxy/protocol/internal/adsinternal.pb.h"

namespace
{

// The presence checks and the listener must use this same name, or the launch wait would watch a
// different channel from the one connected to.
const char kChannelId[] = "rideridadavev";
const char kServiceFolder[] = "vavavaz";
const char kServiceExecutable[] = "zavorazava.exe";
// Pause between looks in both waiting loops on the work thread, so a release may have to wait
// about this long before a loop sees the closing flag.
const base::TimeDelta kPollInterval = base::TimeDelta::FromMilliseconds(100);
// How long after the last request or message for the host the threads keep
// spinning (a delayed task waits at most one spin), and how long one wait
// spins at most before it sleeps: longer than a round trip to the service
// with 64 KiB each way (60-80 us on a busy machine), so the work thread that
// waits for the reply does not fall asleep just before it comes.
const base::TimeDelta kActiveWindow = base::TimeDelta::FromMilliseconds(2);
const base::TimeDelta kSpinBudget = base::TimeDelta::FromMicroseconds(200);

// The singleton; creation and clearing happen under the lock.
std::mutex g_proxy_lock;
Proxy *g_proxy = nullptr;

// Proxies released from one of their own threads are torn down by a helper
// thread; a release from a host thread waits for those to finish.
std::mutex g_reaper_lock;
std::condition_variable g_reapers_done;
int g_reapers = 0;

// True on the threads of whichever proxy started them, not just the current one. Release reads it
// to decide whether waiting for the helper threads could block on itself.
thread_local bool t_library_thread = false;

void MarkLibraryThread()
{
    t_library_thread = true;
}

// Tasks are labelled with a function name and the fixed file "proxy"; the line is 0 because no
// real source position is recorded.
tracked_objects::Location ProxyLocation(const char *function_name)
{
    return tracked_objects::Location(function_name, "proxy", 0, nullptr);
}

// protobuf's complaints (a message missing required fields) belong in the
// library's log, not on the host's stderr.
void LogProtobufLine(google::protobuf::LogLevel level, const char *filename, int line,
                     const std::string &message)
{
    // The default covers the levels not tested below, so a fatal protobuf message is logged as an
    // error too.
    logging::LogSeverity severity = logging::LOG_ERROR;
    if (level == google::protobuf::LOGLEVEL_INFO)
        severity = logging::LOG_INFO;
    else if (level == google::protobuf::LOGLEVEL_WARNING)
        severity = logging::LOG_WARNING;
    logging::LogMessage(filename, line, severity).stream() << "protobuf: " << message;
}

} // namespace

// The log handler is installed once per process, before the first proxy exists, and stays when a
// proxy is released. After a release has cleared the pointer, the next call builds a fresh proxy,
// even if the old one is still being torn down. The constructor runs under the lock, so it must
// not call back into this function.
Proxy *Proxy::GetProxy()
{
    static std::once_flag log_handler_once;
    std::call_once(log_handler_once, [] { google::protobuf::SetLogHandler(&LogProtobufLine); });

    std::lock_guard<std::mutex> hold(g_proxy_lock);
    if (!g_proxy)
        g_proxy = new Proxy();
    return g_proxy;
}

// Returns an empty path when the library's own folder cannot be found; OnMsgRegisterRs tests for
// that.
base::FilePath Proxy::ServicePath()
{
    base::FilePath module_dir;
    if (!base::PathService::Get(base::DIR_MODULE, &module_dir))
        return base::FilePath();
    return module_dir.Append(kServiceFolder).Append(kServiceExecutable);
}

Proxy::Proxy()
    : callback_(nullptr), status_function_(nullptr), disconnected_function_(nullptr),
      message_function_(nullptr), request_counter_(0), Listener_(nullptr), ipc_thread_(nullptr),
      work_thread_(nullptr), closing_(false), start_requested_(true), active_until_(0)
{
    work_thread_ = new base::Thread("proxyworkthread");
    if (work_thread_->Start())
        work_task_runner_ = work_thread_->message_loop_proxy();
    ipc_thread_ = new base::Thread("proxyipcclientthread");
    if (ipc_thread_->StartWithOptions(base::Thread::Options(base::MessageLoop::TYPE_IO, 0)))
        ipc_task_runner_ = ipc_thread_->message_loop_proxy();
    // With either thread missing no task is queued, so no listener is ever made and Request
    // returns -1. Register still reports a status if the work thread is the one that started.
    if (!work_task_runner_ || !ipc_task_runner_) {
        LOG(ERROR) << "the proxy's threads did not start";
        return;
    }
    ipc_task_runner_->PostTask(ProxyLocation("Proxy::Proxy"), base::Bind(&MarkLibraryThread));
    work_task_runner_->PostTask(ProxyLocation("Proxy::Proxy"), base::Bind(&MarkLibraryThread));
    // Posted to both loops rather than called here, because SpinWhileActive configures the loop of
    // the thread it runs on.
    ipc_task_runner_->PostTask(ProxyLocation("Proxy::Proxy"),
                               base::Bind(&Proxy::SpinWhileActive, base::Unretained(this)));
    work_task_runner_->PostTask(ProxyLocation("Proxy::Proxy"),
                                base::Bind(&Proxy::SpinWhileActive, base::Unretained(this)));
    // The order matters: the launch comes first, then DoStartIPC holds the work thread until the
    // first connection. A Register call made meanwhile queues behind it and so is not refused
    // merely for coming early.
    work_task_runner_->PostTask(ProxyLocation("Proxy::StartAds"),
                                base::Bind(&Proxy::DoStartAds, base::Unretained(this)));
    work_task_runner_->PostTask(ProxyLocation("Proxy::StartIPC"),
                                base::Bind(&Proxy::DoStartIPC, base::Unretained(this)));
}

Proxy::~Proxy() {}

void Proxy::SpinWhileActive()
{
    base::MessageLoop::current()->SetSpinWhileActive(&active_until_, kSpinBudget);
}

// Moves the deadline to 2 ms from now: at clock 10000 it becomes 12000, in microseconds. Relaxed
// order is enough because the value is just a hint about spinning and publishes no other data.
void Proxy::MarkActive()
{
    active_until_.store(base::MessagePump::SpinClock() + kActiveWindow.InMicroseconds(), std::memory_order_relaxed);
}

void Proxy::SetCallback(ProxyCallback *callback)
{
    callback_.store(callback, std::memory_order_release);
}

void Proxy::SetFunctions(ProxyStatusCallback status, ProxyDisconnectedCallback disconnected,
                         ProxyMessageCallback message)
{
    status_function_.store(status, std::memory_order_release);
    disconnected_function_.store(disconnected, std::memory_order_release);
    message_function_.store(message, std::memory_order_release);
}

// Returns at once; the outcome comes later through the status callback. The key is copied because
// the task runs after the caller's pointer may be gone, and a null key becomes an empty one. Just
// the low 16 bits of the id are kept, so 65537 registers as 1.
void Proxy::Register(int32_t app_id, const char *key)
{
    if (!work_task_runner_)
        return;
    std::string key_text = key ? key : "";
    work_task_runner_->PostTask(ProxyLocation("Proxy::Register"),
                                base::Bind(&Proxy::DoRegister, base::Unretained(this),
                                           static_cast<uint16_t>(app_id & 0xFFFF), key_text));
}

// Returns the new id, starting from 1, or -1 when the length is negative or there is no
// connection. An id means the request was queued, not sent: DoSend still drops it if closing has
// begun. Null data with a positive length goes out as an empty payload.
int32_t Proxy::Request(int32_t type, const char *data, int32_t length)
{
    if (length < 0 || !work_task_runner_)
        return -1;
    CListener *listener = Listener_.load(std::memory_order_acquire);
    if (!listener || !listener->connected())
        return -1;
    int32_t id = request_counter_.fetch_add(1, std::memory_order_relaxed) + 1;
    MarkActive();
    std::string bytes;
    if (data && length > 0)
        bytes.assign(data, static_cast<size_t>(length));
    work_task_runner_->PostTask(
        ProxyLocation("Proxy::Request"),
        base::Bind(&Proxy::DoSend, base::Unretained(this), type, id, std::move(bytes)));
    return id;
}

// The flag is set before the task is posted, so whichever comes first, DoStartAds or the loop in
// DoStartIPC, finds it. Several calls made before that merge into one start.
void Proxy::StartAds()
{
    start_requested_.store(true, std::memory_order_release);
    if (work_task_runner_)
        work_task_runner_->PostTask(ProxyLocation("Proxy::StartAds"),
                                    base::Bind(&Proxy::DoStartAds, base::Unretained(this)));
}

void Proxy::ProcessMessage(int32_t type, int32_t id, std::string data)
{
    work_task_runner_->PostTask(
        ProxyLocation("Proxy::ProcessMessage"),
        base::Bind(&Proxy::DoProcessMessage, base::Unretained(this), type, id, std::move(data)));
}

// A callback object takes precedence over the plain function; with neither set the event is
// dropped. Nothing is reported once closing has begun.
void Proxy::NotifyDisconnected()
{
    if (closing())
        return;
    if (ProxyCallback *callback = callback_.load(std::memory_order_acquire))
        callback->OnDisconnected();
    else if (ProxyDisconnectedCallback function = disconnected_function_.load(std::memory_order_acquire))
        function();
}

void Proxy::GiveStatus(int32_t status)
{
    if (closing())
        return;
    if (ProxyCallback *callback = callback_.load(std::memory_order_acquire))
        callback->OnStatus(status);
    else if (ProxyStatusCallback function = status_function_.load(std::memory_order_acquire))
        function(status);
}

// The exchange consumes the request, so a start already carried out by the connection wait is not
// repeated here.
void Proxy::DoStartAds()
{
    if (start_requested_.exchange(false, std::memory_order_acq_rel))
        StartService();
}

void Proxy::StartService()
{
    if (IPC::Channel::IsPipePresent(kChannelId))
        return;
    if (!base::LaunchProcessDetached(ServicePath()))
        return;
    // There is no time limit: a launched service that never opens its channel keeps the work
    // thread here until the proxy closes.
    while (!closing() && !IPC::Channel::IsPipePresent(kChannelId))
        base::PlatformThread::Sleep(kPollInterval);
}

void Proxy::DoStartIPC()
{
    // Never made once closing began: the close task may already be past.
    if (!Listener_.load(std::memory_order_acquire) && !closing())
        Listener_.store(new CListener(this, kChannelId, ipc_task_runner_), std::memory_order_release);
    // Ends at the first hello even when the connection broke again at once:
    // from then on the listener's reconnection takes over.
    while (!closing()) {
        if (Listener_.load(std::memory_order_acquire)->has_connected())
            return;
        // A StartAds task cannot run while this loop occupies the thread, so its request is picked
        // up here. This lets the host have the service launched again if it ended before
        // connecting.
        if (start_requested_.exchange(false, std::memory_order_acq_rel))
            StartService();
        base::PlatformThread::Sleep(kPollInterval);
    }
}

void Proxy::DoRegister(uint16_t app_id, const std::string &key)
{
    if (closing())
        return;
    // An absent channel and a channel without a connection are told apart, so the host learns
    // whether the service is missing or just not connected.
    if (!IPC::Channel::IsPipePresent(kChannelId)) {
        GiveStatus(kStatusServiceAbsent);
        return;
    }
    CListener *listener = Listener_.load(std::memory_order_acquire);
    if (!listener || !listener->connected()) {
        GiveStatus(kStatusNotConnected);
        return;
    }
    vavavaz_msg::Register message;
    message.set_app_id(app_id);
    message.set_key(key);
    std::string bytes;
    message.SerializeToString(&bytes);
    PostSend(vavavaz_msg::INTERNAL_MSG_REGISTER, bytes, "Proxy::DoRegister");
}

// Internal messages take no id of their own: they carry the latest one given to a request, or 0
// before the first. Posting puts them behind tasks already queued.
void Proxy::PostSend(int32_t type, const std::string &data, const char *function_name)
{
    work_task_runner_->PostTask(ProxyLocation(function_name),
                                base::Bind(&Proxy::DoSend, base::Unretained(this), type,
                                           request_counter_.load(std::memory_order_relaxed), data));
}

void Proxy::DoSend(int32_t type, int32_t id, std::string &data)
{
    CListener *listener = Listener_.load(std::memory_order_acquire);
    if (closing() || !listener)
        return;
    vavavaz_msg::zephsdk_proxy_internal_message envelope;
    envelope.set_type(type);
    envelope.set_id(id);
    envelope.mutable_data()->swap(data);
    IPC::Message *message = new IPC::Message(IPC::Message::MSG_ROUTING_NONE, CListener::kInternalMessage,
                                             IPC::Message::PRIORITY_NORMAL);
    // Serialized straight into the message: the data is copied once, not
    // into a string first and then again into the message.
    size_t size = envelope.ByteSizeLong();
    char *bytes = message->BeginWriteString(size);
    if (!bytes) {
        // The message has not been passed to Send at this point, so it has to be freed here.
        delete message;
        return;
    }
    envelope.SerializeWithCachedSizesToArray(reinterpret_cast<uint8_t *>(bytes));
    listener->client()->Send(message);
}

void Proxy::DoProcessMessage(int32_t type, int32_t id, const std::string &data)
{
    if (closing())
        return;
    // The registration reply belongs to the proxy's own handshake: it is not passed to the message
    // callback and does not extend the spinning window.
    if (type == vavavaz_msg::INTERNAL_MSG_REGISTER_RS) {
        OnMsgRegisterRs(data);
        return;
    }
    MarkActive();
    // c_str: the bytes are followed by a zero byte.
    int32_t length = static_cast<int32_t>(data.size());
    if (ProxyCallback *callback = callback_.load(std::memory_order_acquire))
        callback->OnMessage(type, id, data.c_str(), length);
    else if (ProxyMessageCallback function = message_function_.load(std::memory_order_acquire))
        function(type, id, data.c_str(), length);
}

// A reply that does not parse is ignored. Any result other than 1 goes to the host unchanged as
// its status; for 1, the service is sent its own path, provided the executable exists on disk.
void Proxy::OnMsgRegisterRs(const std::string &data)
{
    vavavaz_msg::RegisterRs response;
    if (!response.ParseFromString(data))
        return;
    if (response.result() != 1) {
        GiveStatus(response.result());
        return;
    }
    base::FilePath path = ServicePath();
    if (path.empty() || !base::PathExists(path)) {
        GiveStatus(kStatusExitWithoutService);
        return;
    }
    // The service may compare the path it is given with the one its peers send,
    // which carries a doubled separator before the service folder.
    base::FilePath module_dir;
    // The existence check used the plain spelling; this one is just for sending. A module folder
    // "/opt/game/" gives "/opt/game//vavavaz/zavorazava.exe".
    if (base::PathService::Get(base::DIR_MODULE, &module_dir))
        path = base::FilePath(module_dir.StripTrailingSeparators().value() + "//" + kServiceFolder + "/" +
                              kServiceExecutable);
    vavavaz_msg::ExitRequest request;
    request.set_path(path.value());
    std::string bytes;
    request.SerializeToString(&bytes);
    PostSend(vavavaz_msg::INTERNAL_MSG_REGISTER, bytes, "Proxy::OnMsgRegisterRs");
}

// Runs on the IPC thread after the work thread has stopped. The exchange leaves null behind, so
// the final delete in Teardown does not free the listener twice.
void Proxy::DoClose()
{
    CListener *listener = Listener_.exchange(nullptr, std::memory_order_acq_rel);
    if (!listener)
        return;
    listener->Close();
    delete listener;
}

// The runners are tested for null because a thread that failed to start leaves its runner unset.
bool Proxy::RunsOnOwnThread() const
{
    return (work_task_runner_ && work_task_runner_->RunsTasksOnCurrentThread()) ||
           (ipc_task_runner_ && ipc_task_runner_->RunsTasksOnCurrentThread());
}

void Proxy::Release()
{
    {
        std::lock_guard<std::mutex> hold(g_proxy_lock);
        // A newer proxy may already have taken the place of this one, and it must stay registered.
        if (g_proxy == this)
            g_proxy = nullptr;
    }
    // Must come before any join: the loops in StartService and DoStartIPC could otherwise keep the
    // work thread busy forever.
    closing_.store(true, std::memory_order_release);

    if (RunsOnOwnThread()) {
        // Joining the thread this runs on would never return.
        LOG(ERROR) << "ProxyRelease called from a callback; the proxy is released when the callback returns";
        {
            std::lock_guard<std::mutex> hold(g_reaper_lock);
            // Counted before the helper starts, so a host thread releasing right afterwards cannot
            // see zero and return too early.
            ++g_reapers;
        }
        Proxy *proxy = this;
        std::thread([proxy] {
            proxy->Teardown();
            std::lock_guard<std::mutex> hold(g_reaper_lock);
            if (--g_reapers == 0)
                g_reapers_done.notify_all();
        }).detach();
        return;
    }

    Teardown();
    // A host that releases from its own thread finds everything stopped.
    if (!t_library_thread) {
        std::unique_lock<std::mutex> hold(g_reaper_lock);
        g_reapers_done.wait(hold, [] { return g_reapers == 0; });
    }
}

void Proxy::Teardown()
{
    // The work thread goes first because its tasks use the listener. The close task is then queued
    // before the IPC thread is deleted, so the listener can be closed on the thread its channel
    // runs on.
    delete work_thread_;
    work_thread_ = nullptr;
    // The work thread has stopped: nothing can use the listener any more.
    if (ipc_task_runner_)
        ipc_task_runner_->PostTask(ProxyLocation("Proxy::Close"),
                                   base::Bind(&Proxy::DoClose, base::Unretained(this)));
    delete ipc_thread_;
    ipc_thread_ = nullptr;
    delete Listener_.exchange(nullptr);
    delete this;
}
