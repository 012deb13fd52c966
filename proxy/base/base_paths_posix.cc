#include "proxy/base/base_paths.h"

#include <string>

#include "proxy/base/file_path.h"
#include "proxy/base/path_service.h"
#include "proxy/base/process_util.h"

namespace base
{

namespace
{

// An address inside this library, for finding its own file.
void AnchorInThisModule() {}

} // namespace

bool PathProviderPosix(int key, FilePath *result)
{
    std::string path;
    FilePath cur;
    switch (key) {
    case FILE_EXE:
        if (!GetExecutablePath(&path))
            return false;
        cur = FilePath(path);
        break;
    case FILE_MODULE:
        if (!GetModulePathFromAddress(reinterpret_cast<const void *>(&AnchorInThisModule), &path))
            return false;
        cur = FilePath(path);
        break;
    case DIR_EXE_GRANDPARENT:
        if (!PathService::Get(DIR_EXE, &cur))
            return false;
        cur = cur.DirName().DirName();
        break;
    default:
        // The Windows shell and system folders have no counterpart here.
        return false;
    }
    *result = cur;
    return true;
}

} // namespace base
