#ifndef PROXY_BASE_CPU_H_
#define PROXY_BASE_CPU_H_

#include <string>

namespace base
{

// The processor's vendor text and base family, read with the identification instruction.
class CPU
{
public:
    CPU();

    const std::string &vendor_name() const { return cpu_vendor_; }
    int family() const { return family_; }

private:
    std::string cpu_vendor_;
    int family_;
};

} // namespace base

#endif // PROXY_BASE_CPU_H_
