/*
 * Resolves a key from a shared cache or, on a miss, from a linked list of providers, and caches
 * the first answer. The posix provider is asked before the base one, so its answer wins where both
 * know a key. The lock covers the lookup and the store separately.
 */
#include "proxy/base/path_service.h"

#include <unordered_map>

#include "proxy/base/base_paths.h"
#include "proxy/base/file_util.h"
#include "proxy/base/lazy_instance.h"
#include "proxy/base/lock.h"
#include "proxy/base/logging.h"

namespace base
{

namespace
{

typedef bool (*ProviderFunc)(int, FilePath *);

struct Provider {
    ProviderFunc func;
    Provider *next;
    bool is_static;
};

Provider g_base_provider = {BasePathProvider, nullptr, true};
Provider g_posix_provider = {PathProviderPosix, &g_base_provider, true};

struct PathData {
    Lock lock;
    std::unordered_map<int, FilePath> cache;
    Provider *providers;

    PathData() : providers(&g_posix_provider) {}
};

// Never destroyed: another thread may still ask while the process exits.
LazyInstance<PathData, LeakyLazyInstanceTraits<PathData>> g_path_data;

} // namespace

bool PathService::Get(int key, FilePath *result)
{
    PathData *path_data = g_path_data.Pointer();
    DCHECK(path_data);
    DCHECK(result);
    DCHECK(key >= DIR_CURRENT);

    // Left out of the cache because the current directory can change while the process runs.
    if (key == DIR_CURRENT)
        return GetCurrentDirectoryPath(result);

    {
        AutoLock lock(path_data->lock);
        auto found = path_data->cache.find(key);
        if (found != path_data->cache.end()) {
            *result = found->second;
            return true;
        }
    }

    // Providers run unlocked; they may ask for other keys themselves.
    FilePath path;
    for (Provider *provider = path_data->providers; provider; provider = provider->next) {
        if (provider->func(key, &path))
            break;
        DCHECK(path.empty()) << "provider should not have modified path";
    }
    // Also catches a provider that returned true but left the path empty.
    if (path.empty())
        return false;

    *result = path;
    AutoLock lock(path_data->lock);
    // Two threads may miss on the same key and both resolve it; the later store replaces the
    // earlier one.
    path_data->cache[key] = path;
    return true;
}

} // namespace base
