#ifndef PROXY_BASE_DEBUG_TRACE_LOG_H_
#define PROXY_BASE_DEBUG_TRACE_LOG_H_

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "proxy/base/lock.h"
#include "proxy/base/ref_counted_memory.h"
#include "proxy/base/time.h"

namespace base
{
namespace debug
{

const int TRACE_EVENT_MAX_CATEGORIES = 100;
const int kTraceMaxNumArgs = 2;

// Phases.
const char TRACE_EVENT_PHASE_BEGIN = 'B';
const char TRACE_EVENT_PHASE_END = 'E';
const char TRACE_EVENT_PHASE_FLOW_BEGIN = 's';
const char TRACE_EVENT_PHASE_FLOW_END = 'f';

// Flags.
const unsigned char TRACE_EVENT_FLAG_NONE = 0;
const unsigned char TRACE_EVENT_FLAG_COPY = 1 << 0;
const unsigned char TRACE_EVENT_FLAG_HAS_ID = 1 << 1;
const unsigned char TRACE_EVENT_FLAG_MANGLE_ID = 1 << 2;

// Argument types.
const unsigned char TRACE_VALUE_TYPE_UNUSED = 2;
const unsigned char TRACE_VALUE_TYPE_STRING = 6;
const unsigned char TRACE_VALUE_TYPE_COPY_STRING = 7;

class TraceEvent
{
public:
    TraceEvent();
    TraceEvent(int thread_id, TimeTicks timestamp, char phase, const unsigned char *category_enabled,
               const char *name, unsigned long long id, int num_args, const char **arg_names,
               const unsigned char *arg_types, const unsigned long long *arg_values, unsigned char flags);
    ~TraceEvent();

    TimeTicks timestamp() const { return timestamp_; }
    unsigned long long id() const { return id_; }
    int thread_id() const { return thread_id_; }
    char phase() const { return phase_; }
    const char *name() const { return name_; }
    unsigned char flags() const { return flags_; }
    const char *arg_name(int i) const { return arg_names_[i]; }
    unsigned char arg_type(int i) const { return arg_types_[i]; }
    const char *arg_text(int i) const { return reinterpret_cast<const char *>(arg_values_[i]); }

private:
    TimeTicks timestamp_;
    unsigned long long id_;
    int thread_id_;
    const char *arg_names_[kTraceMaxNumArgs];
    unsigned char arg_types_[kTraceMaxNumArgs];
    uintptr_t arg_values_[kTraceMaxNumArgs];
    scoped_refptr<RefCountedString> parameter_copy_storage_;
    const unsigned char *category_enabled_;
    const char *name_;
    char phase_;
    unsigned char flags_;
};

// The process-wide trace log. Nothing in the library enables a category, so
// trace points only register their category names; the log also hands out
// the process id that IPC message headers carry.
class TraceLog
{
public:
    // Null once the log was shut down at exit.
    static TraceLog *GetInstance();

    // The enabled byte of the category, registering the name on first use.
    static const unsigned char *GetCategoryEnabled(const char *name);
    // The registered name of an enabled byte.
    static const char *GetCategoryName(const unsigned char *category_enabled);

    void AddTraceEvent(char phase, const unsigned char *category_enabled, const char *name,
                       unsigned long long id, int num_args, const char **arg_names,
                       const unsigned char *arg_types, const unsigned long long *arg_values,
                       unsigned char flags);

    int process_id() const { return process_id_; }
    uint64_t process_id_hash() const { return process_id_hash_; }
    bool IsEnabled() const;
    size_t GetEventCount();

    // One FNV-1a step over the process id, sign-extended to 64 bits.
    static uint64_t HashProcessId(int process_id);

private:
    TraceLog();
    ~TraceLog() = delete;

    static void OnExit(void *);

    Lock lock_;
    int enabled_count_;
    std::vector<TraceEvent> logged_events_;
    std::unordered_map<int, std::string> thread_names_;
    TimeDelta time_offset_;
    int process_id_;
    uint64_t process_id_hash_;

    TraceLog(const TraceLog &) = delete;
    TraceLog &operator=(const TraceLog &) = delete;
};

} // namespace debug
} // namespace base

#endif // PROXY_BASE_DEBUG_TRACE_LOG_H_
