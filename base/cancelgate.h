#pragma once
// Whether work on another thread was called off, and a gate for the one step that
// must not happen afterwards (a file put in place, a signal sent): once cancel()
// has returned, that step never runs any more. Safe to use from any thread.
#include <atomic>
#include <functional>
#include <mutex>

class CancelGate
{
public:
    bool isCancelled() const { return m_cancelled; }
    // Waits while a gated step runs, so none runs afterwards.
    void cancel();
    // Runs step unless the work was called off; false then, else what step says.
    bool runUnlessCancelled(const std::function<bool()> &step);

private:
    std::atomic<bool> m_cancelled{false};
    std::mutex m_mutex;
};
