#ifndef PROXY_BASE_METRICS_BUCKET_RANGES_H_
#define PROXY_BASE_METRICS_BUCKET_RANGES_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace base
{

// The boundaries of a histogram's buckets, with a checksum that the
// integrity check recomputes.
class BucketRanges
{
public:
    typedef std::vector<int32_t> Ranges;

    explicit BucketRanges(size_t num_ranges);
    ~BucketRanges();

    size_t size() const { return ranges_.size(); }
    int32_t range(size_t i) const { return ranges_[i]; }
    // A negative value is fatal.
    void set_range(size_t i, int32_t value);
    uint32_t checksum() const { return checksum_; }
    void set_checksum(uint32_t checksum) { checksum_ = checksum; }

    // CRC-32 steps over the ranges, seeded with their number.
    uint32_t CalculateChecksum() const;
    bool HasValidChecksum() const;
    void ResetChecksum();
    bool Equals(const BucketRanges *other) const;

private:
    Ranges ranges_;
    uint32_t checksum_;

    BucketRanges(const BucketRanges &) = delete;
    BucketRanges &operator=(const BucketRanges &) = delete;
};

} // namespace base

#endif // PROXY_BASE_METRICS_BUCKET_RANGES_H_
