/*
 * Macros that record begin, end and flow events in the TraceLog. A trace point keeps a static
 * pointer to its category's enabled byte, tests that byte, and calls AddTraceEvent when it is
 * nonzero and the log still exists. The scoped forms also declare a ScopedTraceEnd, whose
 * destructor adds the matching end event. Because the address of the byte is cached and not its
 * value, a later change to the byte reaches trace points that have already run.
 */
#ifndef PROXY_BASE_DEBUG_TRACE_EVENT_H_
#define PROXY_BASE_DEBUG_TRACE_EVENT_H_

#include <atomic>

#include "proxy/base/debug/trace_log.h"

// Trace points. Each caches its category's enabled byte on first use and
// costs one pointer test and one byte test while tracing is off.

#define INTERNAL_TRACE_CONCAT2(a, b) a##b
// The extra level is needed because operands of ## are not expanded: pasting directly would
// produce the word __LINE__ instead of the number.
#define INTERNAL_TRACE_CONCAT(a, b) INTERNAL_TRACE_CONCAT2(a, b)
#define INTERNAL_TRACE_UID(name) INTERNAL_TRACE_CONCAT(proxy_trace_##name, __LINE__)

// Declares its variables in the surrounding scope, without a block of its own, because the rest of
// the calling macro uses them. The category is evaluated just while the cache is empty, so a trace
// point must not vary its category between passes. Two threads may both find the cache empty; each
// then looks the name up under the log's lock and stores the result.
#define INTERNAL_TRACE_GET_CATEGORY(category)                                                                \
    static std::atomic<const unsigned char *> INTERNAL_TRACE_UID(category_cache){nullptr};                   \
    const unsigned char *INTERNAL_TRACE_UID(enabled) =                                                       \
        INTERNAL_TRACE_UID(category_cache).load(std::memory_order_acquire);                                  \
    if (!INTERNAL_TRACE_UID(enabled)) {                                                                      \
        INTERNAL_TRACE_UID(enabled) = ::base::debug::TraceLog::GetCategoryEnabled(category);                 \
        INTERNAL_TRACE_UID(category_cache).store(INTERNAL_TRACE_UID(enabled), std::memory_order_release);    \
    }

// The do-while makes this a single statement and confines the cached names to their own block, so
// it also works as the body of an unbraced if. Name, id and arguments are evaluated only when the
// event is really added. Note the order: flags comes before num_args here but last in
// AddTraceEvent.
#define INTERNAL_TRACE_ADD(phase, category, name, id, flags, num_args, arg_names, arg_types, arg_values)     \
    do {                                                                                                     \
        INTERNAL_TRACE_GET_CATEGORY(category)                                                                \
        if (*INTERNAL_TRACE_UID(enabled)) {                                                                  \
            if (::base::debug::TraceLog *log = ::base::debug::TraceLog::GetInstance())                       \
                log->AddTraceEvent(phase, INTERNAL_TRACE_UID(enabled), name, id, num_args, arg_names,        \
                                   arg_types, arg_values, flags);                                            \
        }                                                                                                    \
    } while (0)

namespace base
{
namespace debug
{
namespace internal
{

// Going through uintptr_t avoids sign extension when a 32-bit pointer is widened. Just the address
// travels, so a text that the event does not copy must stay valid as long as the event is read.
inline unsigned long long TextArgument(const char *text)
{
    return static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(text));
}

// Adds the end event when the scope of a begun event ends.
class ScopedTraceEnd
{
public:
    // Keeps the name by pointer, so the text must outlive the scope.
    ScopedTraceEnd(const unsigned char *category_enabled, const char *name)
        : category_enabled_(category_enabled), name_(name)
    {
    }
    ~ScopedTraceEnd()
    {
        // The byte is read again at this point: a category switched on while the scope was running
        // gets an end event without a begin.
        if (*category_enabled_) {
            if (TraceLog *log = TraceLog::GetInstance())
                log->AddTraceEvent(TRACE_EVENT_PHASE_END, category_enabled_, name_, 0, 0, nullptr, nullptr,
                                   nullptr, TRACE_EVENT_FLAG_NONE);
        }
    }

private:
    // Points into the static category table, so it is still valid at the end of the scope even if
    // the log was shut down meanwhile.
    const unsigned char *category_enabled_;
    const char *name_;
};

} // namespace internal
} // namespace debug
} // namespace base

