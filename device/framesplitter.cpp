#include "device/framesplitter.h"

#include <cstring>

void FrameSplitter::append(const char *data, qint64 size)
{
    if (m_desync) {
        m_buffer.clear();
        m_offset = 0;
    }
    if (size <= 0)
        return;
    const qint64 left = pendingBytes();
    if (left == 0) {
        m_buffer.clear();
        m_offset = 0;
    } else if (m_offset > 0 && m_offset >= left) {
        // Drop the consumed front only once it outweighs what is kept, so
        // each byte is moved a bounded number of times.
        std::memmove(m_buffer.data(), m_buffer.data() + m_offset, size_t(left));
        m_buffer.resize(size_t(left));
        m_offset = 0;
    }
    m_buffer.insert(m_buffer.end(), data, data + size);
}

FrameSplitter::Result FrameSplitter::desync()
{
    clear();
    m_desync = true;
    return Desync;
}

void FrameSplitter::clear()
{
    m_buffer.clear();
    m_offset = 0;
    // A new connection must not inherit the previous one's desync.
    m_desync = false;
}
