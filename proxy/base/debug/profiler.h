#ifndef PROXY_BASE_DEBUG_PROFILER_H_
#define PROXY_BASE_DEBUG_PROFILER_H_

namespace base
{
namespace debug
{

// True when this library was rewritten by the profiling instrumenter, which
// adds the ".thunks" and ".syzygy" sections to its image.
bool IsBinaryInstrumented();

} // namespace debug
} // namespace base

#endif // PROXY_BASE_DEBUG_PROFILER_H_
