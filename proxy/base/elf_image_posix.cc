#include "proxy/base/elf_image.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace base
{

namespace
{

// Limits for a file we only inspect: larger tables are not believed.
const uint64_t kMaxSections = 65535;
const uint64_t kMaxNameTableSize = 1024 * 1024;

bool ReadAt(int fd, uint64_t offset, uint64_t size, uint64_t file_size, void *buffer)
{
    if (offset > file_size || size > file_size - offset)
        return false;
    char *out = static_cast<char *>(buffer);
    while (size > 0) {
        ssize_t got = pread(fd, out, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        out += got;
        offset += static_cast<uint64_t>(got);
        size -= static_cast<uint64_t>(got);
    }
    return true;
}

} // namespace

ElfImage::ElfImage(ModuleHandle module) : module_(module), valid_(false)
{
    if (module_)
        Load();
}

const void *ElfImage::RVAToAddress(uintptr_t rva) const
{
    if (rva == 0)
        return nullptr;
    return static_cast<const char *>(module_) + rva;
}

const ElfImage::Section *ElfImage::GetSectionByName(const char *name) const
{
    if (!name)
        return nullptr;
    for (const Section &section : sections_) {
        if (strcasecmp(section.name.c_str(), name) == 0)
            return &section;
    }
    return nullptr;
}

void ElfImage::Load()
{
    std::string path;
    if (!GetModulePathFromAddress(module_, &path))
        return;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info;
    ElfW(Ehdr) header;
    if (fstat(fd, &info) != 0 ||
        !ReadAt(fd, 0, sizeof(header), static_cast<uint64_t>(info.st_size), &header)) {
        close(fd);
        return;
    }
    uint64_t file_size = static_cast<uint64_t>(info.st_size);
    const unsigned char expected_class = sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32;
    const unsigned char expected_data = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
    if (memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != expected_class ||
        header.e_ident[EI_DATA] != expected_data || header.e_shentsize != sizeof(ElfW(Shdr))) {
        close(fd);
        return;
    }
    valid_ = true;

    uint64_t count = header.e_shnum;
    if (count == 0 || count > kMaxSections || header.e_shstrndx >= count) {
        close(fd);
        return;
    }
    std::vector<ElfW(Shdr)> table(count);
    if (!ReadAt(fd, header.e_shoff, count * sizeof(ElfW(Shdr)), file_size, table.data())) {
        close(fd);
        return;
    }
    const ElfW(Shdr) &names_header = table[header.e_shstrndx];
    if (names_header.sh_size == 0 || names_header.sh_size > kMaxNameTableSize) {
        close(fd);
        return;
    }
    std::string names(names_header.sh_size, '\0');
    if (!ReadAt(fd, names_header.sh_offset, names_header.sh_size, file_size, &names[0])) {
        close(fd);
        return;
    }
    close(fd);

    for (const ElfW(Shdr) & entry : table) {
        if (entry.sh_name >= names.size())
            continue;
        // The name ends at its terminator or at the end of the table.
        std::string name(names.c_str() + entry.sh_name);
        sections_.push_back(Section{name, entry.sh_addr, entry.sh_size});
    }
}

} // namespace base
