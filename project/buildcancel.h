#pragma once
// Whether a build was given up, and the one step that puts its result in place:
// once cancel() has returned, that step never runs any more.
#include <atomic>
#include <functional>
#include <mutex>

class BuildCancel
{
public:
    bool isCancelled() const { return m_cancelled; }
    // Waits while a result is being put in place, so nothing is put in place afterwards.
    void cancel();
    // Runs put unless the build was given up; false then, else what put says.
    bool putInPlace(const std::function<bool()> &put);

private:
    std::atomic<bool> m_cancelled{false};
    std::mutex m_mutex;
};
