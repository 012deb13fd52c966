/*
 * Keeps the counts of a histogram in a flat vector, one entry per bucket, beside a pointer to the
 * boundaries, which it does not own. A single sample finds its bucket by binary search, while
 * triples from another set are merged in one pass over both sequences. The iterator points at the
 * live vector instead of a copy, so it must not outlive the samples it walks.
 */
#include "proxy/base/metrics/sample_vector.h"

#include "proxy/base/logging.h"
#include "proxy/base/metrics/bucket_ranges.h"

namespace base
{

SampleVector::SampleVector(const BucketRanges *bucket_ranges)
    : counts_(bucket_ranges->size() > 0 ? bucket_ranges->size() - 1 : 0), bucket_ranges_(bucket_ranges)
{
    // The initializer above tests for an empty set first, because 0 - 1 would wrap to a huge
    // vector size before this check could run.
    CHECK_GE(bucket_ranges_->size(), 2u);
}

SampleVector::~SampleVector() {}

void SampleVector::Accumulate(HistogramBase::Sample value, HistogramBase::Count count)
{
    size_t bucket_index = GetBucketIndex(value);
    counts_[bucket_index] += count;
    // The product is formed in 32 bits, as the sum always was.
    IncreaseSum(static_cast<int32_t>(static_cast<uint32_t>(count) * static_cast<uint32_t>(value)));
    IncreaseRedundantCount(count);
}

HistogramBase::Count SampleVector::GetCount(HistogramBase::Sample value) const
{
    return counts_[GetBucketIndex(value)];
}

HistogramBase::Count SampleVector::TotalCount() const
{
    HistogramBase::Count count = 0;
    // Adds up the buckets instead of returning the redundant count, so that the two can be
    // compared.
    for (HistogramBase::Count c : counts_)
        count += c;
    return count;
}

HistogramBase::Count SampleVector::GetCountAtIndex(size_t bucket_index) const
{
    return counts_[bucket_index];
}

std::unique_ptr<SampleCountIterator> SampleVector::Iterator() const
{
    return std::unique_ptr<SampleCountIterator>(new SampleVectorIterator(&counts_, bucket_ranges_));
}

bool SampleVector::AddSubtractImpl(SampleCountIterator *iter, Operator op)
{
    HistogramBase::Sample min, max;
    HistogramBase::Count count;
    size_t index = 0;
    // Both sides must ascend. With boundaries 0, 1, 4, 7 and the triple (4, 7, 2), indexes 0 and 1
    // are passed because 4 is above their lower ends, then index 2 matches and gains 2.
    while (index < counts_.size() && !iter->Done()) {
        iter->Get(&min, &max, &count);
        if (min == bucket_ranges_->range(index) && max == bucket_ranges_->range(index + 1)) {
            counts_[index] += (op == ADD) ? count : -count;
            iter->Next();
        } else if (min > bucket_ranges_->range(index)) {
            index++;
        } else {
            // The triple starts below this bucket, or starts with it but ends elsewhere, so no
            // bucket fits. Counts merged before this point stay.
            return false;
        }
    }
    return iter->Done();
}

size_t SampleVector::GetBucketIndex(HistogramBase::Sample value) const
{
    size_t bucket_count = bucket_ranges_->size() - 1;
    CHECK_GE(bucket_count, 1u);
    CHECK_GE(value, bucket_ranges_->range(0));
    CHECK_LT(value, bucket_ranges_->range(bucket_count));

    size_t under = 0;
    size_t over = bucket_count;
    size_t mid;
    // Keeps range(under) <= value < range(over) until the two are neighbours. With boundaries 0,
    // 1, 4, 7, 10 and value 5, mid is 2, then 3, then 2 again, which ends the search at bucket 2.
    do {
        mid = under + (over - under) / 2;
        if (mid == under)
            break;
        if (bucket_ranges_->range(mid) <= value)
            under = mid;
        else
            over = mid;
    } while (true);

    CHECK_GT(bucket_ranges_->range(mid + 1), value);
    return mid;
}

SampleVectorIterator::SampleVectorIterator(const std::vector<HistogramBase::Count> *counts,
                                           const BucketRanges *bucket_ranges)
    : counts_(counts), bucket_ranges_(bucket_ranges), index_(0)
{
    // The first bucket may be empty, and Get must not start on a zero count.
    SkipEmptyBuckets();
}

bool SampleVectorIterator::Done() const
{
    return index_ >= counts_->size();
}

void SampleVectorIterator::Next()
{
    DCHECK(!Done());
    index_++;
    SkipEmptyBuckets();
}

void SampleVectorIterator::Get(HistogramBase::Sample *min, HistogramBase::Sample *max,
                               HistogramBase::Count *count) const
{
    DCHECK(!Done());
    if (min)
        *min = bucket_ranges_->range(index_);
    if (max)
        *max = bucket_ranges_->range(index_ + 1);
    if (count)
        *count = (*counts_)[index_];
}

bool SampleVectorIterator::GetBucketIndex(size_t *index) const
{
    DCHECK(!Done());
    if (index)
        *index = index_;
    return true;
}

void SampleVectorIterator::SkipEmptyBuckets()
{
    while (index_ < counts_->size() && (*counts_)[index_] == 0)
        index_++;
}

} // namespace base
