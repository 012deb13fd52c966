/*
 * Checks how histograms split a value range into buckets, count samples, serialize them, detect
 * inconsistent totals and render text, HTML and value trees. Each histogram is fetched under a
 * name of its own, so counts from one test don't leak into another, and the tests never delete the
 * pointers they get. The tests record samples with Add, take a snapshot and compare its counters,
 * or render the histogram directly. The corruption test instead builds sample vectors by hand over
 * a histogram's bucket ranges.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proxy/base/metrics/bucket_ranges.h"
#include "proxy/base/metrics/histogram.h"
#include "proxy/base/metrics/linear_histogram.h"
#include "proxy/base/metrics/sample_vector.h"
#include "proxy/base/values.h"
#include "proxy/ipc/pickle.h"

using base::BucketRanges;
using base::Histogram;
using base::HistogramBase;
using base::LinearHistogram;

namespace
{

std::vector<int> RangesOf(const Histogram *histogram)
{
    std::vector<int> ranges;
    // The bound is inclusive because N buckets have N + 1 boundaries; the last one closes the
    // overflow bucket. Fifty buckets therefore give 51 values.
    for (size_t i = 0; i <= histogram->bucket_count(); ++i)
        ranges.push_back(histogram->ranges(i));
    return ranges;
}

TEST(Histogram, ExponentialAndLinearRanges)
{
    Histogram *exponential = static_cast<Histogram *>(
        Histogram::GetOrCreate("Test.Exponential", 1, 1000000, 50, HistogramBase::kTargetedHistogramFlag));
    std::vector<int> ranges = RangesOf(exponential);
    ASSERT_EQ(51u, ranges.size());
    // Boundaries grow by a roughly constant ratio (28, 37, 49 is about 1.32 each), but small ones
    // must still rise by at least 1, so the list starts 1, 2, 3, 4, 5.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 7, 9, 12, 16, 21, 28, 37, 49}),
              std::vector<int>(ranges.begin(), ranges.begin() + 14));
    EXPECT_EQ((std::vector<int>{576468, 759255, 1000000, 2147483647}),
              std::vector<int>(ranges.end() - 4, ranges.end()));
    EXPECT_TRUE(exponential->bucket_ranges()->HasValidChecksum());

    Histogram *linear = static_cast<Histogram *>(LinearHistogram::GetOrCreate(
        "Base.MessageLoopProblem", 1, 3, 4, HistogramBase::kTargetedHistogramFlag));
    // Four buckets: below 1, exactly 1, exactly 2, and 3 or more.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 2147483647}), RangesOf(linear));
    EXPECT_EQ(base::LINEAR_HISTOGRAM, linear->GetHistogramType());

    // Arguments out of range are clamped.
    Histogram *clamped =
        static_cast<Histogram *>(Histogram::GetOrCreate("Test.Clamped", -10, 2147483647, 100000, 0));
    EXPECT_EQ(1, clamped->declared_min());
    EXPECT_EQ(2147483646, clamped->declared_max());
    EXPECT_EQ(Histogram::kBucketCount_MAX, clamped->bucket_count());
}

TEST(Histogram, SamplesLandInTheirBuckets)
{
    Histogram *linear = static_cast<Histogram *>(LinearHistogram::GetOrCreate("Test.Buckets", 1, 3, 4, 1));
    const struct {
        int sample;
        size_t bucket;
    } cases[] = {{-5, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {1000, 3}, {2147483647, 3}};
    for (const auto &c : cases)
        linear->Add(c.sample);
    std::unique_ptr<base::HistogramSamples> snapshot = linear->SnapshotSamples();
    const base::SampleVector *vector = static_cast<const base::SampleVector *>(snapshot.get());
    EXPECT_EQ(2, vector->GetCountAtIndex(0));
    EXPECT_EQ(1, vector->GetCountAtIndex(1));
    EXPECT_EQ(1, vector->GetCountAtIndex(2));
    EXPECT_EQ(3, vector->GetCountAtIndex(3));
    EXPECT_EQ(7, snapshot->TotalCount());
    EXPECT_EQ(7, snapshot->redundant_count());
    // The sum uses clamped samples: -5 adds 0 and 2147483647 adds 2147483646. The LL suffix makes
    // the final addition 64-bit, as the total doesn't fit an int.
    EXPECT_EQ(0 + 0 + 1 + 2 + 3 + 1000 + 2147483646LL, snapshot->sum());
    EXPECT_EQ(Histogram::NO_INCONSISTENCIES, linear->FindCorruption(*snapshot));
}

TEST(Histogram, SamplesRoundTripThroughAPickle)
{
    Histogram *histogram = static_cast<Histogram *>(Histogram::GetOrCreate("Test.Pickled", 1, 100, 10, 0));
    for (int sample : {1, 5, 5, 50, 99})
        histogram->Add(sample);
    std::unique_ptr<base::HistogramSamples> snapshot = histogram->SnapshotSamples();
    Pickle pickle;
    ASSERT_TRUE(snapshot->Serialize(&pickle));

    // The copy must use the same bucket ranges as the source, or the pickled buckets would have no
    // match in it.
    base::SampleVector copy(histogram->bucket_ranges());
    PickleIterator it(pickle);
    EXPECT_TRUE(copy.AddFromPickle(&it));
    EXPECT_EQ(snapshot->sum(), copy.sum());
    EXPECT_EQ(5, copy.TotalCount());
    // GetCount takes a sample value, not a bucket index; the two samples of 5 share a bucket.
    EXPECT_EQ(2, copy.GetCount(5));

    copy.Subtract(*snapshot);
    EXPECT_EQ(0, copy.TotalCount());
    EXPECT_EQ(0, copy.sum());
}

TEST(Histogram, FindsCorruption)
{
    Histogram *histogram = static_cast<Histogram *>(Histogram::GetOrCreate("Test.Corrupt", 1, 100, 10, 0));
    base::SampleVector samples(histogram->bucket_ranges());
    const struct {
        int bucket_adds;
        int redundant_adds;
        int expected;
    } cases[] = {
        {3, 3, Histogram::NO_INCONSISTENCIES},
        {3, 8, Histogram::NO_INCONSISTENCIES}, // within the tolerance of 5
        {3, 9, Histogram::COUNT_HIGH_ERROR},
        {10, 3, Histogram::COUNT_LOW_ERROR},
    };
    // The verdict depends on the redundant count minus the bucket total: 8 - 3 = 5 passes, 9 - 3 =
    // 6 is too high, and 3 - 10 = -7 is too low.
    for (const auto &c : cases) {
        base::SampleVector vector(histogram->bucket_ranges());
        for (int i = 0; i < c.bucket_adds; ++i)
            vector.Accumulate(10, 1);
        // Accumulate counts both; take the redundant count back to the wanted value.
        base::SampleVector correction(histogram->bucket_ranges());
        Pickle pickle;
        // The pickle holds a sum of 0, then a redundant count, and no bucket entries, so adding it
        // shifts only the redundant count. For 3 and 8 it adds 5 to the 3 already there. The write
        // order must match what AddFromPickle reads.
        ASSERT_TRUE(pickle.WriteInt64(0));
        ASSERT_TRUE(pickle.WriteInt(c.redundant_adds - c.bucket_adds));
        PickleIterator it(pickle);
        EXPECT_TRUE(vector.AddFromPickle(&it));
        EXPECT_EQ(c.expected, histogram->FindCorruption(vector)) << c.bucket_adds << "/" << c.redundant_adds;
    }
}

TEST(Histogram, RendersText)
{
    Histogram *empty = static_cast<Histogram *>(Histogram::GetOrCreate("Test.Empty", 1, 100, 10, 1));
    std::string text;
    empty->WriteAscii(&text);
    EXPECT_EQ("Histogram: Test.Empty recorded 0 samples (flags = 0x1)\n", text);

    // The entry with a null description ends the list.
    const LinearHistogram::DescriptionPair descriptions[] = {{1, "work"}, {2, "timer"}, {0, nullptr}};
    Histogram *linear = static_cast<Histogram *>(
        LinearHistogram::GetOrCreate("Test.Text", 1, 3, 4, 0x8000, descriptions));
    linear->Add(1);
    linear->Add(1);
    linear->Add(3);
    text.clear();
    linear->WriteAscii(&text);
    // The average is (1 + 1 + 3) / 3, rounded to 1.7.
    std::string expected = "Histogram: Test.Text recorded 3 samples, average = 1.7\n";
    expected += "0     O" + std::string(72, ' ') + " (0 = 0.0%)\n";
    // Braces hold the share of samples in lower buckets: 0% here, 2 of 3 for the next row. The
    // empty "timer" bucket gets no row, while the empty bucket 0 does.
    expected += "work  " + std::string(72, '-') + "O (2 = 66.7%) {0.0%}\n";
    // The overflow bucket is as wide as the rest of the range, so its bar is empty.
    expected += "0x3   O" + std::string(72, ' ') + " (1 = 33.3%) {66.7%}\n";
    EXPECT_EQ(expected, text);

    std::string html;
    linear->WriteHTMLGraph(&html);
    EXPECT_EQ(0u, html.find("<PRE>Histogram: Test.Text recorded 3 samples"));
    EXPECT_NE(std::string::npos, html.find("<br>"));
    // The closing tag is 6 characters long, so this position means the output ends with it.
    EXPECT_EQ(html.size() - 6, html.rfind("</PRE>"));

    base::DictionaryValue params;
    linear->GetParameters(&params);
    std::string type;
    const base::Value *value = nullptr;
    ASSERT_TRUE(params.Get("type", &value));
    EXPECT_TRUE(value->GetAsString(&type));
    EXPECT_EQ("LINEAR_HISTOGRAM", type);

    base::ListValue buckets;
    HistogramBase::Count count = 0;
    linear->GetCountAndBucketData(&count, &buckets);
    EXPECT_EQ(3, count);
    // Only buckets with samples are listed, here those starting at 1 and 3, so index 1 is the
    // overflow bucket.
    ASSERT_EQ(2u, buckets.GetSize());
    const base::Value *last = nullptr;
    ASSERT_TRUE(buckets.Get(1, &last));
    const base::DictionaryValue *last_bucket = nullptr;
    ASSERT_TRUE(last->GetAsDictionary(&last_bucket));
    const base::Value *high = nullptr;
    EXPECT_FALSE(last_bucket->Get("high", &high)) << "the last bucket has no upper bound";
}

} // namespace
