#pragma once
// Cuts the byte stream from the device into messages. Each incoming frame is
// the marker "s", a signed 32-bit little-endian length N and N message bytes.
#include <QtEndian>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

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
    qint64 pendingBytes() const;

private:
    // The message length of the frame whose header starts at p; Desync when
    // it is no frame.
    static Result header(const char *p, qint64 *length);
    // The length field of the header at p, as sent.
    static qint64 readLength(const char *p);
    // Whether a valid frame starts at p and ends by last (p has a header's room).
    static bool whole(const char *p, const char *last, qint64 *length);
    // A place in the kSearchBytes from `from` where two whole frames follow
    // each other, or null; `from` must leave two headers' room to last.
    static const char *frameNear(const char *from, const char *last);
    // The walk ahead spans up to this many bytes; where it starts is looked
    // for in kSearchBytes.
    static constexpr int kAheadBytes = 8 * 1024;
    static constexpr int kSearchBytes = 64;
    Result desync();
    template <typename Take> class Walk;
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
    // While takeFrames hands a frame to take, the cursor (m_begin, or m_viewPos
    // when !m_walkOwned) is behind: settle(), which every call into the
    // splitter makes first, brings it up to here and clears this. The walks
    // keep their places in registers and, after take, need one look to see
    // whether take called the splitter.
    const char *m_walkAt = nullptr;
    bool m_walkOwned = false;
    void settle();
};

inline void FrameSplitter::settle()
{
    if (!m_walkAt)
        return;
    if (m_walkOwned)
        m_begin = m_walkAt - m_data.get();
    else
        m_viewPos = m_walkAt - m_view;
    m_walkAt = nullptr;
}

inline qint64 FrameSplitter::pendingBytes() const
{
    const qint64 begin = m_walkAt && m_walkOwned ? m_walkAt - m_data.get() : m_begin;
    const qint64 viewPos = m_walkAt && !m_walkOwned ? m_walkAt - m_view : m_viewPos;
    return (m_end - begin) + (m_viewEnd - viewPos);
}

inline qint64 FrameSplitter::readLength(const char *p)
{
    quint32 raw;
    std::memcpy(&raw, p + 1, sizeof raw);
    return qint64(qint32(qFromLittleEndian(raw)));
}

inline FrameSplitter::Result FrameSplitter::header(const char *p, qint64 *length)
{
    *length = readLength(p);
    if (static_cast<unsigned char>(p[0]) != static_cast<unsigned char>(kMarker))
        return Desync;
    return *length < 0 || *length > kMaxMessageLength ? Desync : Frame;
}

