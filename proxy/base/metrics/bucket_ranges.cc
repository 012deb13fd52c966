/*
 * Stores bucket boundaries and detects later changes to them through a table-driven CRC. set_range
 * leaves the stored checksum alone, so ResetChecksum has to run once the boundaries are filled in;
 * until then HasValidChecksum normally fails, and Equals, which compares checksums too, can reject
 * identical boundaries.
 */
#include "proxy/base/metrics/bucket_ranges.h"

#include "proxy/base/logging.h"

namespace base
{

namespace
{

struct Crc32Table {
    uint32_t entries[256];
    constexpr Crc32Table() : entries()
    {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[i] = c;
        }
    }
};

constexpr Crc32Table kCrcTable;

uint32_t Crc32(uint32_t sum, int32_t range)
{
    uint32_t value = static_cast<uint32_t>(range);
    // Feeds the value low byte first by shifting, so the result does not depend on the machine's
    // byte order.
    for (int i = 0; i < 4; ++i) {
        sum = kCrcTable.entries[(sum ^ (value & 0xFF)) & 0xFF] ^ (sum >> 8);
        value >>= 8;
    }
    return sum;
}

} // namespace

BucketRanges::BucketRanges(size_t num_ranges) : ranges_(num_ranges, 0), checksum_(0) {}

BucketRanges::~BucketRanges() {}

void BucketRanges::set_range(size_t i, int32_t value)
{
    CHECK_GE(value, 0);
    ranges_[i] = value;
}

uint32_t BucketRanges::CalculateChecksum() const
{
    // Seeding with the size makes the boundary count part of the checksum.
    uint32_t checksum = static_cast<uint32_t>(ranges_.size());
    for (int32_t range : ranges_)
        checksum = Crc32(checksum, range);
    return checksum;
}

bool BucketRanges::HasValidChecksum() const
{
    return CalculateChecksum() == checksum_;
}

void BucketRanges::ResetChecksum()
{
    checksum_ = CalculateChecksum();
}

bool BucketRanges::Equals(const BucketRanges *other) const
{
    return checksum_ == other->checksum_ && ranges_ == other->ranges_;
}

} // namespace base
