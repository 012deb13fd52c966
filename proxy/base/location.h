#ifndef PROXY_BASE_LOCATION_H_
#define PROXY_BASE_LOCATION_H_

#include <string>

namespace tracked_objects
{

// Where a task was posted from. The texts are static literals; nothing frees them.
class Location
{
public:
    Location(const char *function_name, const char *file_name, int line_number, const void *program_counter);
    Location();

    const char *function_name() const { return function_name_; }
    const char *file_name() const { return file_name_; }
    int line_number() const { return line_number_; }
    const void *program_counter() const { return program_counter_; }

    // "function@file:line", for diagnostics.
    std::string ToString() const;

private:
    const char *function_name_;
    const char *file_name_;
    int line_number_;
    const void *program_counter_;
};

// The return address inside the calling function.
const void *GetProgramCounter();

} // namespace tracked_objects

#define FROM_HERE_WITH_EXPLICIT_FUNCTION(function_name)                                                      \
    ::tracked_objects::Location(function_name, __FILE__, __LINE__, ::tracked_objects::GetProgramCounter())
#define FROM_HERE FROM_HERE_WITH_EXPLICIT_FUNCTION(__func__)

#endif // PROXY_BASE_LOCATION_H_
