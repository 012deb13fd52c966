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

FrameSplitter::Result FrameSplitter::next(const char **data, int *size)
{
    const qint64 available = pendingBytes();
    if (available < kHeaderSize)
        return NeedMore;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(m_buffer.data() + m_offset);
    if (p[0] != static_cast<unsigned char>(kMarker)) {
        clear();
        m_desync = true;
        return Desync;
    }
    const qint64 length = qint64(qint32(quint32(p[1]) | (quint32(p[2]) << 8) | (quint32(p[3]) << 16) |
                                        (quint32(p[4]) << 24)));
    if (length < 0 || length > kMaxMessageLength) {
        clear();
        m_desync = true;
        return Desync;
    }
    if (available < kHeaderSize + length)
        return NeedMore;
    *data = m_buffer.data() + m_offset + kHeaderSize;
    *size = int(length);
    m_offset += kHeaderSize + length;
    m_desync = false;
    return Frame;
}

void FrameSplitter::clear()
{
    m_buffer.clear();
    m_offset = 0;
}
