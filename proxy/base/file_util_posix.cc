#include "proxy/base/file_util.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace base
{

bool PathExists(const FilePath &path)
{
    struct stat info;
    return !path.empty() && stat(path.value().c_str(), &info) == 0;
}

bool GetCurrentDirectoryPath(FilePath *path)
{
    char buffer[PATH_MAX];
    if (!getcwd(buffer, sizeof(buffer)))
        return false;
    *path = FilePath(buffer).StripTrailingSeparators();
    return true;
}

bool GetTempDirectoryPath(FilePath *path)
{
    const char *tmp = getenv("TMPDIR");
    std::string folder = tmp && *tmp ? tmp : "/tmp";
    if (folder.size() >= PATH_MAX)
        return false;
    *path = FilePath(folder).StripTrailingSeparators();
    return true;
}

} // namespace base
