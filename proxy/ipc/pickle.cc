/*
 * Packs values into one growable block behind a size header and reads them back with bounds
 * checks. Writes go through BeginWrite, which grows the block and advances the payload size; reads
 * go through GetReadPointerAndAdvance, which moves only when the bytes are there. A pickle either
 * owns its block or is a read-only view, and capacity_ tells which. FindNext and AnnouncedSize
 * work on raw bytes, before a pickle exists.
 */
#include "proxy/ipc/pickle.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "proxy/base/logging.h"

namespace
{

size_t AlignInt(size_t i, size_t alignment)
{
    // The outer modulo keeps aligned values as they are: with alignment 4, 8 stays 8 and 5 becomes
    // 8.
    return i + (alignment - (i % alignment)) % alignment;
}

// The payload size field is 32 bits wide: nothing may grow past it.
const size_t kMaxPickleSize = UINT32_MAX - Pickle::kPayloadUnit;

} // namespace

// An invalid pickle gives two null pointers, and every read then fails at the first test.
PickleIterator::PickleIterator(const Pickle &pickle)
    : read_ptr_(pickle.is_valid() ? pickle.payload() : nullptr), read_end_ptr_(pickle.end_of_payload())
{
}

const char *PickleIterator::GetReadPointerAndAdvance(size_t length)
{
    if (!read_ptr_)
        return nullptr;
    // Lengths are compared with what remains, not added to the pointer, so a huge length cannot
    // wrap past the end.
    size_t remaining = static_cast<size_t>(read_end_ptr_ - read_ptr_);
    if (length > remaining)
        return nullptr;
    const char *current = read_ptr_;
    // A 5-byte value advances by 8; if just those 5 bytes remain, the position stops at the end
    // instead.
    size_t advance = AlignInt(length, sizeof(uint32_t));
    // The last value's padding may be missing from foreign bytes.
    read_ptr_ = advance > remaining ? read_end_ptr_ : read_ptr_ + advance;
    return current;
}

bool PickleIterator::ReadInt(int *result)
{
    const char *p = GetReadPointerAndAdvance(sizeof(*result));
    if (!p)
        return false;
    memcpy(result, p, sizeof(*result));
    return true;
}

bool PickleIterator::ReadInt64(int64_t *result)
{
    const char *p = GetReadPointerAndAdvance(sizeof(*result));
    if (!p)
        return false;
    memcpy(result, p, sizeof(*result));
    return true;
}

bool PickleIterator::ReadString(std::string *result)
{
    // The length is read before the bytes, so a failure in the second step must put the position
    // back in front of the length.
    const char *saved = read_ptr_;
    int length;
    if (!ReadInt(&length))
        return false;
    // A negative length is refused before the cast, which would turn it into a huge size.
    const char *p = length < 0 ? nullptr : GetReadPointerAndAdvance(static_cast<size_t>(length));
    if (!p) {
        read_ptr_ = saved;
        return false;
    }
    result->assign(p, static_cast<size_t>(length));
    return true;
}

bool PickleIterator::ReadBytes(const char **data, int length)
{
    const char *p = length < 0 ? nullptr : GetReadPointerAndAdvance(static_cast<size_t>(length));
    if (!p)
        return false;
    *data = p;
    return true;
}

Pickle::Pickle() : Pickle(static_cast<int>(sizeof(Header))) {}

Pickle::Pickle(int header_size)
    : header_(nullptr), header_size_(AlignInt(static_cast<size_t>(header_size), sizeof(uint32_t))), capacity_(0),
      variable_buffer_offset_(0)
{
    DCHECK_GE(static_cast<size_t>(header_size), sizeof(Header));
    DCHECK_LE(header_size_, kPayloadUnit);
    // Where DCHECK is compiled out, an unusable header size falls back to the plain 4-byte header.
    if (header_size_ < sizeof(Header) || header_size_ > kPayloadUnit)
        header_size_ = sizeof(Header);
    Resize(kPayloadUnit);
    if (header_)
        header_->payload_size = 0;
}

Pickle::Pickle(const char *data, size_t data_len)
    : header_(reinterpret_cast<Header *>(const_cast<char *>(data))), header_size_(0),
      capacity_(kCapacityReadOnly), variable_buffer_offset_(0)
{
    if (data && data_len >= sizeof(Header)) {
        uint32_t payload_size;
        memcpy(&payload_size, data, sizeof(payload_size));
        // The header size is whatever the payload does not cover: 36 bytes with a payload of 20
        // give 16. A result below 4 or not a multiple of 4 makes the view invalid.
        if (payload_size <= data_len)
            header_size_ = data_len - payload_size;
    }
    if (header_size_ < sizeof(Header) || header_size_ != AlignInt(header_size_, sizeof(uint32_t)))
        header_size_ = 0;
    if (!header_size_)
        header_ = nullptr;
}

