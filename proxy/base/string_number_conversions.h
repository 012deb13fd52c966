#ifndef PROXY_BASE_STRING_NUMBER_CONVERSIONS_H_
#define PROXY_BASE_STRING_NUMBER_CONVERSIONS_H_

#include <cstdint>
#include <string>

#include "proxy/base/string_slice.h"

namespace base
{

std::string IntToString(int32_t value);

// *output always receives a value: the parsed, saturated or partial number.
// True only for a text that is all digits after an optional sign.
bool StringToInt(const StringSlice &input, int32_t *output);

} // namespace base

#endif // PROXY_BASE_STRING_NUMBER_CONVERSIONS_H_
