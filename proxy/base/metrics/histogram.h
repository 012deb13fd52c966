#ifndef PROXY_BASE_METRICS_HISTOGRAM_H_
#define PROXY_BASE_METRICS_HISTOGRAM_H_

#include <memory>
#include <string>

#include "proxy/base/metrics/histogram_base.h"

namespace base
{

class BucketRanges;
class SampleVector;

// A histogram with exponentially widening buckets. Histograms and their
// ranges are never freed; callers keep the result in a static pointer.
class Histogram : public HistogramBase
{
public:
    // Bucket counts above this are cut to it.
    static const size_t kBucketCount_MAX;

    enum Inconsistency {
        NO_INCONSISTENCIES = 0x0,
        RANGE_CHECKSUM_ERROR = 0x1,
        BUCKET_ORDER_ERROR = 0x2,
        COUNT_HIGH_ERROR = 0x4,
        COUNT_LOW_ERROR = 0x8,
    };

    // Never null. Nothing registers histograms by name, so each call makes a
    // new one.
    static HistogramBase *GetOrCreate(const std::string &name, Sample minimum, Sample maximum,
                                      size_t bucket_count, int32_t flags);

    // Fills ranges 0, minimum, ... so that the last finite boundary is the
    // maximum when the buckets are wide enough; every bucket is at least 1 wide.
    static void InitializeBucketRanges(Sample minimum, Sample maximum, BucketRanges *ranges);

    ~Histogram() override;

    // Bits of Inconsistency.
    virtual int FindCorruption(const HistogramSamples &samples) const;

    virtual Sample ranges(size_t i) const;
    virtual size_t bucket_count() const;
    const BucketRanges *bucket_ranges() const { return bucket_ranges_; }
    Sample declared_min() const { return declared_min_; }
    Sample declared_max() const { return declared_max_; }

    HistogramType GetHistogramType() const override;
    bool HasConstructionArguments(Sample minimum, Sample maximum, size_t bucket_count) const override;
    void Add(Sample value) override;
    std::unique_ptr<HistogramSamples> SnapshotSamples() const override;
    void WriteHTMLGraph(std::string *output) const override;
    void WriteAscii(std::string *output) const override;
    void GetParameters(DictionaryValue *params) const override;
    void GetCountAndBucketData(Count *count, ListValue *buckets) const override;

protected:
    Histogram(const std::string &name, Sample minimum, Sample maximum, size_t bucket_count,
              const BucketRanges *ranges);

    // Clamps the arguments in place; false when they still make no histogram.
    static bool InspectConstructionArguments(const std::string &name, Sample *minimum, Sample *maximum,
                                             size_t *bucket_count);
    // Fatal when the ranges are not strictly ascending or the checksum is wrong.
    static void CheckHistogramIntegrity(const Histogram &histogram, bool newly_created);

    virtual bool PrintEmptyBucket(size_t index) const;
    // Count per unit of bucket width.
    virtual double GetBucketSize(Count current, size_t i) const;
    virtual const std::string GetAsciiBucketRange(size_t it) const;

private:
    std::unique_ptr<SampleVector> SnapshotSampleVector() const;
    void WriteAsciiImpl(const std::string &newline, std::string *output) const;

    const BucketRanges *bucket_ranges_;
    Sample declared_min_;
    Sample declared_max_;
    size_t bucket_count_;
    std::unique_ptr<SampleVector> samples_;
};

} // namespace base

#endif // PROXY_BASE_METRICS_HISTOGRAM_H_
