#include "proxy/base/at_exit.h"

#include <atomic>

#include "proxy/base/bind.h"
#include "proxy/base/logging.h"

namespace base
{

namespace
{

std::atomic<AtExitManager *> g_top_manager{nullptr};

} // namespace

AtExitManager::AtExitManager() : next_manager_(g_top_manager.load())
{
    g_top_manager.store(this);
}

AtExitManager::~AtExitManager()
{
    if (!g_top_manager.load())
        return;
    ProcessCallbacksNow();
    // Only the manager on top hands the role back; one destroyed out of order
    // must not leave the top pointing at a dead manager.
    if (g_top_manager.load() == this)
        g_top_manager.store(next_manager_);
}

void AtExitManager::RegisterCallback(AtExitCallbackType func, void *param)
{
    DCHECK(func);
    RegisterTask(Bind(func, param));
}

void AtExitManager::RegisterTask(const Closure &task)
{
    AtExitManager *top = g_top_manager.load();
    if (!top)
        return;
    AutoLock lock(top->lock_);
    top->stack_.push(task);
}

void AtExitManager::ProcessCallbacksNow()
{
    AtExitManager *top = g_top_manager.load();
    if (!top)
        return;
    AutoLock lock(top->lock_);
    while (!top->stack_.empty()) {
        // Popped before it runs: a callback that registers another must
        // neither run twice nor lose the new one.
        Closure task = top->stack_.top();
        top->stack_.pop();
        task.Run();
    }
}

} // namespace base

namespace base
{

namespace
{

// The library's own manager: made when the library is loaded, it runs the
// registered clean-ups when the library is unloaded or the process exits.
AtExitManager g_library_at_exit_manager;

} // namespace

} // namespace base
