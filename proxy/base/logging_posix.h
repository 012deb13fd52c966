#ifndef PROXY_BASE_LOGGING_POSIX_H_
#define PROXY_BASE_LOGGING_POSIX_H_

#include <string>

namespace logging
{
namespace internal
{

// "debug.log" in the folder of the host's executable.
std::string DefaultLogFileName();

// Opens for appending, close-on-exec, creating it when missing; -1 on failure.
int OpenLogFile(const std::string &path);

// Appends the text at the end of the file while holding the file's
// cross-process lock, so lines of several processes never interleave.
bool AppendToLogFile(int fd, const std::string &text);

void CloseLogFile(int fd);

// Local time as "MMDD/hhmmss".
std::string TimeStamp();

// Ends the process after a fatal line: a breakpoint, then exit code 1.
[[noreturn]] void StopForFatal();

} // namespace internal
} // namespace logging

#endif // PROXY_BASE_LOGGING_POSIX_H_
