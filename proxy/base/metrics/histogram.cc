/*
 * Counts integer samples in exponentially growing buckets and renders them as text, HTML or
 * values. Creation clamps the arguments, computes the boundaries, seals them with a checksum and
 * verifies both before the histogram is handed out. Add then clamps each sample into the covered
 * range and passes it to the sample vector, which shares those boundaries. The reporting methods
 * work on a snapshot, so the totals, bars and percentages of one report come from the same copy.
 * FindCorruption repeats the creation checks on demand, but returns flags instead of aborting.
 */
#include "proxy/base/metrics/histogram.h"

#include <cmath>
#include <cstdlib>

#include "proxy/base/logging.h"
#include "proxy/base/metrics/bucket_ranges.h"
#include "proxy/base/metrics/sample_vector.h"
#include "proxy/base/string_printf.h"
#include "proxy/base/values.h"

namespace base
{

namespace
{

// Exponential buckets wider than this are drawn as if they were this wide.
const double kTransitionWidth = 5;
const int kLineLength = 72;

} // namespace

const size_t Histogram::kBucketCount_MAX = 16383u;

// Builds a new histogram on every call; nothing here looks one up by name. A caller that wants a
// single shared instance has to keep the pointer, as FindCorruption does with its statics.
HistogramBase *Histogram::GetOrCreate(const std::string &name, Sample minimum, Sample maximum,
                                      size_t bucket_count, int32_t flags)
{
    bool valid_arguments = InspectConstructionArguments(name, &minimum, &maximum, &bucket_count);
    DCHECK(valid_arguments);

    BucketRanges *ranges = new BucketRanges(bucket_count + 1);
    InitializeBucketRanges(minimum, maximum, ranges);
    Histogram *histogram = new Histogram(name, minimum, maximum, bucket_count, ranges);
    CheckHistogramIntegrity(*histogram, true);
    histogram->SetFlags(flags);

    DCHECK_EQ(HISTOGRAM, histogram->GetHistogramType());
    // The arguments were clamped in place above, so this compares the adjusted values, not
    // necessarily those the caller passed.
    CHECK(histogram->HasConstructionArguments(minimum, maximum, bucket_count));
    return histogram;
}

// Spaces the boundaries evenly on a logarithmic scale. Index 0 keeps the 0 it was constructed
// with, index 1 gets minimum, and the last index gets kSampleType_MAX. With minimum 1, maximum 64
// and 8 buckets the result is 0, 1, 2, 4, 8, 16, 32, 64, kSampleType_MAX.
void Histogram::InitializeBucketRanges(Sample minimum, Sample maximum, BucketRanges *ranges)
{
    double log_max = log(static_cast<double>(maximum));
    size_t bucket_count = ranges->size() - 1;
    size_t bucket_index = 1;
    Sample current = minimum;
    ranges->set_range(bucket_index, current);
    while (bucket_count > ++bucket_index) {
        double log_current = log(static_cast<double>(current));
        // The ratio is recomputed from the boundary actually stored, so rounding and forced steps
        // are spread over the remaining buckets. The loop condition keeps the divisor at 1 or
        // more.
        double log_ratio = (log_max - log_current) / static_cast<double>(bucket_count - bucket_index);
        Sample next = static_cast<Sample>(floor(exp(log_current + log_ratio) + 0.5));
        // Small values can round back to the same integer; stepping by 1 keeps the boundaries
        // strictly increasing. From 1 to 100 in 50 buckets, the first step computes about 1.1,
        // rounds to 1 and is raised to 2.
        current = next > current ? next : current + 1;
        ranges->set_range(bucket_index, current);
    }
    ranges->set_range(bucket_count, kSampleType_MAX);
    // Must follow the last set_range, or the integrity check that runs at creation would fail.
    ranges->ResetChecksum();
}

bool Histogram::InspectConstructionArguments(const std::string &, Sample *minimum, Sample *maximum,
                                             size_t *bucket_count)
{
    if (*minimum < 1)
        *minimum = 1;
    if (*maximum >= kSampleType_MAX)
        *maximum = kSampleType_MAX - 1;
    if (*bucket_count > kBucketCount_MAX)
        *bucket_count = kBucketCount_MAX;
    // Fewer than 3 buckets is outside the contract; keep the arithmetic defined.
    if (*bucket_count < 3)
        *bucket_count = 3;
    if (*maximum <= *minimum)
        return false;
    // Each bucket needs at least one integer of its own, plus the underflow and overflow buckets.
    // A range of 1 to 10 allows at most 10 - 1 + 2 = 11 buckets. The 64-bit arithmetic keeps the +
    // 2 from overflowing.
    return static_cast<int64_t>(*maximum) - *minimum + 2 >= static_cast<int64_t>(*bucket_count);
}

void Histogram::CheckHistogramIntegrity(const Histogram &histogram, bool newly_created)
{
    // Starting at -1 lets the first boundary be 0 while still rejecting a negative one.
    Sample previous_range = -1;
    for (size_t index = 0; index < histogram.bucket_count(); ++index) {
        Sample new_range = histogram.ranges(index);
        CHECK_LT(previous_range, new_range)
            << " in " << histogram.histogram_name() << (newly_created ? " (new)" : "");
        previous_range = new_range;
    }
    CHECK(histogram.bucket_ranges()->HasValidChecksum()) << " in " << histogram.histogram_name();
}

Histogram::Histogram(const std::string &name, Sample minimum, Sample maximum, size_t bucket_count,
                     const BucketRanges *ranges)
    : HistogramBase(name), bucket_ranges_(ranges), declared_min_(minimum), declared_max_(maximum),
      bucket_count_(bucket_count), samples_(new SampleVector(ranges))
{
}

Histogram::~Histogram() {}

int Histogram::FindCorruption(const HistogramSamples &samples) const
{
    int inconsistencies = NO_INCONSISTENCIES;
    Sample previous_range = -1;
    for (size_t index = 0; index < bucket_count(); ++index) {
        Sample new_range = ranges(index);
        if (previous_range >= new_range)
            inconsistencies |= BUCKET_ORDER_ERROR;
        previous_range = new_range;
    }
    if (!bucket_ranges()->HasValidChecksum())
        inconsistencies |= RANGE_CHECKSUM_ERROR;

    // Compares two totals kept by the samples. Any difference is recorded in one of two helper
    // histograms, but only one larger than 5 sets an error flag: a delta of 3 is logged and still
    // returns no count error.
    int64_t delta64 = static_cast<int64_t>(samples.redundant_count()) - samples.TotalCount();
    if (delta64 != 0) {
        int delta = static_cast<int>(delta64);
        if (delta != delta64)
            delta = INT32_MAX;
        static HistogramBase *high = nullptr;
        static HistogramBase *low = nullptr;
        if (delta > 0) {
            if (!high)
                high = Histogram::GetOrCreate("Histogram.InconsistentCountHigh", 1, 1000000, 50,
                                              kTargetedHistogramFlag);
            high->Add(delta);
            if (delta > 5)
                inconsistencies |= COUNT_HIGH_ERROR;
        } else {
            DCHECK_GT(0, delta);
            if (!low)
                low = Histogram::GetOrCreate("Histogram.InconsistentCountLow", 1, 1000000, 50,
                                             kTargetedHistogramFlag);
            low->Add(delta == INT32_MIN ? INT32_MAX : -delta);
            if (-delta > 5)
                inconsistencies |= COUNT_LOW_ERROR;
        }
    }
    return inconsistencies;
}

HistogramBase::Sample Histogram::ranges(size_t i) const
{
    return bucket_ranges_->range(i);
}

size_t Histogram::bucket_count() const
{
    return bucket_count_;
}

HistogramType Histogram::GetHistogramType() const
{
    return HISTOGRAM;
}

bool Histogram::HasConstructionArguments(Sample minimum, Sample maximum, size_t bucket_count) const
{
    return bucket_count == bucket_count_ && minimum == declared_min_ && maximum == declared_max_;
}

void Histogram::Add(Sample value)
{
    DCHECK_EQ(0, ranges(0));
    DCHECK_EQ(kSampleType_MAX, ranges(bucket_count_));
    // The top boundary is exclusive, so kSampleType_MAX itself would belong to no bucket. Lowered
    // by one it lands in the last bucket, while negative values go to the first.
    if (value == kSampleType_MAX)
        value = kSampleType_MAX - 1;
    if (value < 0)
        value = 0;
    samples_->Accumulate(value, 1);
}

std::unique_ptr<SampleVector> Histogram::SnapshotSampleVector() const
{
    std::unique_ptr<SampleVector> samples(new SampleVector(bucket_ranges()));
    // Merges the live counts into an empty vector, so samples added to the histogram later do not
    // change the snapshot.
    samples->Add(*samples_);
    return samples;
}

std::unique_ptr<HistogramSamples> Histogram::SnapshotSamples() const
{
    return SnapshotSampleVector();
}

void Histogram::WriteHTMLGraph(std::string *output) const
{
    output->append("<PRE>");
    WriteAsciiImpl("<br>", output);
    output->append("</PRE>");
}

void Histogram::WriteAscii(std::string *output) const
{
    WriteAsciiImpl("\n", output);
}

void Histogram::GetParameters(DictionaryValue *params) const
{
    params->SetString("type", HistogramTypeToString(GetHistogramType()));
    params->SetInteger("min", declared_min());
    params->SetInteger("max", declared_max());
    params->SetInteger("bucket_count", static_cast<int>(bucket_count()));
}

void Histogram::GetCountAndBucketData(Count *count, ListValue *buckets) const
{
    std::unique_ptr<SampleVector> snapshot = SnapshotSampleVector();
    *count = snapshot->TotalCount();
    // Counts only the buckets written, so the list has no gaps where empty buckets are skipped.
    size_t index = 0;
    for (size_t i = 0; i < bucket_count(); ++i) {
        Count bucket_count_value = snapshot->GetCountAtIndex(i);
        if (bucket_count_value <= 0)
            continue;
        DictionaryValue *bucket_value = new DictionaryValue();
        bucket_value->SetInteger("low", ranges(i));
        // The last bucket is open-ended and gets no "high" entry.
        if (i != bucket_count() - 1)
            bucket_value->SetInteger("high", ranges(i + 1));
        bucket_value->SetInteger("count", bucket_count_value);
        buckets->Set(index, bucket_value);
        ++index;
    }
}

bool Histogram::PrintEmptyBucket(size_t) const
{
    return true;
}

// Gives the height of a bar as samples per unit of width, so a wide bucket does not look tall
// merely for being wide. The width is capped at 5: 10 samples give 5 in a bucket 2 wide, and 2 in
// a bucket 100 wide.
double Histogram::GetBucketSize(Count current, size_t i) const
{
    DCHECK_GT(ranges(i + 1), ranges(i));
    double denominator = static_cast<double>(ranges(i + 1)) - ranges(i);
    if (denominator > kTransitionWidth)
        denominator = kTransitionWidth;
    return current / denominator;
}

const std::string Histogram::GetAsciiBucketRange(size_t i) const
{
    std::string result;
    if (flags() & kHexRangePrintingFlag)
        AppendPrintf(&result, "%#x", static_cast<unsigned>(ranges(i)));
    else
        AppendPrintf(&result, "%d", ranges(i));
    return result;
}

void Histogram::WriteAsciiImpl(const std::string &newline, std::string *output) const
{
    std::unique_ptr<SampleVector> snapshot = SnapshotSampleVector();
    Count sample_count = snapshot->TotalCount();

    AppendPrintf(output, "Histogram: %s recorded %d samples", histogram_name().c_str(), sample_count);
    if (sample_count == 0) {
        DCHECK_EQ(snapshot->sum(), 0);
    } else {
        double average = static_cast<float>(snapshot->sum()) / sample_count;
        AppendPrintf(output, ", average = %.1f", average);
    }
    // The hexadecimal flag affects only how the boundaries are printed, so it is left out of the
    // header.
    if (flags() & ~kHexRangePrintingFlag)
        AppendPrintf(output, " (flags = 0x%x)", flags() & ~kHexRangePrintingFlag);
    output->append(newline);
    // The percentages below divide by sample_count, so an empty histogram ends after its header.
    if (sample_count == 0)
        return;

    double max_size = 0;
    for (size_t i = 0; i < bucket_count(); ++i) {
        double current_size = GetBucketSize(snapshot->GetCountAtIndex(i), i);
        if (current_size > max_size)
            max_size = current_size;
    }

    size_t print_width = 1;
    for (size_t i = 0; i < bucket_count(); ++i) {
        // Only buckets with samples set the column width. A longer label on an empty bucket simply
        // gets no padding.
        if (snapshot->GetCountAtIndex(i)) {
            size_t width = GetAsciiBucketRange(i).size() + 1;
            if (width > print_width)
                print_width = width;
        }
    }

    int64_t remaining = sample_count;
    int64_t past = 0;
    for (size_t i = 0; i < bucket_count(); ++i) {
        Count current = snapshot->GetCountAtIndex(i);
        if (!current && !PrintEmptyBucket(i))
            continue;
        remaining -= current;
        std::string range = GetAsciiBucketRange(i);
        output->append(range);
        for (size_t j = range.size(); j < print_width + 1; ++j)
            output->push_back(' ');
        // Two or more empty buckets in a row share one line, labelled with the first of them. The
        // inner loop stops on the last empty one, and the for loop's increment moves on to the
        // next bucket with samples. A lone empty bucket still gets a line of its own.
        if (0 == current && i < bucket_count() - 1 && 0 == snapshot->GetCountAtIndex(i + 1)) {
            while (i < bucket_count() - 1 && 0 == snapshot->GetCountAtIndex(i + 1))
                ++i;
            output->append("... ");
            output->append(newline);
            continue;
        }
        double current_size = GetBucketSize(current, i);
        // Scales against the tallest bar and rounds to the nearest dash. A bucket at half the
        // maximum gets 36 dashes, the O and 36 spaces, so the counts that follow line up.
        int x_count = static_cast<int>(kLineLength * (current_size / max_size) + 0.5);
        int x_remainder = kLineLength - x_count;
        output->append(static_cast<size_t>(x_count), '-');
        output->append("O");
        if (x_remainder > 0)
            output->append(static_cast<size_t>(x_remainder), ' ');
        AppendPrintf(output, " (%d = %3.1f%%)", current, 100.0 * current / sample_count);
        // The braces show the share of samples in lower buckets, which is why past grows only
        // after the line is written. The first bucket has nothing below it.
        if (i > 0)
            AppendPrintf(output, " {%3.1f%%}", 100.0 * past / sample_count);
        output->append(newline);
        past += current;
    }
    DCHECK_EQ(sample_count, past);
    (void)remaining;
}

} // namespace base
