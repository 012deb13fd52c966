/*
 * Reads the vendor and family with CPUID; on other processors, or if leaf 0 is unavailable, they
 * stay "unknown" and 0.
 */
#include "proxy/base/cpu.h"

#include <cstring>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace base
{

CPU::CPU() : cpu_vendor_("unknown"), family_(0)
{
#if defined(__i386__) || defined(__x86_64__)
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx))
        return;
    unsigned int max_leaf = eax;
    char vendor[13];
    // CPUID spreads the text over EBX, EDX, ECX in that order: "Genu", "ineI", "ntel".
    memcpy(vendor, &ebx, 4);
    memcpy(vendor + 4, &edx, 4);
    memcpy(vendor + 8, &ecx, 4);
    vendor[12] = '\0';
    cpu_vendor_ = vendor;
    if (max_leaf >= 1 && __get_cpuid(1, &eax, &ebx, &ecx, &edx))
        family_ = static_cast<int>((eax >> 8) & 0xF);
#endif
}

} // namespace base
