#pragma once
// Cuts the byte stream from the device into messages. Each incoming frame is
// the marker "s", a signed 32-bit little-endian length N and N message bytes.
#include <QtEndian>
#include <QtGlobal>

#include <cstring>

#include <vector>

class FrameSplitter
{
public:
    // Largest message accepted from a device; anything longer is a desync.
    static constexpr qint64 kMaxMessageLength = 64 * 1024 * 1024;
    static constexpr char kMarker = 's';
    static constexpr int kHeaderSize = 5;

    enum Result { NeedMore, Frame, Desync };

    // Adds received bytes. While desynchronized, what was kept from earlier
    // reads is dropped first: a frame has to start a read to resynchronize.
    void append(const char *data, qint64 size);

    // Takes the next frame. On Frame, *data and *size describe the message;
    // they stay valid until the next append or clear. On Desync the buffer
    // has been emptied and the splitter is desynchronized until a complete
    // frame is taken.
    Result next(const char **data, int *size);

    // Back to the state of a new splitter: nothing kept, not desynchronized.
    void clear();
    bool desynchronized() const { return m_desync; }
    qint64 pendingBytes() const { return qint64(m_buffer.size()) - m_offset; }

private:
    Result desync();

    std::vector<char> m_buffer;
    qint64 m_offset = 0; // consumed bytes at the front, dropped lazily
    bool m_desync = false;
};

// Inline: it runs once per frame, and log frames are small.
inline FrameSplitter::Result FrameSplitter::next(const char **data, int *size)
{
    const char *begin = m_buffer.data();
    const qint64 offset = m_offset;
    const qint64 available = qint64(m_buffer.size()) - offset;
    if (available < kHeaderSize)
        return NeedMore;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(begin + offset);
    if (p[0] != static_cast<unsigned char>(kMarker))
        return desync();
    quint32 raw;
    std::memcpy(&raw, p + 1, sizeof raw);
    raw = qFromLittleEndian(raw);
    const qint64 length = qint64(qint32(raw));
    if (length < 0 || length > kMaxMessageLength)
        return desync();
    if (available < kHeaderSize + length)
        return NeedMore;
    *data = begin + offset + kHeaderSize;
    *size = int(length);
    m_offset = offset + kHeaderSize + length;
    m_desync = false;
    return Frame;
}
