#ifndef PROXY_BASE_METRICS_LINEAR_HISTOGRAM_H_
#define PROXY_BASE_METRICS_LINEAR_HISTOGRAM_H_

#include <map>
#include <string>

#include "proxy/base/metrics/histogram.h"

namespace base
{

// Equally wide buckets between the minimum and the maximum, optionally with
// a text for a bucket's lower boundary.
class LinearHistogram : public Histogram
{
public:
    struct DescriptionPair {
        Sample sample;
        const char *description; // null ends a table
    };

    static HistogramBase *GetOrCreate(const std::string &name, Sample minimum, Sample maximum,
                                      size_t bucket_count, int32_t flags);
    static HistogramBase *GetOrCreate(const std::string &name, Sample minimum, Sample maximum,
                                      size_t bucket_count, int32_t flags,
                                      const DescriptionPair *descriptions);

    static void InitializeBucketRanges(Sample minimum, Sample maximum, BucketRanges *ranges);

    ~LinearHistogram() override;

    HistogramType GetHistogramType() const override;

protected:
    LinearHistogram(const std::string &name, Sample minimum, Sample maximum, size_t bucket_count,
                    const BucketRanges *ranges);

    // Only buckets without a description.
    bool PrintEmptyBucket(size_t index) const override;
    double GetBucketSize(Count current, size_t i) const override;
    const std::string GetAsciiBucketRange(size_t i) const override;

private:
    std::map<Sample, std::string> bucket_description_;
};

} // namespace base

#endif // PROXY_BASE_METRICS_LINEAR_HISTOGRAM_H_
