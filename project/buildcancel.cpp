/*
 * Serializes giving up a build with placing its result, through one shared mutex.
 */
#include "project/buildcancel.h"

void BuildCancel::cancel()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cancelled = true;
}

bool BuildCancel::putInPlace(const std::function<bool()> &put)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_cancelled && put();
}
