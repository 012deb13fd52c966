// A stand-alone module built from the runtime, for finding a library's own
// folder after it was loaded by a relative path.
#include <cstring>

#include "proxy/base/base_paths.h"
#include "proxy/base/path_service.h"

extern "C" __attribute__((visibility("default"))) int ProbeModuleDirectory(char *out, int size)
{
    base::FilePath folder;
    if (!base::PathService::Get(base::DIR_MODULE, &folder) || size <= 0)
        return 0;
    if (folder.value().size() >= static_cast<size_t>(size))
        return 0;
    memcpy(out, folder.value().c_str(), folder.value().size() + 1);
    return 1;
}
