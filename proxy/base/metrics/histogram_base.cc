/*
 * Holds the state that histogram kinds share, a fixed name and a set of flags that starts empty,
 * and turns a type value into its text.
 */
#include "proxy/base/metrics/histogram_base.h"

#include "proxy/base/logging.h"

namespace base
{

const HistogramBase::Sample HistogramBase::kSampleType_MAX = INT32_MAX;

std::string HistogramTypeToString(HistogramType type)
{
    switch (type) {
    case HISTOGRAM:
        return "HISTOGRAM";
    case LINEAR_HISTOGRAM:
        return "LINEAR_HISTOGRAM";
    case BOOLEAN_HISTOGRAM:
        return "BOOLEAN_HISTOGRAM";
    case CUSTOM_HISTOGRAM:
        return "CUSTOM_HISTOGRAM";
    case SPARSE_HISTOGRAM:
        return "SPARSE_HISTOGRAM";
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    NOTREACHED();
    return "UNKNOWN";
}

HistogramBase::HistogramBase(const std::string &name) : histogram_name_(name), flags_(kNoFlags) {}

HistogramBase::~HistogramBase() {}

} // namespace base
