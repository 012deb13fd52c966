#ifndef PROXY_BASE_METRICS_HISTOGRAM_SAMPLES_H_
#define PROXY_BASE_METRICS_HISTOGRAM_SAMPLES_H_

#include <cstddef>
#include <cstdint>
#include <memory>

#include "proxy/base/metrics/histogram_base.h"

class Pickle;
class PickleIterator;

namespace base
{

// Walks (minimum, maximum, count) triples.
class SampleCountIterator
{
public:
    virtual ~SampleCountIterator();

    virtual bool Done() const = 0;
    virtual void Next() = 0;
    // Any output may be null.
    virtual void Get(HistogramBase::Sample *min, HistogramBase::Sample *max,
                     HistogramBase::Count *count) const = 0;
    // Only iterators over bucketed storage know the index.
    virtual bool GetBucketIndex(size_t *index) const;
};

// The counts of a histogram, with a redundant count of added samples that is
// kept apart so that lost updates can be detected.
class HistogramSamples
{
public:
    HistogramSamples();
    virtual ~HistogramSamples();

    virtual void Accumulate(HistogramBase::Sample value, HistogramBase::Count count) = 0;
    virtual HistogramBase::Count GetCount(HistogramBase::Sample value) const = 0;
    virtual HistogramBase::Count TotalCount() const = 0;

    void Add(const HistogramSamples &other);
    // Reads the sum, the redundant count and triples until a read fails.
    bool AddFromPickle(PickleIterator *iter);
    void Subtract(const HistogramSamples &other);

    virtual std::unique_ptr<SampleCountIterator> Iterator() const = 0;
    bool Serialize(Pickle *pickle) const;

    int64_t sum() const { return sum_; }
    HistogramBase::Count redundant_count() const { return redundant_count_; }

protected:
    enum Operator { ADD, SUBTRACT };
    // True when the iterator was used up.
    virtual bool AddSubtractImpl(SampleCountIterator *iter, Operator op) = 0;

    void IncreaseSum(int64_t diff) { sum_ += diff; }
    void IncreaseRedundantCount(HistogramBase::Count diff) { redundant_count_ += diff; }

private:
    int64_t sum_;
    HistogramBase::Count redundant_count_;
};

// Triples read back from a pickle.
class SampleCountPickleIterator : public SampleCountIterator
{
public:
    explicit SampleCountPickleIterator(PickleIterator *iter);

    bool Done() const override;
    void Next() override;
    void Get(HistogramBase::Sample *min, HistogramBase::Sample *max,
             HistogramBase::Count *count) const override;

private:
    PickleIterator *const iter_;
    HistogramBase::Sample min_;
    HistogramBase::Sample max_;
    HistogramBase::Count count_;
    bool is_done_;
};

} // namespace base

#endif // PROXY_BASE_METRICS_HISTOGRAM_SAMPLES_H_
