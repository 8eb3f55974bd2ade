/*
 * Finds a version record in a 64-bit ELF file by walking its section headers. The ELF header tells
 * where the section table lies and which section holds the names. Each read goes through ReadAt,
 * which turns a bad offset or a short file into nullopt.
 */
#include "platform/FileVersion.h"

#include <elf.h>

#include <array>
#include <fstream>
#include <string_view>

namespace platform {
namespace {

// The array includes the closing zero, so a longer name that merely begins like this one does not
// match.
constexpr auto kSectionName = std::to_array(".file_version");
using SectionName = std::remove_const_t<decltype(kSectionName)>;

template <typename Record>
std::optional<Record> ReadAt(std::istream& file, std::uint64_t offset)
{
    Record record{};
    // An earlier read past the end leaves the stream failed, and every later one would fail too.
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    return file.read(reinterpret_cast<char*>(&record), sizeof record) ? std::optional(record) : std::nullopt;
}

bool IsElf64(const Elf64_Ehdr& header)
{
    const std::string_view magic(reinterpret_cast<const char*>(header.e_ident), SELFMAG);
    return magic == ELFMAG && header.e_ident[EI_CLASS] == ELFCLASS64;
}

} // namespace

std::optional<FileVersion> ReadFileVersion(const std::filesystem::path& file)
{
    std::ifstream input(file, std::ios::binary);
    const auto header = ReadAt<Elf64_Ehdr>(input, 0);
    if (!header || !IsElf64(*header))
        return std::nullopt;

    const auto readSection = [&](unsigned index) {
        return ReadAt<Elf64_Shdr>(input, header->e_shoff + index * sizeof(Elf64_Shdr));
    };
    const auto names = readSection(header->e_shstrndx);
    for (unsigned index = 0; names && index < header->e_shnum; ++index) {
        const auto section = readSection(index);
        // The size is compared first, which spares reading the names of most other sections.
        if (section && section->sh_size == sizeof(FileVersion) &&
            ReadAt<SectionName>(input, names->sh_offset + section->sh_name) == kSectionName)
            return ReadAt<FileVersion>(input, section->sh_offset);
    }
    return std::nullopt;
}

} // namespace platform
