#ifndef PROXY_BASE_FILE_UTIL_H_
#define PROXY_BASE_FILE_UTIL_H_

#include "proxy/base/file_path.h"

namespace base
{

bool PathExists(const FilePath &path);
// Both strip trailing separators; false on failure.
bool GetCurrentDirectoryPath(FilePath *path);
bool GetTempDirectoryPath(FilePath *path);

} // namespace base

#endif // PROXY_BASE_FILE_UTIL_H_
