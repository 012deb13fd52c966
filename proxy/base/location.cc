#include "proxy/base/location.h"

#include "proxy/base/string_number_conversions.h"

namespace tracked_objects
{

Location::Location(const char *function_name, const char *file_name, int line_number,
                   const void *program_counter)
    : function_name_(function_name), file_name_(file_name), line_number_(line_number),
      program_counter_(program_counter)
{
}

Location::Location()
    : function_name_("Unknown"), file_name_("Unknown"), line_number_(-1), program_counter_(nullptr)
{
}

std::string Location::ToString() const
{
    return std::string(function_name_) + "@" + file_name_ + ":" + base::IntToString(line_number_);
}

__attribute__((noinline)) const void *GetProgramCounter()
{
    return __builtin_return_address(0);
}

} // namespace tracked_objects
