#pragma once
// Cuts the byte stream from the device into messages. Each incoming frame is
// the marker "s", a signed 32-bit little-endian length N and N message bytes.
#include <QtEndian>
#include <QtGlobal>

#include <cstring>
#include <memory>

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

    // Room for `size` bytes read straight into the splitter (the same rules as
    // append); commit then tells how many arrived.
    char *reserve(qint64 size);
    void commit(qint64 size);

    // Parses the caller's bytes in place, without copying them; they must stay
    // valid until release(), which keeps only what an unfinished frame needs.
    void borrow(const char *data, qint64 size);
    void release();

    // Takes the next frame. On Frame, *data and *size describe the message;
    // they stay valid until the splitter is called again. On
    // Desync the bytes have been dropped and the splitter is desynchronized
    // until a complete frame is taken.
    Result next(const char **data, int *size);

    // Back to the state of a new splitter: nothing kept, not desynchronized.
    void clear();
    bool desynchronized() const { return m_desync; }
    qint64 pendingBytes() const { return (m_end - m_begin) + (m_viewEnd - m_viewPos); }

private:
    // The message length of the frame whose header starts at p; Desync when
    // it is no frame.
    static Result header(const char *p, qint64 *length);
    Result desync();
    Result nextOwned(const char **data, int *size);
    // Moves from the borrowed bytes what the kept, unfinished frame still needs.
    bool topUp(qint64 wanted);
    void startRead();
    void makeRoom(qint64 size);
    void keep(const char *data, qint64 size);

    std::unique_ptr<char[]> m_data;
    qint64 m_capacity = 0;
    qint64 m_begin = 0; // consumed bytes at the front, dropped lazily
    qint64 m_end = 0;
    const char *m_view = nullptr;
    qint64 m_viewPos = 0;
    qint64 m_viewEnd = 0;
    bool m_desync = false;
};

inline FrameSplitter::Result FrameSplitter::header(const char *p, qint64 *length)
{
    if (static_cast<unsigned char>(p[0]) != static_cast<unsigned char>(kMarker))
        return Desync;
    quint32 raw;
    std::memcpy(&raw, p + 1, sizeof raw);
    *length = qint64(qint32(qFromLittleEndian(raw)));
    return *length < 0 || *length > kMaxMessageLength ? Desync : Frame;
}

// Inline: it runs once per frame, and log frames are small.
inline FrameSplitter::Result FrameSplitter::next(const char **data, int *size)
{
    if (m_end != m_begin)
        return nextOwned(data, size);
    // Nothing kept: the frame is read where the caller's bytes lie.
    const qint64 available = m_viewEnd - m_viewPos;
    if (available < kHeaderSize)
        return NeedMore;
    const char *p = m_view + m_viewPos;
    qint64 length;
    if (header(p, &length) == Desync)
        return desync();
    if (available - kHeaderSize < length)
        return NeedMore;
    *data = p + kHeaderSize;
    *size = int(length);
    m_viewPos += kHeaderSize + length;
    m_desync = false;
    return Frame;
}
