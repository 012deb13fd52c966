/*
 * Collects the kernel release, machine type, processor count and page size once and shares them
 * through an atomic pointer. The acquire load pairs with the releasing exchange, so a thread that
 * sees the pointer also sees the finished object.
 */
#include "proxy/base/os_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace base
{

namespace
{

std::atomic<OSInfo *> g_os_info{nullptr};

} // namespace

OSInfo *OSInfo::GetInstance()
{
    OSInfo *info = g_os_info.load(std::memory_order_acquire);
    if (info)
        return info;
    // Made without a lock; a thread that loses the race discards its own.
    OSInfo *created = new OSInfo();
    OSInfo *expected = nullptr;
    if (!g_os_info.compare_exchange_strong(expected, created, std::memory_order_acq_rel)) {
        delete created;
        // The failed exchange has stored the winner's pointer in expected.
        return expected;
    }
    return created;
}

OSInfo::OSInfo()
    : version_number_{0, 0, 0}, architecture_(OTHER_ARCHITECTURE), processors_(0), allocation_granularity_(0),
      wow64_status_(WOW64_UNKNOWN)
{
    struct utsname name;
    if (uname(&name) == 0) {
        // A release of 1.2.3-x gives 1, 2 and 3; a number that cannot be read keeps its zero.
        sscanf(name.release, "%d.%d.%d", &version_number_.major, &version_number_.minor,
               &version_number_.build);
        // The i386 and i686 names both match below, since the character after the i is skipped.
        const char *machine = name.machine;
        bool kernel_64 = strcmp(machine, "x86_64") == 0;
        if (kernel_64)
            architecture_ = X64_ARCHITECTURE;
        else if (machine[0] == 'i' && strcmp(machine + 2, "86") == 0)
            architecture_ = X86_ARCHITECTURE;
        else if (strcmp(machine, "ia64") == 0)
            architecture_ = IA64_ARCHITECTURE;
        wow64_status_ = kernel_64 && sizeof(void *) == 4 ? WOW64_ENABLED : WOW64_DISABLED;
    }
    long processors = sysconf(_SC_NPROCESSORS_ONLN);
    // A failed sysconf returns -1, hence the fallback values here and below.
    processors_ = processors > 0 ? static_cast<int>(processors) : 1;
    long page_size = sysconf(_SC_PAGESIZE);
    allocation_granularity_ = page_size > 0 ? static_cast<int>(page_size) : 4096;
}

} // namespace base
