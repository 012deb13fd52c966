#ifndef TESTS_PROXY_WIRE_FRAMES_H_
#define TESTS_PROXY_WIRE_FRAMES_H_

// The service channel's framing written by hand, for peers that must not
// share the library's own code: a 16-byte header (payload size, routing id,
// type, flags) and the payload.

#include <errno.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace wire
{

const uint32_t kHeaderSize = 16;
const uint32_t kHelloType = 0xFFFF;
const uint32_t kEnvelopeType = 1;

inline void AppendU32(std::string *out, uint32_t value)
{
    out->append(reinterpret_cast<const char *>(&value), sizeof(value));
}

// One channel message with routing id -2 and priority 2.
inline std::string Frame(uint32_t type, const std::string &payload)
{
    std::string out;
    AppendU32(&out, static_cast<uint32_t>(payload.size()));
    AppendU32(&out, static_cast<uint32_t>(-2));
    AppendU32(&out, type);
    AppendU32(&out, 2);
    return out + payload;
}

// A pickled byte string: length, bytes, zero padding to a multiple of 4.
inline std::string Pickled(const std::string &bytes)
{
    std::string out;
    AppendU32(&out, static_cast<uint32_t>(bytes.size()));
    out += bytes;
    out.append((4 - bytes.size() % 4) % 4, '\0');
    return out;
}

inline std::string Hello(int32_t pid)
{
    std::string payload;
    AppendU32(&payload, static_cast<uint32_t>(pid));
    return Frame(kHelloType, payload);
}

// Runs io(bytes done so far) until length bytes are through; false on an
// error or the end of the stream.
template <typename Io> bool TransferAll(size_t length, Io io)
{
    size_t done = 0;
    while (done < length) {
        ssize_t n = io(done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

inline bool WriteAll(int fd, const std::string &bytes)
{
    return TransferAll(bytes.size(), [&](size_t done) {
        return send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    });
}

inline bool ReadExactly(int fd, char *buffer, size_t length)
{
    return TransferAll(length, [&](size_t done) { return read(fd, buffer + done, length - done); });
}

// One whole message; the payload goes to *payload.
inline bool ReadFrame(int fd, std::string *payload)
{
    uint32_t header[4];
    if (!ReadExactly(fd, reinterpret_cast<char *>(header), sizeof(header)))
        return false;
    payload->resize(header[0]);
    return header[0] == 0 || ReadExactly(fd, &(*payload)[0], header[0]);
}

} // namespace wire

#endif // TESTS_PROXY_WIRE_FRAMES_H_
