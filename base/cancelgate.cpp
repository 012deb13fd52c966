/*
 * One mutex is held across both check and step, so step must not call cancel().
 */
#include "base/cancelgate.h"

void CancelGate::cancel()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cancelled = true;
}

bool CancelGate::runUnlessCancelled(const std::function<bool()> &step)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_cancelled && step();
}
