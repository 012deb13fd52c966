#include "device/framesplitter.h"

#include <algorithm>

namespace
{

// A buffer grown for one large picture is given back once it is empty.
constexpr qint64 kKeptCapacity = 16 * 1024 * 1024;

} // namespace

void FrameSplitter::startRead()
{
    // While desynchronized, a frame has to start a read.
    if (m_desync) {
        m_begin = m_end = 0;
        m_view = nullptr;
        m_viewPos = m_viewEnd = 0;
    }
}

void FrameSplitter::makeRoom(qint64 size)
{
    const qint64 kept = m_end - m_begin;
    if (kept == 0) {
        m_begin = m_end = 0;
        if (m_capacity > kKeptCapacity && size <= kKeptCapacity) {
            m_data.reset();
            m_capacity = 0;
        }
    }
    if (m_capacity - m_end >= size)
        return;
    // Move the kept bytes to the front only once the consumed front outweighs
    // them, so each byte is moved a bounded number of times.
    if (m_begin > 0 && m_begin >= kept && m_capacity - kept >= size) {
        std::memmove(m_data.get(), m_data.get() + m_begin, size_t(kept));
        m_begin = 0;
        m_end = kept;
        return;
    }
    const qint64 capacity = std::max({m_capacity * 2, kept + size, qint64(4096)});
    std::unique_ptr<char[]> grown(new char[size_t(capacity)]);
    if (kept > 0)
        std::memcpy(grown.get(), m_data.get() + m_begin, size_t(kept));
    m_data = std::move(grown);
    m_capacity = capacity;
    m_begin = 0;
    m_end = kept;
}

void FrameSplitter::keep(const char *data, qint64 size)
{
    makeRoom(size);
    std::memcpy(m_data.get() + m_end, data, size_t(size));
    m_end += size;
}

void FrameSplitter::append(const char *data, qint64 size)
{
    settle();
    startRead();
    release();
    if (size > 0)
        keep(data, size);
}

char *FrameSplitter::reserve(qint64 size)
{
    settle();
    startRead();
    release();
    makeRoom(std::max<qint64>(size, 1));
    return m_data.get() + m_end;
}

void FrameSplitter::commit(qint64 size)
{
    settle();
    if (size > 0)
        m_end = std::min(m_end + size, m_capacity);
}

void FrameSplitter::borrow(const char *data, qint64 size)
{
    settle();
    startRead();
    release();
    m_view = data;
    m_viewPos = 0;
    m_viewEnd = size > 0 ? size : 0;
}

void FrameSplitter::release()
{
    settle();
    const qint64 rest = m_viewEnd - m_viewPos;
    const char *from = m_view + m_viewPos;
    m_view = nullptr;
    m_viewPos = m_viewEnd = 0;
    if (rest > 0)
        keep(from, rest);
}

bool FrameSplitter::topUp(qint64 wanted)
{
    const qint64 missing = wanted - (m_end - m_begin);
    if (missing <= 0)
        return true;
    const qint64 take = std::min(missing, m_viewEnd - m_viewPos);
    if (take > 0) {
        keep(m_view + m_viewPos, take);
        m_viewPos += take;
    }
    return take == missing;
}

FrameSplitter::Result FrameSplitter::nextOwned(const char **data, int *size)
{
    if (!topUp(kHeaderSize))
        return NeedMore;
    qint64 length;
    if (header(m_data.get() + m_begin, &length) == Desync)
        return desync();
    if (!topUp(kHeaderSize + length))
        return NeedMore;
    // topUp may have moved the bytes.
    *data = m_data.get() + m_begin + kHeaderSize;
    *size = int(length);
    m_begin += kHeaderSize + length;
    m_desync = false;
    return Frame;
}

FrameSplitter::Result FrameSplitter::desync()
{
    clear();
    m_desync = true;
    return Desync;
}

void FrameSplitter::clear()
{
    m_walkAt = nullptr;
    m_begin = m_end = 0;
    m_view = nullptr;
    m_viewPos = m_viewEnd = 0;
    // A new connection must not inherit the previous one's desync.
    m_desync = false;
}