Pickle::~Pickle()
{
    // A view points at someone else's bytes and must not free them.
    if (capacity_ != kCapacityReadOnly)
        free(header_);
}

void Pickle::InvalidateView()
{
    // On an owned block, clearing the pointer would leak the memory.
    CHECK(capacity_ == kCapacityReadOnly);
    header_ = nullptr;
    header_size_ = 0;
}

bool Pickle::Resize(size_t new_capacity)
{
    CHECK(capacity_ != kCapacityReadOnly);
    new_capacity = AlignInt(new_capacity, kPayloadUnit);
    if (new_capacity > kMaxPickleSize)
        return false;
    // On failure the old block stays in header_ and remains usable. On success it may have moved,
    // so pointers from earlier writes are stale.
    void *p = realloc(header_, new_capacity);
    if (!p)
        return false;
    header_ = static_cast<Header *>(p);
    capacity_ = new_capacity;
    return true;
}

char *Pickle::BeginWrite(size_t length)
{
    if (!header_)
        return nullptr;
    size_t offset = AlignInt(header_->payload_size, sizeof(uint32_t));
    if (length > kMaxPickleSize - header_size_ - offset)
        return nullptr;
    size_t needed = header_size_ + offset + length;
    // With capacity 64, header 16 and payload 40, 12 more bytes need 68 and double the block to
    // 128; 200 more need 256, beyond double, and get that.
    if (needed > capacity_ && !Resize(capacity_ * 2 > needed ? capacity_ * 2 : needed))
        return nullptr;
    // The payload already counts the new bytes here, so the caller has to fill all of them.
    header_->payload_size = static_cast<uint32_t>(offset + length);
    return reinterpret_cast<char *>(header_) + header_size_ + offset;
}

bool Pickle::WriteBytes(const void *data, size_t data_len)
{
    DCHECK(kCapacityReadOnly != capacity_) << "oops: pickle is readonly";
    if (capacity_ == kCapacityReadOnly)
        return false;
    // A length close to the maximum of size_t wraps to a small number when rounded up, hence the
    // comparison below.
    size_t aligned = AlignInt(data_len, sizeof(uint32_t));
    if (aligned < data_len)
        return false;
    char *dest = BeginWrite(aligned);
    if (!dest)
        return false;
    if (data_len)
        memcpy(dest, data, data_len);
    // Padding is part of the payload and goes on the wire, so it must not carry leftover heap
    // contents.
    memset(dest + data_len, 0, aligned - data_len);
    return true;
}

bool Pickle::WriteString(const std::string &value)
{
    if (value.size() > static_cast<size_t>(INT_MAX))
        return false;
    if (!WriteInt(static_cast<int>(value.size())))
        return false;
    return WriteBytes(value.data(), value.size());
}

char *Pickle::BeginWriteString(size_t length)
{
    DCHECK(kCapacityReadOnly != capacity_) << "oops: pickle is readonly";
    if (capacity_ == kCapacityReadOnly || length > static_cast<size_t>(INT_MAX))
        return nullptr;
    size_t aligned = AlignInt(length, sizeof(uint32_t));
    // The length and the bytes in one growth of the buffer.
    size_t offset = AlignInt(header_ ? header_->payload_size : 0, sizeof(uint32_t));
    // Reserving first means that a failed growth leaves the pickle without a stray length, and the
    // two writes below do not move the block.
    if (header_ && header_size_ + offset + sizeof(int) + aligned > capacity_ &&
        !Resize(header_size_ + offset + sizeof(int) + aligned))
        return nullptr;
    if (!WriteInt(static_cast<int>(length)))
        return nullptr;
    char *dest = BeginWrite(aligned);
    if (!dest)
        return nullptr;
    memset(dest + length, 0, aligned - length);
    return dest;
}

size_t Pickle::AnnouncedSize(size_t header_size, const char *start, const char *end)
{
    if (!start || end < start || static_cast<size_t>(end - start) < sizeof(Header))
        return 0;
    uint32_t payload_size;
    memcpy(&payload_size, start, sizeof(payload_size));
    return header_size + payload_size;
}

const char *Pickle::FindNext(size_t header_size, const char *start, const char *end)
{
    DCHECK_EQ(header_size, AlignInt(header_size, sizeof(uint32_t)));
    DCHECK_LE(header_size, static_cast<size_t>(kPayloadUnit));
    if (!start || end < start)
        return nullptr;
    size_t available = static_cast<size_t>(end - start);
    // Having header_size bytes available also keeps the subtraction below from wrapping.
    if (available < sizeof(Header) || available < header_size)
        return nullptr;
    uint32_t payload_size;
    memcpy(&payload_size, start, sizeof(payload_size));
    if (payload_size > available - header_size)
        return nullptr;
    return start + header_size + payload_size;
}
