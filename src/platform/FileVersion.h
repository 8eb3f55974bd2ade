#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

/// The record that CMake's `add_file_version` puts into a binary's section ".file_version".
struct FileVersion {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t build = 0;
    std::uint16_t revision = 0;
};

/// None for a file that cannot be read, is no binary of this system or holds no such record.
std::optional<FileVersion> ReadFileVersion(const std::filesystem::path& file);

} // namespace platform
