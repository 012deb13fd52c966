/*
 * Defines the interface that the histogram kinds share: samples go in through Add and come out as
 * a snapshot, as text or as dictionary values. The base keeps just the name and the flags. Storage
 * and bucket layout belong to the derived classes, which also answer whether they match a given
 * minimum, maximum and bucket count.
 */
#ifndef PROXY_BASE_METRICS_HISTOGRAM_BASE_H_
#define PROXY_BASE_METRICS_HISTOGRAM_BASE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace base
{

class DictionaryValue;
class HistogramSamples;
class ListValue;

enum HistogramType {
    HISTOGRAM = 0,
    LINEAR_HISTOGRAM = 1,
    BOOLEAN_HISTOGRAM = 2,
    CUSTOM_HISTOGRAM = 3,
    SPARSE_HISTOGRAM = 4,
};

std::string HistogramTypeToString(HistogramType type);

// A named counter of samples. Flags are only ever added.
class HistogramBase
{
public:
    typedef int32_t Sample;
    typedef int32_t Count;

    static const Sample kSampleType_MAX;

    enum Flags {
        kNoFlags = 0,
        kTargetedHistogramFlag = 0x1,
        kHexRangePrintingFlag = 0x8000,
    };

    explicit HistogramBase(const std::string &name);
    // Virtual, so that deleting through a base pointer also runs the derived destructor.
    virtual ~HistogramBase();

    const std::string &histogram_name() const { return histogram_name_; }
    int32_t flags() const { return flags_; }
    void SetFlags(int32_t flags) { flags_ |= flags; }

    virtual HistogramType GetHistogramType() const = 0;
    virtual bool HasConstructionArguments(Sample minimum, Sample maximum, size_t bucket_count) const = 0;
    virtual void Add(Sample value) = 0;
    virtual std::unique_ptr<HistogramSamples> SnapshotSamples() const = 0;
    virtual void WriteHTMLGraph(std::string *output) const = 0;
    virtual void WriteAscii(std::string *output) const = 0;
    // "type", "min", "max", "bucket_count".
    virtual void GetParameters(DictionaryValue *params) const = 0;
    // The total count and a dictionary per non-empty bucket.
    virtual void GetCountAndBucketData(Count *count, ListValue *buckets) const = 0;

private:
    // Const for the object's whole life, which lets histogram_name() hand out a reference that
    // stays valid as long as the histogram does.
    const std::string histogram_name_;
    int32_t flags_;

    HistogramBase(const HistogramBase &) = delete;
    HistogramBase &operator=(const HistogramBase &) = delete;
};

} // namespace base

#endif // PROXY_BASE_METRICS_HISTOGRAM_BASE_H_
