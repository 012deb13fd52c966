#ifndef PROXY_IPC_PICKLE_H_
#define PROXY_IPC_PICKLE_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class Pickle;

// Reads the values of a pickle in order. A failed read leaves the output
// unchanged and never moves past the end of the payload.
class PickleIterator
{
public:
    PickleIterator() : read_ptr_(nullptr), read_end_ptr_(nullptr) {}
    explicit PickleIterator(const Pickle &pickle);

    bool ReadInt(int *result);
    bool ReadInt64(int64_t *result);
    bool ReadString(std::string *result);
    // Points into the pickle: valid while the pickle lives.
    bool ReadBytes(const char **data, int length);

private:
    // The next length bytes, and the position past them and their padding
    // (never beyond the end); null when fewer than length bytes remain.
    const char *GetReadPointerAndAdvance(size_t length);

    const char *read_ptr_;
    const char *read_end_ptr_;
};

// A header that starts with the payload size, then a payload of values that
// each start on a 4-byte boundary. Lengths read from foreign bytes are checked
// against the bytes actually present before anything is read.
class Pickle
{
public:
    struct Header {
        uint32_t payload_size;
    };

    static const size_t kPayloadUnit = 64;
    static const size_t kCapacityReadOnly = static_cast<size_t>(-1);

    Pickle();
    // header_size is rounded up to a multiple of 4.
    explicit Pickle(int header_size);
    // A read-only view of someone else's bytes, which must outlive it. An
    // inconsistent header makes an invalid pickle that yields no values.
    Pickle(const char *data, size_t data_len);
    virtual ~Pickle();

    bool WriteInt(int value) { return WriteBytes(&value, sizeof(value)); }
    bool WriteInt64(int64_t value) { return WriteBytes(&value, sizeof(value)); }
    bool WriteString(const std::string &value);
    // Writes a string's length as WriteString does and returns where its
    // length bytes go (the padding behind them is zeroed), for a caller that
    // fills them in place instead of copying a finished string; null when
    // they do not fit.
    char *BeginWriteString(size_t length);
    bool WriteBytes(const void *data, size_t data_len);

    // Header and payload, as written to the wire.
    const void *data() const { return header_; }
    size_t size() const { return header_ ? header_size_ + payload_size() : 0; }
    size_t payload_size() const { return header_ ? HeaderField<uint32_t>(0) : 0; }
    const char *payload() const { return reinterpret_cast<const char *>(header_) + header_size_; }
    const char *end_of_payload() const { return header_ ? payload() + payload_size() : nullptr; }
    size_t header_size() const { return header_size_; }
    size_t capacity() const { return capacity_; }
    bool is_valid() const { return header_ != nullptr; }

    // The end of the pickle that starts at start, or null when its bytes are
    // not all in [start, end).
    static const char *FindNext(size_t header_size, const char *start, const char *end);

    // The announced header-plus-payload size at start, or 0 when fewer than
    // 4 bytes are there.
    static size_t AnnouncedSize(size_t header_size, const char *start, const char *end);

protected:
    template <class T> T *headerT() { return static_cast<T *>(header_); }
    template <class T> const T *headerT() const { return static_cast<const T *>(header_); }

    // A view's header may start at any address (a peer's payload sizes need
    // not be multiples of 4): its fields are copied out, never read in place.
    template <class T> T HeaderField(size_t offset) const
    {
        T value;
        memcpy(&value, reinterpret_cast<const char *>(header_) + offset, sizeof(value));
        return value;
    }

    // Turns a read-only view into an invalid pickle.
    void InvalidateView();

    bool Resize(size_t new_capacity);
    char *BeginWrite(size_t length);

private:
    Header *header_;
    size_t header_size_;
    size_t capacity_;
    size_t variable_buffer_offset_;

    Pickle(const Pickle &) = delete;
    Pickle &operator=(const Pickle &) = delete;
};

#endif // PROXY_IPC_PICKLE_H_
