/*
 * Derives the executable's and the library's folders by asking PathService for the file and taking
 * its parent; the temporary folder is looked up directly.
 */
#include "proxy/base/base_paths.h"

#include "proxy/base/file_path.h"
#include "proxy/base/file_util.h"
#include "proxy/base/path_service.h"

namespace base
{

bool BasePathProvider(int key, FilePath *result)
{
    // Filled first, so result stays untouched whenever false is returned.
    FilePath cur;
    switch (key) {
    case DIR_EXE:
        if (!PathService::Get(FILE_EXE, &cur))
            return false;
        cur = cur.DirName();
        break;
    case DIR_MODULE:
        if (!PathService::Get(FILE_MODULE, &cur))
            return false;
        cur = cur.DirName();
        break;
    case DIR_TEMP:
        if (!GetTempDirectoryPath(&cur))
            return false;
        break;
    default:
        return false;
    }
    *result = cur;
    return true;
}

} // namespace base
