#include "proxy/base/message_pump.h"

#include "proxy/base/metrics/linear_histogram.h"

namespace base
{

MessagePump::MessagePump() {}

MessagePump::~MessagePump() {}

void MessagePump::RecordProblem(int problem, void **cached_histogram)
{
    // Two threads may both make it; one copy is then lost, which is harmless.
    if (!*cached_histogram)
        *cached_histogram = LinearHistogram::GetOrCreate("Base.MessageLoopProblem", 1, MESSAGE_LOOP_PROBLEM_MAX,
                                                         MESSAGE_LOOP_PROBLEM_MAX + 1,
                                                         HistogramBase::kTargetedHistogramFlag);
    static_cast<HistogramBase *>(*cached_histogram)->Add(problem);
}

} // namespace base
