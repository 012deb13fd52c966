#pragma once
// Bytes of heap in use and their peak, counted by the malloc family of this
// executable (heapcounter.cpp replaces it for the benchmarks linked with it).
namespace heapcounter
{
long long live();
long long peak();
// Starts a new peak at what is in use now.
void resetPeak();
} // namespace heapcounter
