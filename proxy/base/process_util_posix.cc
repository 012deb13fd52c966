/*
 * Answers which loaded module holds an address, and where the module or the executable lies on
 * disk. Module paths come first from the kernel's memory map and fall back to dladdr, while the
 * executable's path comes from the /proc/self/exe link. The path functions write *path only on
 * success.
 */
#include "proxy/base/process_util.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "proxy/base/logging.h"

namespace base
{

namespace
{

// The kernel appends this to the name of a mapped file that has been unlinked; it is cut off to
// give back the plain path.
const char kDeletedSuffix[] = " (deleted)";

// Finds the file mapped at the address in /proc/self/maps, which always
// names it by its absolute path. Lines are read with a bounded buffer.
bool MappedFileOfAddress(const void *address, std::string *path)
{
    FILE *maps = fopen("/proc/self/maps", "re");
    if (!maps)
        return false;
    uintptr_t target = reinterpret_cast<uintptr_t>(address);
    bool found = false;
    char line[PATH_MAX + 256];
    while (fgets(line, sizeof(line), maps)) {
        size_t length = strlen(line);
        bool whole_line = length > 0 && line[length - 1] == '\n';
        if (whole_line)
            line[--length] = '\0';
        uintptr_t start = 0, end = 0;
        int name_offset = -1;
        // The four skipped fields are permissions, offset, device and inode; only start and end
        // count towards the result, and %n records where the name begins. The end is exclusive:
        // for "1000-2000 r-xp 00000000 08:01 42 /lib/a.so", 0x1fff matches and 0x2000 does not.
        if (sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %*s %*s %*s %*s %n", &start, &end, &name_offset) >= 2 &&
            name_offset > 0 && target >= start && target < end) {
            std::string name(line + name_offset);
            // Anonymous mappings have no name, and special ones such as [stack] do not start with
            // a slash. A line cut by the buffer is refused, since its path would be incomplete.
            if (whole_line && !name.empty() && name[0] == '/') {
                size_t suffix = strlen(kDeletedSuffix);
                if (name.size() > suffix && name.compare(name.size() - suffix, suffix, kDeletedSuffix) == 0)
                    name.resize(name.size() - suffix);
                *path = name;
                found = true;
            }
            // Mappings do not overlap, so no later line can hold the address, even when this one
            // gave no usable path.
            break;
        }
        // Skip the rest of a line longer than the buffer.
        while (!whole_line && fgets(line, sizeof(line), maps)) {
            length = strlen(line);
            whole_line = length > 0 && line[length - 1] == '\n';
        }
    }
    fclose(maps);
    return found;
}

} // namespace

ModuleHandle GetModuleFromAddress(const void *address)
{
    Dl_info info;
    if (!dladdr(address, &info) || !info.dli_fbase) {
        DCHECK(false);
        return nullptr;
    }
    return info.dli_fbase;
}

bool GetModulePathFromAddress(const void *address, std::string *path)
{
    if (MappedFileOfAddress(address, path))
        return true;
    // Without /proc, the loader's name is only trusted when it is absolute.
    Dl_info info;
    if (dladdr(address, &info) && info.dli_fname && info.dli_fname[0] == '/') {
        *path = info.dli_fname;
        return true;
    }
    return false;
}

bool GetExecutablePath(std::string *path)
{
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer));
    // readlink adds no terminator and cuts silently, so a result that fills the whole buffer may
    // be incomplete and counts as failure.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof(buffer))
        return false;
    path->assign(buffer, static_cast<size_t>(length));
    return true;
}

} // namespace base
