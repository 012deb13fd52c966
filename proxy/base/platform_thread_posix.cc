/*
 * Starts and joins pthreads and keeps a name for each. Create packs the delegate into a heap
 * block, which ThreadFunc unpacks on the new thread before it enters ThreadMain. SetName stores
 * the name in a thread-local slot, which GetName reads, and also hands a shortened copy to the
 * kernel. Both work on the calling thread, so a thread has to name itself from inside ThreadMain.
 */
#include "proxy/base/platform_thread.h"

#include <limits.h>
#include <sched.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "proxy/base/logging.h"
#include "proxy/base/thread_local.h"
#include "proxy/base/tracked_objects.h"

namespace base
{

namespace
{

struct ThreadParams {
    PlatformThread::Delegate *delegate;
    bool joinable;
};

// Owns params from the moment pthread_create succeeds. The block is freed before ThreadMain runs,
// so a long-lived thread does not hold it, and the delegate is not touched after ThreadMain
// returns.
void *ThreadFunc(void *params)
{
    ThreadParams *thread_params = static_cast<ThreadParams *>(params);
    PlatformThread::Delegate *delegate = thread_params->delegate;
    delete thread_params;
    delegate->ThreadMain();
    return nullptr;
}

// Made when the library is loaded and never freed.
ThreadLocalPointer<const char> &ThreadNameSlot()
{
    static ThreadLocalPointer<const char> *slot = new ThreadLocalPointer<const char>();
    return *slot;
}

// Forces the slot into being during static initialization. An initializer that runs even earlier
// still gets a built slot, because the function-local static is made on the first call.
struct ThreadNameSlotAtLoad {
    ThreadNameSlotAtLoad() { ThreadNameSlot(); }
} g_thread_name_slot_at_load;

} // namespace

bool PlatformThread::Create(size_t stack_size, Delegate *delegate, PlatformThreadHandle *thread_handle)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (stack_size > 0) {
        if (stack_size < static_cast<size_t>(PTHREAD_STACK_MIN))
            stack_size = PTHREAD_STACK_MIN;
        pthread_attr_setstacksize(&attributes, stack_size);
    }
    // Without a handle nobody could join the thread, so it is detached and its resources are
    // released when it ends.
    if (!thread_handle)
        pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);

    ThreadParams *params = new ThreadParams;
    params->delegate = delegate;
    params->joinable = thread_handle != nullptr;

    pthread_t handle;
    int result = pthread_create(&handle, &attributes, ThreadFunc, params);
    pthread_attr_destroy(&attributes);
    // No thread started, so ThreadFunc will not free params and it must be freed here.
    // *thread_handle is left unwritten.
    if (result != 0) {
        delete params;
        return false;
    }
    if (thread_handle)
        *thread_handle = handle;
    return true;
}

void PlatformThread::Join(PlatformThreadHandle thread_handle)
{
    int result = pthread_join(thread_handle, nullptr);
    if (result != 0) {
        // Kept on the stack for a core dump.
        volatile int join_result = result;
        volatile PlatformThreadHandle handle = thread_handle;
        (void)join_result;
        (void)handle;
        CHECK(false);
    }
}

// A two-byte character straddling the limit has its second byte at name[length]; stepping back
// once lands on its lead byte, which is then left out as well.
size_t PlatformThread::ShortNameLength(const char *name)
{
    size_t length = strlen(name);
    if (length <= kMaxThreadNameLength)
        return length;
    length = kMaxThreadNameLength;
    // Step back over continuation bytes so no character is cut in half.
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

void PlatformThread::SetName(const char *name)
{
    ThreadNameSlot().Set(name);
    if (!name)
        return;
    if (strcmp(name, "BrokerEvent") != 0)
        tracked_objects::ThreadData::InitializeThreadContext(name);

    char short_name[kMaxThreadNameLength + 1];
    size_t length = ShortNameLength(name);
    memcpy(short_name, name, length);
    short_name[length] = '\0';
    pthread_setname_np(pthread_self(), short_name);
}

const char *PlatformThread::GetName()
{
    return ThreadNameSlot().Get();
}

PlatformThreadId PlatformThread::CurrentId()
{
    return static_cast<PlatformThreadId>(syscall(SYS_gettid));
}

void PlatformThread::YieldCurrentThread()
{
    sched_yield();
}

void PlatformThread::Sleep(TimeDelta duration)
{
    if (duration <= TimeDelta())
        return;
    struct timespec remaining;
    remaining.tv_sec = static_cast<time_t>(duration.InMicroseconds() / 1000000);
    remaining.tv_nsec = static_cast<long>((duration.InMicroseconds() % 1000000) * 1000);
    // An interrupted nanosleep writes the unslept time back into remaining, so the loop finishes
    // the original duration instead of restarting it. For example, 1500000 microseconds begins as
    // 1 s and 500000000 ns.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

} // namespace base
