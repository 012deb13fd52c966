#pragma once
// Cuts the byte stream from the device into messages. Each incoming frame is
// the marker "s", a signed 32-bit little-endian length N and N message bytes.
#include <QtGlobal>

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

    void clear();
    bool desynchronized() const { return m_desync; }
    qint64 pendingBytes() const { return qint64(m_buffer.size()) - m_offset; }

private:
    std::vector<char> m_buffer;
    qint64 m_offset = 0; // consumed bytes at the front, dropped lazily
    bool m_desync = false;
};
