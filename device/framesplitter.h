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

    // Takes the next frames in order, handing each message to take(data,
    // size), which returns whether to go on (the bytes stay valid until the
    // splitter is called again; take may call it). NeedMore once no whole
    // frame is left, Desync as next() does, Frame when take said stop.
    template <typename Take> Result takeFrames(Take &&take);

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
    // A whole frame in one place is taken where it lies: in the kept bytes
    // (where the link reads to) or, with nothing kept, in the borrowed ones.
    // A frame begun in the kept bytes and continued in the borrowed ones is
    // joined first (nextOwned).
    const bool owned = m_end != m_begin;
    const char *p = owned ? m_data.get() + m_begin : m_view + m_viewPos;
    const qint64 available = owned ? m_end - m_begin : m_viewEnd - m_viewPos;
    if (available >= kHeaderSize) {
        qint64 length;
        if (header(p, &length) == Desync)
            return desync();
        if (available - kHeaderSize >= length) {
            *data = p + kHeaderSize;
            *size = int(length);
            (owned ? m_begin : m_viewPos) += kHeaderSize + length;
            m_desync = false;
            return Frame;
        }
    }
    return owned ? nextOwned(data, size) : NeedMore;
}

template <typename Take> FrameSplitter::Result FrameSplitter::takeFrames(Take &&take)
{
    for (;;) {
        // Frames lying whole in one place are walked with local copies of
        // the cursor: most frames are small, and a cursor kept in memory
        // would cost every frame a round trip.
        const bool owned = m_end != m_begin;
        const char *const base = owned ? m_data.get() : m_view;
        const qint64 end = owned ? m_end : m_viewEnd;
        qint64 &cursor = owned ? m_begin : m_viewPos;
        const char *p = base + cursor;
        const char *const last = base + end;
        bool again = false;
        while (last - p >= kHeaderSize) {
            qint64 length;
            if (header(p, &length) == Desync)
                return desync();
            if (last - p - kHeaderSize < length)
                break;
            const char *const message = p + kHeaderSize;
            p = message + length;
            const qint64 at = p - base;
            cursor = at;
            m_desync = false;
            if (!take(message, int(length)))
                return Frame;
            // take may have called the splitter: go on only from where it was left.
            if (cursor != at || (owned ? m_end != end || m_data.get() != base : m_view != base)) {
                again = true;
                break;
            }
        }
        if (again || (owned && m_end == m_begin))
            continue;
        if (!owned)
            return NeedMore;
        // A frame begun in the kept bytes may go on in the borrowed ones.
        const char *data;
        int size;
        const Result result = nextOwned(&data, &size);
        if (result != Frame)
            return result;
        if (!take(data, size))
            return Frame;
    }
}
