#ifndef PROXY_BASE_PLATFORM_THREAD_H_
#define PROXY_BASE_PLATFORM_THREAD_H_

#include <pthread.h>
#include <sys/types.h>

#include <cstddef>

#include "proxy/base/time.h"

namespace base
{

typedef pid_t PlatformThreadId;
typedef pthread_t PlatformThreadHandle;

// Operating-system names are cut to this many bytes.
const size_t kMaxThreadNameLength = 15;

class PlatformThread
{
public:
    class Delegate
    {
    public:
        virtual void ThreadMain() = 0;
        virtual ~Delegate() {}
    };

    // stack_size 0 means the system default. Without a handle the thread is
    // not joinable.
    static bool Create(size_t stack_size, Delegate *delegate, PlatformThreadHandle *thread_handle);
    static void Join(PlatformThreadHandle thread_handle);

    // The text is not copied: the caller keeps it alive.
    static void SetName(const char *name);
    static const char *GetName();

    static PlatformThreadId CurrentId();
    static void YieldCurrentThread();
    // Sleeps the whole duration, also across signals; zero or less returns at once.
    static void Sleep(TimeDelta duration);

    // The longest prefix of name that fits the operating system's limit
    // without cutting a UTF-8 character.
    static size_t ShortNameLength(const char *name);

private:
    PlatformThread() = delete;
};

} // namespace base

#endif // PROXY_BASE_PLATFORM_THREAD_H_
