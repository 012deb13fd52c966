#ifndef PROXY_BASE_METRICS_SAMPLE_VECTOR_H_
#define PROXY_BASE_METRICS_SAMPLE_VECTOR_H_

#include <vector>

#include "proxy/base/metrics/histogram_samples.h"

namespace base
{

class BucketRanges;

// One count per bucket. No lock: a racing Add may lose an increment, which
// the redundant count reveals.
class SampleVector : public HistogramSamples
{
public:
    // Fewer than two ranges is fatal.
    explicit SampleVector(const BucketRanges *bucket_ranges);
    ~SampleVector() override;

    void Accumulate(HistogramBase::Sample value, HistogramBase::Count count) override;
    HistogramBase::Count GetCount(HistogramBase::Sample value) const override;
    HistogramBase::Count TotalCount() const override;
    HistogramBase::Count GetCountAtIndex(size_t bucket_index) const;
    std::unique_ptr<SampleCountIterator> Iterator() const override;

    const BucketRanges *bucket_ranges() const { return bucket_ranges_; }

protected:
    bool AddSubtractImpl(SampleCountIterator *iter, Operator op) override;
    // Binary search; a value outside the ranges is fatal.
    virtual size_t GetBucketIndex(HistogramBase::Sample value) const;

private:
    std::vector<HistogramBase::Count> counts_;
    const BucketRanges *const bucket_ranges_;
};

// Walks the non-empty buckets of a sample vector.
class SampleVectorIterator : public SampleCountIterator
{
public:
    SampleVectorIterator(const std::vector<HistogramBase::Count> *counts, const BucketRanges *bucket_ranges);

    bool Done() const override;
    void Next() override;
    void Get(HistogramBase::Sample *min, HistogramBase::Sample *max,
             HistogramBase::Count *count) const override;
    bool GetBucketIndex(size_t *index) const override;

private:
    void SkipEmptyBuckets();

    const std::vector<HistogramBase::Count> *counts_;
    const BucketRanges *bucket_ranges_;
    size_t index_;
};

} // namespace base

#endif // PROXY_BASE_METRICS_SAMPLE_VECTOR_H_