// Inline: it runs once per frame, and log frames are small.
inline FrameSplitter::Result FrameSplitter::next(const char **data, int *size)
{
    settle();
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

inline bool FrameSplitter::whole(const char *p, const char *last, qint64 *length)
{
    return header(p, length) == Frame && last - p - kHeaderSize >= *length;
}

inline const char *FrameSplitter::frameNear(const char *from, const char *last)
{
    for (const char *c = from; c < from + kSearchBytes; ++c) {
        qint64 length;
        if (*c != kMarker || !whole(c, last, &length))
            continue;
        const char *const next = c + kHeaderSize + length;
        if (last - next >= kHeaderSize && whole(next, last, &length))
            return c;
    }
    return nullptr;
}

// One pass of takeFrames over the frames lying whole in one place: the kept
// bytes, or the borrowed ones when nothing is kept. The places stay in its own
// fields, which the compiler keeps in registers once everything is inlined.
template <typename Take> class FrameSplitter::Walk
{
public:
    enum State { Go, Stop, Again };

    Walk(FrameSplitter &splitter, Take &take) : s(splitter), take(take), owned(s.m_end != s.m_begin)
    {
        const char *const base = owned ? s.m_data.get() : s.m_view;
        p = base + (owned ? s.m_begin : s.m_viewPos);
        last = base + (owned ? s.m_end : s.m_viewEnd);
        s.m_walkOwned = owned;
    }

    // Walks the frames two at a time while there is room for it.
    void inPairs()
    {
        while (state == Go && last - p >= 2 * kSearchBytes + 2 * kHeaderSize) {
            if (!pairStep())
                break;
        }
    }

    // Walks the rest one frame at a time; false when what it is at is no frame.
    bool oneByOne()
    {
        while (state == Go && last - p >= kHeaderSize) {
            qint64 length;
            if (header(p, &length) == Desync)
                return false;
            if (last - p - kHeaderSize < length || !deliver(p, length))
                break;
            p += kHeaderSize + length;
        }
        return true;
    }

    FrameSplitter &s;
    Take &take;
    const bool owned;
    const char *p;
    const char *last;
    State state = Go;

private:
    // Hands the whole, valid frame at f to take; false once the walk must end.
    bool deliver(const char *f, qint64 length)
    {
        s.m_walkAt = f + kHeaderSize + length;
        s.m_desync = false;
        if (!take(f + kHeaderSize, int(length))) {
            state = Stop;
            return false;
        }
        // take called the splitter (it settled): go on only from where it was left.
        if (!s.m_walkAt) {
            state = Again;
            return false;
        }
        return true;
    }

    // Each frame's place depends on the length read from the one before, so one
    // walk waits on a load per frame. A second walk starts at what looks like a
    // frame half-way and records what it finds; its frames count only once the
    // first walk lands exactly where it started. False when the pairs end here.
    bool pairStep()
    {
        const qint64 half = std::min<qint64>(kAheadBytes, (last - p - kSearchBytes - kHeaderSize) / 2);
        const char *const split = frameNear(p + half, last);
        if (!split)
            return false;
        const char *const aheadEnd = split + half;
        quint32 ahead[kAheadBytes / kHeaderSize + 1];
        int aheadFrames = 0;
        const char *a = p;
        const char *b = split;
        if (!walkBoth(a, b, split, aheadEnd, ahead, aheadFrames))
            return false;
        qint64 length = 0;
        while (b < aheadEnd && whole(b, last, &length)) {
            ahead[aheadFrames++] = quint32(b - split);
            b += kHeaderSize + length;
        }
        while (a < split && whole(a, last, &length) && deliver(a, length))
            a += kHeaderSize + length;
        p = a;
        if (state != Go || a < split)
            return false; // what a is at is for the walk below to judge
        if (a != split)
            return true;
        for (int i = 0; i < aheadFrames; ++i) {
            const char *const f = split + ahead[i];
            header(f, &length);
            if (!deliver(f, length))
                break;
        }
        p = b;
        return true;
    }

    // Both walks in step, a delivering and b recording, while both stand on frames
    // that fit; false once a delivery ended the walk.
    bool walkBoth(const char *&a, const char *&b, const char *split, const char *aheadEnd, quint32 *ahead,
                  int &aheadFrames)
    {
        // Lengths up to this are valid and end by last from anywhere
        // both walks go: one compare per frame, a negative length included.
        const quint64 fitting = quint64(std::min<qint64>(kMaxMessageLength, last - aheadEnd - kHeaderSize));
        for (;;) {
            if (!(a < split && b < aheadEnd && *a == kMarker && *b == kMarker))
                break;
            const qint64 la = readLength(a);
            const qint64 lb = readLength(b);
            if (!((quint64(la) <= fitting) & (quint64(lb) <= fitting)))
                break;
            ahead[aheadFrames++] = quint32(b - split);
            b += kHeaderSize + lb;
            if (!deliver(a, la))
                break;
            a += kHeaderSize + la;
        }
        return state == Go;
    }
};

template <typename Take> FrameSplitter::Result FrameSplitter::takeFrames(Take &&take)
{
    settle();
    for (;;) {
        Walk<std::remove_reference_t<Take>> walk(*this, take);
        walk.inPairs();
        const bool framed = walk.oneByOne();
        settle();
        if (!framed)
            return desync();
        if (walk.state == walk.Stop)
            return Frame;
        if (walk.state == walk.Again)
            continue;
        if (walk.owned && m_end == m_begin)
            continue;
        if (!walk.owned)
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
