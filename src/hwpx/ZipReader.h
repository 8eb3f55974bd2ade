#pragma once

#include "hwpx/ZipArchive.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct ZipEntry {
    std::uint64_t index = 0;
    std::string name; ///< With "/" after each folder.
    std::uint64_t size = 0;
    unsigned versionNeeded = 0; ///< The version of the ZIP format that can extract it, times ten.
};

/// The decompressed bytes of an entry. It must not outlive its reader.
class ZipEntryStream {
public:
    /// Takes the file over.
    explicit ZipEntryStream(zip_file_t* file) : m_file(file, zip_fclose) {}

    /// The count of bytes read, 0 at the end. Throws std::runtime_error for damaged data.
    std::size_t Read(std::span<char> buffer);

private:
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> m_file;
};

/// A small ZIP file opened for reading. Every failure is thrown as std::runtime_error.
class ZipReader {
public:
    explicit ZipReader(const std::filesystem::path& file);

    /// In the order of the archive.
    const std::vector<ZipEntry>& GetEntries() const { return m_entries; }
    ZipEntryStream Open(const ZipEntry& entry) const;

private:
    ZipArchive m_archive;
    std::vector<ZipEntry> m_entries;
};

/// Copies to the input's end, 1 MiB at a time. A failure to write shows in the output's state.
void CopyStream(ZipEntryStream& input, std::ostream& output);
