#ifndef PROXY_BASE_ELF_IMAGE_H_
#define PROXY_BASE_ELF_IMAGE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "proxy/base/process_util.h"

namespace base
{

// The section table of a loaded module, read from the module's own file
// with every size and offset checked against the file.
class ElfImage
{
public:
    struct Section {
        std::string name;
        uint64_t address; // Relative to the module's load address.
        uint64_t size;
    };

    explicit ElfImage(ModuleHandle module);

    ModuleHandle module() const { return module_; }
    // Null for 0, else the load address plus the relative address.
    const void *RVAToAddress(uintptr_t rva) const;
    // The file is an ELF image of this process's class and byte order.
    bool VerifyMagic() const { return valid_; }
    // The first section whose name equals the given one, ignoring case.
    const Section *GetSectionByName(const char *name) const;

private:
    void Load();

    ModuleHandle module_;
    bool valid_;
    std::vector<Section> sections_;
};

} // namespace base

#endif // PROXY_BASE_ELF_IMAGE_H_
