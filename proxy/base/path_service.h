#ifndef PROXY_BASE_PATH_SERVICE_H_
#define PROXY_BASE_PATH_SERVICE_H_

#include "proxy/base/file_path.h"

namespace base
{

// Maps keys (base_paths.h) to folders and files, asking the providers for a
// key it has not seen and caching their answers for the life of the process.
class PathService
{
public:
    // True and fills path when the key is known; otherwise path is unchanged.
    static bool Get(int key, FilePath *path);

private:
    PathService() = delete;
};

} // namespace base

#endif // PROXY_BASE_PATH_SERVICE_H_
