/*
 * Builds histograms whose buckets between the minimum and the maximum are equally wide, apart from
 * rounding. GetOrCreate adjusts the arguments, fills a new set of ranges, constructs the histogram
 * on it and checks the result before returning it. The overrides then decide which empty buckets
 * are printed, how counts are scaled and how buckets are labelled, with descriptions looked up by
 * a bucket's lower boundary.
 */
#include "proxy/base/metrics/linear_histogram.h"

#include "proxy/base/logging.h"
#include "proxy/base/metrics/bucket_ranges.h"

namespace base
{

HistogramBase *LinearHistogram::GetOrCreate(const std::string &name, Sample minimum, Sample maximum,
                                            size_t bucket_count, int32_t flags)
{
    return GetOrCreate(name, minimum, maximum, bucket_count, flags, nullptr);
}

HistogramBase *LinearHistogram::GetOrCreate(const std::string &name, Sample minimum, Sample maximum,
                                            size_t bucket_count, int32_t flags,
                                            const DescriptionPair *descriptions)
{
    // Changes the local copies in place, so the ranges, the constructor and the last check all
    // work with the adjusted values.
    bool valid_arguments = InspectConstructionArguments(name, &minimum, &maximum, &bucket_count);
    DCHECK(valid_arguments);

    // One range more than buckets, because bucket i runs from range i up to, but not including,
    // range i + 1.
    BucketRanges *ranges = new BucketRanges(bucket_count + 1);
    InitializeBucketRanges(minimum, maximum, ranges);
    LinearHistogram *histogram = new LinearHistogram(name, minimum, maximum, bucket_count, ranges);
    CheckHistogramIntegrity(*histogram, true);
    if (descriptions) {
        // The text is copied into the map, and a sample listed twice keeps the later text.
        for (int i = 0; descriptions[i].description; ++i)
            histogram->bucket_description_[descriptions[i].sample] = descriptions[i].description;
    }
    histogram->SetFlags(flags);

    DCHECK_EQ(LINEAR_HISTOGRAM, histogram->GetHistogramType());
    CHECK(histogram->HasConstructionArguments(minimum, maximum, bucket_count));
    return histogram;
}

void LinearHistogram::InitializeBucketRanges(Sample minimum, Sample maximum, BucketRanges *ranges)
{
    double min = minimum;
    double max = maximum;
    size_t bucket_count = ranges->size() - 1;
    // Needs at least 3 buckets, or the divisor is not positive. With minimum 1, maximum 10 and 5
    // buckets the divisor is 3, and ranges 1 to 4 become 1, 4, 7 and 10. Range 0 is not written
    // here.
    for (size_t i = 1; i < bucket_count; ++i) {
        double linear_range = (min * static_cast<double>(bucket_count - 1 - i) +
                               max * static_cast<double>(i - 1)) /
                              static_cast<double>(bucket_count - 2);
        // Adding 0.5 before the truncating cast rounds to the nearest integer for non-negative
        // values: 2.5 becomes 3.
        ranges->set_range(i, static_cast<Sample>(linear_range + 0.5));
    }
    // The last bucket takes whatever lies from the maximum upwards; its upper end is exclusive.
    ranges->set_range(bucket_count, kSampleType_MAX);
    ranges->ResetChecksum();
}

LinearHistogram::LinearHistogram(const std::string &name, Sample minimum, Sample maximum, size_t bucket_count,
                                 const BucketRanges *ranges)
    : Histogram(name, minimum, maximum, bucket_count, ranges)
{
}

LinearHistogram::~LinearHistogram() {}

HistogramType LinearHistogram::GetHistogramType() const
{
    return LINEAR_HISTOGRAM;
}

bool LinearHistogram::PrintEmptyBucket(size_t index) const
{
    return bucket_description_.find(ranges(index)) == bucket_description_.end();
}

double LinearHistogram::GetBucketSize(Count current, size_t i) const
{
    DCHECK_GT(ranges(i + 1), ranges(i));
    // No cap on the width: the buckets are all alike.
    double denominator = static_cast<double>(ranges(i + 1)) - ranges(i);
    return current / denominator;
}

const std::string LinearHistogram::GetAsciiBucketRange(size_t i) const
{
    int range = ranges(i);
    auto it = bucket_description_.find(range);
    if (it == bucket_description_.end())
        return Histogram::GetAsciiBucketRange(i);
    return it->second;
}

} // namespace base
