/*
 * Combines and serializes sample sets through iterators, so it needs no knowledge of how a derived
 * class stores its counts. Add and Subtract adjust the two totals here and leave the matching of
 * triples to AddSubtractImpl. Serialize writes the sum, the redundant count and then the triples
 * without a length or end mark, and AddFromPickle relies on that same order.
 */
#include "proxy/base/metrics/histogram_samples.h"

#include "proxy/base/logging.h"
#include "proxy/ipc/pickle.h"

namespace base
{

SampleCountIterator::~SampleCountIterator() {}

bool SampleCountIterator::GetBucketIndex(size_t *) const
{
    return false;
}

HistogramSamples::HistogramSamples() : sum_(0), redundant_count_(0) {}

HistogramSamples::~HistogramSamples() {}

void HistogramSamples::Add(const HistogramSamples &other)
{
    sum_ += other.sum();
    redundant_count_ += other.redundant_count();
    bool success = AddSubtractImpl(other.Iterator().get(), ADD);
    DCHECK(success);
}

bool HistogramSamples::AddFromPickle(PickleIterator *iter)
{
    int64_t sum;
    int redundant_count;
    if (!iter->ReadInt64(&sum) || !iter->ReadInt(&redundant_count))
        return false;
    // The totals change before the triples are matched, so a false result from AddSubtractImpl
    // leaves them, and perhaps some buckets, already updated.
    sum_ += sum;
    redundant_count_ += redundant_count;
    SampleCountPickleIterator pickle_iter(iter);
    return AddSubtractImpl(&pickle_iter, ADD);
}

void HistogramSamples::Subtract(const HistogramSamples &other)
{
    sum_ -= other.sum();
    redundant_count_ -= other.redundant_count();
    bool success = AddSubtractImpl(other.Iterator().get(), SUBTRACT);
    DCHECK(success);
}

bool HistogramSamples::Serialize(Pickle *pickle) const
{
    if (!pickle->WriteInt64(sum_) || !pickle->WriteInt(redundant_count_))
        return false;
    HistogramBase::Sample min, max;
    HistogramBase::Count count;
    for (std::unique_ptr<SampleCountIterator> it = Iterator(); !it->Done(); it->Next()) {
        it->Get(&min, &max, &count);
        if (!pickle->WriteInt(min) || !pickle->WriteInt(max) || !pickle->WriteInt(count))
            return false;
    }
    return true;
}

SampleCountPickleIterator::SampleCountPickleIterator(PickleIterator *iter)
    : iter_(iter), min_(0), max_(0), count_(0), is_done_(false)
{
    // Loads the first triple, so Done and Get can be used straight after construction; with
    // nothing left to read, Done is true at once.
    Next();
}

bool SampleCountPickleIterator::Done() const
{
    return is_done_;
}

void SampleCountPickleIterator::Next()
{
    DCHECK(!Done());
    // A failed read is the only end mark, so the triples must be the last thing in the pickle.
    if (!iter_->ReadInt(&min_) || !iter_->ReadInt(&max_) || !iter_->ReadInt(&count_))
        is_done_ = true;
}

void SampleCountPickleIterator::Get(HistogramBase::Sample *min, HistogramBase::Sample *max,
                                    HistogramBase::Count *count) const
{
    DCHECK(!Done());
    if (min)
        *min = min_;
    if (max)
        *max = max_;
    if (count)
        *count = count_;
}

} // namespace base
