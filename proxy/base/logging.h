#ifndef PROXY_BASE_LOGGING_H_
#define PROXY_BASE_LOGGING_H_

#include <cstdint>
#include <sstream>
#include <string>

// Log lines go to "debug.log" beside the host's executable. Fatal checks are
// always evaluated and end the process; debug checks are compiled in but only
// evaluated when switched on, which nothing in the library does.

namespace logging
{

typedef int LogSeverity;
const LogSeverity LOG_VERBOSE = -1;
const LogSeverity LOG_INFO = 0;
const LogSeverity LOG_WARNING = 1;
const LogSeverity LOG_ERROR = 2;
const LogSeverity LOG_ERROR_REPORT = 3;
const LogSeverity LOG_FATAL = 4;

// Fixed settings of the library.
const int kDebugCheckState = 0;

int GetMinLogLevel();

// Where lines are written; empty means "debug.log" beside the host executable.
// The library never sets it; tests do.
void SetLogFileName(const std::string &path);
std::string GetLogFileName();

// The name printed for a severity ("INFO", ..., "VERBOSE2").
std::string SeverityName(LogSeverity severity);

class LogMessage
{
public:
    LogMessage(const char *file, int line, LogSeverity severity);
    // Takes over the check text.
    LogMessage(const char *file, int line, LogSeverity severity, std::string *result);
    LogMessage(const char *file, int line, std::string *result);
    ~LogMessage();

    std::ostream &stream() { return stream_; }

private:
    void Init(const char *file, int line);

    LogSeverity severity_;
    std::ostringstream stream_;
    size_t message_start_;
    int saved_errno_;

    LogMessage(const LogMessage &) = delete;
    LogMessage &operator=(const LogMessage &) = delete;
};

// A record that appends the system's text for an errno value when it ends.
class ErrnoLogMessage
{
public:
    ErrnoLogMessage(const char *file, int line, LogSeverity severity, int err);
    ~ErrnoLogMessage();

    std::ostream &stream() { return log_message_.stream(); }

private:
    int err_;
    LogMessage log_message_;
};

// Turns "stream" expressions into void so they fit the ternary in the macros.
class LogMessageVoidify
{
public:
    void operator&(std::ostream &) {}
};

// The check text: the expressions, " (", first value, " vs. ", second value, ")".
template <class T1, class T2> std::string *CheckOpMessage(const T1 &v1, const T2 &v2, const char *names)
{
    std::ostringstream ss;
    ss << names << " (" << v1 << " vs. " << v2 << ")";
    return new std::string(ss.str());
}

#define PROXY_DEFINE_CHECK_OP_IMPL(name, op)                                                                 \
    template <class T1, class T2>                                                                            \
    inline std::string *Check##name##Impl(const T1 &v1, const T2 &v2, const char *names)                     \
    {                                                                                                        \
        if (v1 op v2)                                                                                        \
            return nullptr;                                                                                  \
        return CheckOpMessage(v1, v2, names);                                                                \
    }
PROXY_DEFINE_CHECK_OP_IMPL(EQ, ==)
PROXY_DEFINE_CHECK_OP_IMPL(NE, !=)
PROXY_DEFINE_CHECK_OP_IMPL(LE, <=)
PROXY_DEFINE_CHECK_OP_IMPL(LT, <)
PROXY_DEFINE_CHECK_OP_IMPL(GE, >=)
PROXY_DEFINE_CHECK_OP_IMPL(GT, >)
#undef PROXY_DEFINE_CHECK_OP_IMPL

} // namespace logging

#define LOG_IS_ON(severity) (::logging::LOG_##severity >= ::logging::GetMinLogLevel())
#define LAZY_STREAM(stream, condition) !(condition) ? (void)0 : ::logging::LogMessageVoidify() & (stream)

#define LOG(severity)                                                                                        \
    LAZY_STREAM(::logging::LogMessage(__FILE__, __LINE__, ::logging::LOG_##severity).stream(),               \
                LOG_IS_ON(severity))
#define LOG_IF(severity, condition)                                                                          \
    LAZY_STREAM(::logging::LogMessage(__FILE__, __LINE__, ::logging::LOG_##severity).stream(),               \
                LOG_IS_ON(severity) && (condition))
#define PLOG(severity)                                                                                       \
    LAZY_STREAM(::logging::ErrnoLogMessage(__FILE__, __LINE__, ::logging::LOG_##severity, errno).stream(),   \
                LOG_IS_ON(severity))

#define CHECK(condition)                                                                                     \
    LAZY_STREAM(::logging::LogMessage(__FILE__, __LINE__, ::logging::LOG_FATAL).stream(), !(condition))      \
        << "Check failed: " #condition ". "

#define CHECK_OP(name, op, val1, val2)                                                                       \
    if (std::string *_proxy_check_result =                                                                   \
            ::logging::Check##name##Impl((val1), (val2), #val1 " " #op " " #val2))                           \
    ::logging::LogMessage(__FILE__, __LINE__, _proxy_check_result).stream()

#define CHECK_EQ(val1, val2) CHECK_OP(EQ, ==, val1, val2)
#define CHECK_NE(val1, val2) CHECK_OP(NE, !=, val1, val2)
#define CHECK_LE(val1, val2) CHECK_OP(LE, <=, val1, val2)
#define CHECK_LT(val1, val2) CHECK_OP(LT, <, val1, val2)
#define CHECK_GE(val1, val2) CHECK_OP(GE, >=, val1, val2)
#define CHECK_GT(val1, val2) CHECK_OP(GT, >, val1, val2)

// Debug checks: the condition is not evaluated unless debug checks are on.
#define DCHECK_IS_ON()                                                                                       \
    (::logging::kDebugCheckState == 1 && ::logging::GetMinLogLevel() <= ::logging::LOG_ERROR_REPORT)

#define DCHECK(condition)                                                                                    \
    LAZY_STREAM(::logging::LogMessage(__FILE__, __LINE__, ::logging::LOG_ERROR_REPORT).stream(),             \
                DCHECK_IS_ON() && !(condition))                                                              \
        << "Check failed: " #condition ". "

#define DCHECK_OP(name, op, val1, val2)                                                                      \
    if (!DCHECK_IS_ON()) {                                                                                   \
    } else if (std::string *_proxy_check_result =                                                            \
                   ::logging::Check##name##Impl((val1), (val2), #val1 " " #op " " #val2))                    \
    ::logging::LogMessage(__FILE__, __LINE__, ::logging::LOG_ERROR_REPORT, _proxy_check_result).stream()

#define DCHECK_EQ(val1, val2) DCHECK_OP(EQ, ==, val1, val2)
#define DCHECK_NE(val1, val2) DCHECK_OP(NE, !=, val1, val2)
#define DCHECK_LE(val1, val2) DCHECK_OP(LE, <=, val1, val2)
#define DCHECK_LT(val1, val2) DCHECK_OP(LT, <, val1, val2)
#define DCHECK_GE(val1, val2) DCHECK_OP(GE, >=, val1, val2)
#define DCHECK_GT(val1, val2) DCHECK_OP(GT, >, val1, val2)

#define NOTREACHED() DCHECK(false)

#endif // PROXY_BASE_LOGGING_H_
