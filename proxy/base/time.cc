#include "proxy/base/time.h"

namespace base
{

// Seconds from 1601-01-01 to 1970-01-01, in microseconds.
const int64_t Time::kTimeTToMicrosecondsOffset = INT64_C(11644473600) * 1000000;

int64_t TimeDelta::InMillisecondsRoundedUp() const
{
    int64_t result = delta_ / 1000;
    if (delta_ % 1000 > 0)
        ++result;
    return result;
}

} // namespace base