// A begin event now and an end event at the end of the scope; the argument
// values are texts.
#define TRACE_EVENT2(category, name, arg1_name, arg1_val, arg2_name, arg2_val)                               \
    INTERNAL_TRACE_GET_CATEGORY(category)                                                                    \
    if (*INTERNAL_TRACE_UID(enabled)) {                                                                      \
        const char *INTERNAL_TRACE_UID(names)[2] = {arg1_name, arg2_name};                                   \
        const unsigned char INTERNAL_TRACE_UID(types)[2] = {::base::debug::TRACE_VALUE_TYPE_STRING,          \
                                                            ::base::debug::TRACE_VALUE_TYPE_STRING};         \
        const unsigned long long INTERNAL_TRACE_UID(values)[2] = {                                           \
            ::base::debug::internal::TextArgument(arg1_val),                                                 \
            ::base::debug::internal::TextArgument(arg2_val)};                                                \
        if (::base::debug::TraceLog *log = ::base::debug::TraceLog::GetInstance())                           \
            log->AddTraceEvent(::base::debug::TRACE_EVENT_PHASE_BEGIN, INTERNAL_TRACE_UID(enabled), name, 0, \
                               2, INTERNAL_TRACE_UID(names), INTERNAL_TRACE_UID(types),                      \
                               INTERNAL_TRACE_UID(values), ::base::debug::TRACE_EVENT_FLAG_NONE);            \
    }                                                                                                        \
    ::base::debug::internal::ScopedTraceEnd INTERNAL_TRACE_UID(scope)(INTERNAL_TRACE_UID(enabled), name)

// Must stand in a braced block, since it expands to several statements. It is not wrapped in
// do-while because the ScopedTraceEnd has to live in the caller's scope; in a block of its own it
// would record the end right after the begin.
#define TRACE_EVENT0(category, name)                                                                         \
    INTERNAL_TRACE_GET_CATEGORY(category)                                                                    \
    if (*INTERNAL_TRACE_UID(enabled)) {                                                                      \
        if (::base::debug::TraceLog *log = ::base::debug::TraceLog::GetInstance())                           \
            log->AddTraceEvent(::base::debug::TRACE_EVENT_PHASE_BEGIN, INTERNAL_TRACE_UID(enabled), name, 0, \
                               0, nullptr, nullptr, nullptr, ::base::debug::TRACE_EVENT_FLAG_NONE);          \
    }                                                                                                        \
    ::base::debug::internal::ScopedTraceEnd INTERNAL_TRACE_UID(scope)(INTERNAL_TRACE_UID(enabled), name)

// For spans that do not match a C++ scope; the caller has to place the matching TRACE_EVENT_END0
// on the paths that leave the span.
#define TRACE_EVENT_BEGIN0(category, name)                                                                   \
    INTERNAL_TRACE_ADD(::base::debug::TRACE_EVENT_PHASE_BEGIN, category, name, 0,                            \
                       ::base::debug::TRACE_EVENT_FLAG_NONE, 0, nullptr, nullptr, nullptr)
// Nothing here checks for an earlier begin, so use the same category and name as the begin event.
#define TRACE_EVENT_END0(category, name)                                                                     \
    INTERNAL_TRACE_ADD(::base::debug::TRACE_EVENT_PHASE_END, category, name, 0,                              \
                       ::base::debug::TRACE_EVENT_FLAG_NONE, 0, nullptr, nullptr, nullptr)
// The id ties the two ends of a flow together, possibly across threads. The mangle flag makes
// AddTraceEvent mix in the process hash, so equal ids from two processes stay distinct.
#define TRACE_EVENT_FLOW_BEGIN0(category, name, id)                                                          \
    INTERNAL_TRACE_ADD(::base::debug::TRACE_EVENT_PHASE_FLOW_BEGIN, category, name,                          \
                       static_cast<unsigned long long>(id),                                                  \
                       ::base::debug::TRACE_EVENT_FLAG_HAS_ID | ::base::debug::TRACE_EVENT_FLAG_MANGLE_ID,   \
                       0, nullptr, nullptr, nullptr)
// Pass the id given at the begin: within one process, mangling turns equal ids into equal results.
// The id must be an integer, since static_cast does not accept a pointer here.
#define TRACE_EVENT_FLOW_END0(category, name, id)                                                            \
    INTERNAL_TRACE_ADD(::base::debug::TRACE_EVENT_PHASE_FLOW_END, category, name,                            \
                       static_cast<unsigned long long>(id),                                                  \
                       ::base::debug::TRACE_EVENT_FLAG_HAS_ID | ::base::debug::TRACE_EVENT_FLAG_MANGLE_ID,   \
                       0, nullptr, nullptr, nullptr)

#endif // PROXY_BASE_DEBUG_TRACE_EVENT_H_
