#ifndef PROXY_BASE_PROCESS_UTIL_H_
#define PROXY_BASE_PROCESS_UTIL_H_

#include <string>

namespace base
{

// The load address of the module (executable or shared library) that holds
// the address; null when no module does.
typedef const void *ModuleHandle;
ModuleHandle GetModuleFromAddress(const void *address);

// The absolute path of the module file that holds the address, also when the
// module was loaded by a relative path and the current directory changed since.
bool GetModulePathFromAddress(const void *address, std::string *path);

// The absolute path of the process's executable.
bool GetExecutablePath(std::string *path);

} // namespace base

#endif // PROXY_BASE_PROCESS_UTIL_H_
