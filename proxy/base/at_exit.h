#ifndef PROXY_BASE_AT_EXIT_H_
#define PROXY_BASE_AT_EXIT_H_

#include <stack>

#include "proxy/base/callback.h"
#include "proxy/base/lock.h"

namespace base
{

// Runs clean-up callbacks last-in first-out when it is destroyed. The newest
// manager is the one callbacks register with; the library keeps one for the
// life of the process.
class AtExitManager
{
public:
    typedef void (*AtExitCallbackType)(void *);

    AtExitManager();
    ~AtExitManager();

    static void RegisterCallback(AtExitCallbackType func, void *param);
    static void RegisterTask(const Closure &task);
    static void ProcessCallbacksNow();

private:
    Lock lock_;
    std::stack<Closure> stack_;
    AtExitManager *next_manager_;

    AtExitManager(const AtExitManager &) = delete;
    AtExitManager &operator=(const AtExitManager &) = delete;
};

} // namespace base

#endif // PROXY_BASE_AT_EXIT_H_
