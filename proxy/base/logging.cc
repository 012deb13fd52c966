#include "proxy/base/logging.h"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "proxy/base/logging_posix.h"

namespace logging
{

namespace
{

const int kMinLogLevel = 0;

// Process-wide log state. The lock is statically initialised and never
// destroyed, and the file stays open for the life of the process: a thread of
// the host may still log while the library is being unloaded or the process exits.
pthread_mutex_t g_log_lock = PTHREAD_MUTEX_INITIALIZER;
std::string *g_log_file_name = nullptr;
int g_log_fd = -1;
pid_t g_log_fd_pid = 0;

class ScopedLogLock
{
public:
    ScopedLogLock() { pthread_mutex_lock(&g_log_lock); }
    ~ScopedLogLock() { pthread_mutex_unlock(&g_log_lock); }
};

// Under the log lock. A child of fork gets a descriptor of its own, since the
// cross-process lock belongs to the open file and would be shared with the parent.
bool EnsureLogFileOpen()
{
    pid_t pid = getpid();
    if (g_log_fd >= 0 && g_log_fd_pid == pid)
        return true;
    if (g_log_fd >= 0) {
        internal::CloseLogFile(g_log_fd);
        g_log_fd = -1;
    }
    if (!g_log_file_name)
        g_log_file_name = new std::string(internal::DefaultLogFileName());
    int fd = internal::OpenLogFile(*g_log_file_name);
    if (fd < 0)
        fd = internal::OpenLogFile("./debug.log");
    if (fd < 0)
        return false;
    g_log_fd = fd;
    g_log_fd_pid = pid;
    return true;
}

const char *BaseName(const char *file)
{
    const char *base = file;
    for (const char *p = file; *p; ++p) {
        if (*p == '/' || *p == '\\')
            base = p + 1;
    }
    return base;
}

} // namespace

int GetMinLogLevel()
{
    return kMinLogLevel;
}

void SetLogFileName(const std::string &path)
{
    ScopedLogLock lock;
    if (g_log_fd >= 0) {
        internal::CloseLogFile(g_log_fd);
        g_log_fd = -1;
    }
    if (!g_log_file_name)
        g_log_file_name = new std::string;
    *g_log_file_name = path.empty() ? internal::DefaultLogFileName() : path;
}

std::string GetLogFileName()
{
    ScopedLogLock lock;
    return g_log_file_name ? *g_log_file_name : internal::DefaultLogFileName();
}

std::string SeverityName(LogSeverity severity)
{
    static const char *const kNames[] = {"INFO", "WARNING", "ERROR", "ERROR_REPORT", "FATAL"};
    if (severity >= 0 && severity <= LOG_FATAL)
        return kNames[severity];
    if (severity < 0) {
        // Negate as 64 bits: the most negative severity must not overflow.
        char buffer[32];
        snprintf(buffer, sizeof(buffer), "VERBOSE%lld", -static_cast<long long>(severity));
        return buffer;
    }
    return "UNKNOWN";
}

LogMessage::LogMessage(const char *file, int line, LogSeverity severity)
    : severity_(severity), message_start_(0), saved_errno_(errno)
{
    Init(file, line);
}

LogMessage::LogMessage(const char *file, int line, LogSeverity severity, std::string *result)
    : severity_(severity), message_start_(0), saved_errno_(errno)
{
    Init(file, line);
    stream_ << "Check failed: " << *result;
    delete result;
}

LogMessage::LogMessage(const char *file, int line, std::string *result)
    : severity_(LOG_FATAL), message_start_(0), saved_errno_(errno)
{
    Init(file, line);
    stream_ << "Check failed: " << *result;
    delete result;
}

void LogMessage::Init(const char *file, int line)
{
    stream_ << '[' << internal::TimeStamp() << ':' << SeverityName(severity_) << ':' << BaseName(file) << '('
            << line << ")] ";
    message_start_ = static_cast<size_t>(stream_.tellp());
}

LogMessage::~LogMessage()
{
    stream_ << '\n';
    std::string text = stream_.str();

    if (severity_ >= LOG_ERROR) {
        fwrite(text.data(), 1, text.size(), stderr);
        fflush(stderr);
    }

    {
        ScopedLogLock lock;
        if (EnsureLogFileOpen())
            internal::AppendToLogFile(g_log_fd, text);
    }

    if (severity_ == LOG_FATAL) {
        // Kept on the stack where a core dump shows it.
        volatile char message[1024];
        size_t n = text.size() < sizeof(message) - 1 ? text.size() : sizeof(message) - 1;
        for (size_t i = 0; i < n; ++i)
            message[i] = text[i];
        message[n] = '\0';
        internal::StopForFatal();
    }

    errno = saved_errno_;
}

ErrnoLogMessage::ErrnoLogMessage(const char *file, int line, LogSeverity severity, int err)
    : err_(err), log_message_(file, line, severity)
{
}

ErrnoLogMessage::~ErrnoLogMessage()
{
    char buffer[256];
    buffer[0] = '\0';
    // The GNU strerror_r returns the text, which may or may not be in the buffer.
    const char *text = strerror_r(err_, buffer, sizeof(buffer));
    if (text && *text)
        stream() << ": " << text;
    else
        stream() << ": Error " << err_;
}

} // namespace logging
