/*
 * Holds the process-wide list of trace events and the table of category names with their enabled
 * bytes. GetInstance creates the log on first use and returns null once the exit hook has run. A
 * trace point obtains the address of its category's byte from GetCategoryEnabled and hands it back
 * to AddTraceEvent, which tests it again under lock_ and appends a TraceEvent. That lock guards
 * registration, the event list and the thread names, while trace points read the enabled bytes
 * without it.
 */
#include "proxy/base/debug/trace_log.h"

#include <unistd.h>

#include <atomic>
#include <cstring>

#include "proxy/base/lazy_instance.h"
#include "proxy/base/logging.h"
#include "proxy/base/platform_thread.h"
#include "proxy/base/string_util.h"

namespace base
{
namespace debug
{

namespace
{

// These indexes must match the order of the first entries in g_categories.
const int kCategoryAlreadyShutdown = 0;
const int kCategoryExhausted = 1;
// Once this many events are held, further ones are dropped.
const size_t kTraceEventBufferSize = 500000;

// The category table lives for the process; names are copied and never freed.
const char *g_categories[TRACE_EVENT_MAX_CATEGORIES] = {
    "tracing already shutdown",
    "tracing categories exhausted; must increase TRACE_EVENT_MAX_CATEGORIES",
    "__metadata",
};
// Byte i belongs to name i. Trace points keep addresses into this array, so it must not become a
// container that moves its elements.
unsigned char g_category_enabled[TRACE_EVENT_MAX_CATEGORIES] = {0};
// Starts past the three built-in names, so the first registered category gets index 3.
int g_category_count = 3;

// Zero before creation, a marker while a thread is creating the log, then the log's address.
std::atomic<intptr_t> g_trace_log_state{0};
std::atomic<bool> g_trace_log_shut_down{false};

// Copies the text with its terminator and moves *buffer past it, so "abc" advances by 4. strlcpy
// returns the full source length, which lets the check notice a text that did not fit.
size_t CopyText(const char *text, char **buffer, const char *end)
{
    size_t written = strlcpy(*buffer, text, static_cast<size_t>(end - *buffer)) + 1;
    DCHECK_LE(static_cast<int>(written), end - *buffer);
    *buffer += written;
    return written;
}

} // namespace

TraceEvent::TraceEvent()
    : id_(0), thread_id_(0), arg_names_{nullptr, nullptr},
      arg_types_{TRACE_VALUE_TYPE_UNUSED, TRACE_VALUE_TYPE_UNUSED}, arg_values_{0, 0},
      category_enabled_(nullptr), name_(nullptr), phase_(TRACE_EVENT_PHASE_BEGIN),
      flags_(TRACE_EVENT_FLAG_NONE)
{
}

TraceEvent::TraceEvent(int thread_id, TimeTicks timestamp, char phase, const unsigned char *category_enabled,
                       const char *name, unsigned long long id, int num_args, const char **arg_names,
                       const unsigned char *arg_types, const unsigned long long *arg_values,
                       unsigned char flags)
    : timestamp_(timestamp), id_(id), thread_id_(thread_id), category_enabled_(category_enabled), name_(name),
      phase_(phase), flags_(flags)
{
    DCHECK(name);
    if (num_args > kTraceMaxNumArgs)
        num_args = kTraceMaxNumArgs;
    int i = 0;
    for (; i < num_args; ++i) {
        arg_names_[i] = arg_names[i];
        arg_types_[i] = arg_types[i];
        arg_values_[i] = static_cast<uintptr_t>(arg_values[i]);
    }
    for (; i < kTraceMaxNumArgs; ++i) {
        arg_names_[i] = nullptr;
        arg_types_[i] = TRACE_VALUE_TYPE_UNUSED;
        arg_values_[i] = 0;
    }

    // Sizes are added up first and the texts copied afterwards; both passes must cover the same
    // texts or the last check fails. With the copy flag, name "load" and one argument "url" of
    // text "a.js" need 5 + 4 + 5 = 14 bytes.
    bool copy = (flags & TRACE_EVENT_FLAG_COPY) != 0;
    size_t alloc_size = 0;
    if (copy) {
        alloc_size += strlen(name) + 1;
        for (i = 0; i < num_args; ++i) {
            alloc_size += strlen(arg_names_[i]) + 1;
            // Retyped before the next loop, which then counts this value too.
            if (arg_types_[i] == TRACE_VALUE_TYPE_STRING)
                arg_types_[i] = TRACE_VALUE_TYPE_COPY_STRING;
        }
    }
    // Runs without the copy flag as well, since a single argument can ask for a copy through its
    // type. Null values are skipped and stay null.
    for (i = 0; i < num_args; ++i) {
        if (arg_types_[i] == TRACE_VALUE_TYPE_COPY_STRING && arg_values_[i])
            alloc_size += strlen(reinterpret_cast<const char *>(arg_values_[i])) + 1;
    }
    // Nothing is copied, so the event keeps the caller's pointers and those texts must outlive it.
    if (alloc_size == 0)
        return;

    // One counted block holds the copied texts. Copies of the event, as made when the vector
    // grows, share the block, so pointers into it remain valid.
    parameter_copy_storage_ = new RefCountedString;
    parameter_copy_storage_->data().resize(alloc_size);
    char *ptr = &parameter_copy_storage_->data()[0];
    const char *end = ptr + alloc_size;
    if (copy) {
        const char *copied = ptr;
        CopyText(name, &ptr, end);
        name_ = copied;
        for (i = 0; i < num_args; ++i) {
            copied = ptr;
            CopyText(arg_names_[i], &ptr, end);
            arg_names_[i] = copied;
        }
    }
    for (i = 0; i < num_args; ++i) {
        if (arg_types_[i] != TRACE_VALUE_TYPE_COPY_STRING || !arg_values_[i])
            continue;
        const char *copied = ptr;
        CopyText(reinterpret_cast<const char *>(arg_values_[i]), &ptr, end);
        arg_values_[i] = reinterpret_cast<uintptr_t>(copied);
    }
    DCHECK(ptr == end) << "Overrun by " << (ptr - end);
}

TraceEvent::~TraceEvent() {}

uint64_t TraceLog::HashProcessId(int process_id)
{
    const uint64_t kOffsetBasis = 0xCBF29CE484222325ull;
    const uint64_t kPrime = 0x100000001B3ull;
    // The product wraps modulo 2^64. As the multiplier is odd, different process ids give
    // different hashes.
    return (kOffsetBasis ^ static_cast<uint64_t>(static_cast<int64_t>(process_id))) * kPrime;
}

TraceLog::TraceLog() : enabled_count_(0), process_id_(static_cast<int>(getpid())), process_id_hash_(0)
{
    process_id_hash_ = HashProcessId(process_id_);
}

TraceLog *TraceLog::GetInstance()
{
    if (g_trace_log_shut_down.load(std::memory_order_acquire))
        return nullptr;
    intptr_t value = g_trace_log_state.load(std::memory_order_acquire);
    if (value != 0 && value != internal::kLazyInstanceStateCreating)
        return reinterpret_cast<TraceLog *>(value);
    if (internal::NeedsLazyInstance(&g_trace_log_state)) {
        TraceLog *created = new TraceLog();
        internal::CompleteLazyInstance(&g_trace_log_state, reinterpret_cast<intptr_t>(created), nullptr,
                                       &TraceLog::OnExit);
        return created;
    }
    // Another thread created the log, so use the address it published.
    return reinterpret_cast<TraceLog *>(g_trace_log_state.load(std::memory_order_acquire));
}

void TraceLog::OnExit(void *)
{
    // The log is not freed: a thread that already holds it may still take its
    // lock. It is only no longer handed out.
    g_trace_log_shut_down.store(true, std::memory_order_release);
}

const unsigned char *TraceLog::GetCategoryEnabled(const char *name)
{
    TraceLog *log = GetInstance();
    if (!log) {
        DCHECK(!g_category_enabled[kCategoryAlreadyShutdown]);
        // This byte stays zero, so trace points reached after shutdown remain off.
        return &g_category_enabled[kCategoryAlreadyShutdown];
    }
    AutoLock lock(log->lock_);
    for (int i = 0; i < g_category_count; ++i) {
        // Compared by text, so trace points in different places that spell a category alike share
        // one byte.
        if (strcmp(g_categories[i], name) == 0)
            return &g_category_enabled[i];
    }
    DCHECK(!strchr(name, '"')) << "Category names may not contain double quote";
    if (g_category_count >= TRACE_EVENT_MAX_CATEGORIES) {
        DCHECK(false) << "must increase TRACE_EVENT_MAX_CATEGORIES";
        // Categories that do not fit in the table share this one byte.
        return &g_category_enabled[kCategoryExhausted];
    }
    int index = g_category_count++;
    g_categories[index] = strdup(name);
    // Nothing turns tracing on, so a new category starts disabled.
    g_category_enabled[index] = 0;
    return &g_category_enabled[index];
}

const char *TraceLog::GetCategoryName(const unsigned char *category_enabled)
{
    // The byte's position in the array is the name's index: the address of element 3 yields 3.
    // Pointers outside the array yield an empty name.
    ptrdiff_t index = category_enabled - g_category_enabled;
    if (index < 0 || index >= TRACE_EVENT_MAX_CATEGORIES)
        return "";
    TraceLog *log = GetInstance();
    if (!log)
        return g_categories[index];
    AutoLock lock(log->lock_);
    return index < g_category_count ? g_categories[index] : "";
}

bool TraceLog::IsEnabled() const
{
    return enabled_count_ > 0;
}

size_t TraceLog::GetEventCount()
{
    AutoLock lock(lock_);
    return logged_events_.size();
}

void TraceLog::AddTraceEvent(char phase, const unsigned char *category_enabled, const char *name,
                             unsigned long long id, int num_args, const char **arg_names,
                             const unsigned char *arg_types, const unsigned long long *arg_values,
                             unsigned char flags)
{
    DCHECK(name);
    // Taken before the lock so that waiting for it does not shift the time; events may therefore
    // be stored slightly out of time order.
    TimeTicks now = TimeTicks::PreciseNow() - time_offset_;
    int thread_id = static_cast<int>(PlatformThread::CurrentId());

    AutoLock lock(lock_);
    // The trace point tested the byte without the lock, so it may have changed since.
    if (!*category_enabled || logged_events_.size() >= kTraceEventBufferSize)
        return;

    if (const char *thread_name = PlatformThread::GetName()) {
        auto existing = thread_names_.find(thread_id);
        if (existing == thread_names_.end()) {
            thread_names_[thread_id] = thread_name;
        } else {
            // A thread id seen under several names collects them with commas: "io", then "net",
            // gives "io,net". Whole names are compared, so "net" is still added when the list
            // holds "network".
            std::vector<StringSlice> names;
            Tokenize(existing->second, ",", &names);
            bool known = false;
            for (const StringSlice &known_name : names) {
                if (known_name == StringSlice(thread_name))
                    known = true;
            }
            if (!known) {
                existing->second.append(",");
                existing->second.append(thread_name);
            }
        }
    }

    if (flags & TRACE_EVENT_FLAG_MANGLE_ID) {
        // The halves together amount to a 64-bit XOR: id 1 with hash 0x0000000200000005 becomes
        // 0x0000000200000004.
        uint64_t hash = process_id_hash_;
        uint32_t low = static_cast<uint32_t>(id) ^ static_cast<uint32_t>(hash);
        uint32_t high = static_cast<uint32_t>(id >> 32) ^ static_cast<uint32_t>(hash >> 32);
        id = (static_cast<unsigned long long>(high) << 32) | low;
    }
    logged_events_.push_back(TraceEvent(thread_id, now, phase, category_enabled, name, id, num_args,
                                        arg_names, arg_types, arg_values, flags));
}

} // namespace debug
} // namespace base
