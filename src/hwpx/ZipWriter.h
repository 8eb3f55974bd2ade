#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

/// A new ZIP file, written in one go by Close. Every failure is thrown as std::runtime_error, and leaves no file.
class ZipWriter {
public:
    explicit ZipWriter(std::filesystem::path archive) : m_archive(std::move(archive)) {}

    /// The file must stay as it is until Close has read it.
    void AddFile(const std::filesystem::path& file, std::string entryName);

    /// Writes the entries deflated: "mimetype" first, where readers look for it, then the others as they were added.
    void Close();

private:
    struct Entry {
        std::filesystem::path file;
        std::string name;
    };

    std::filesystem::path m_archive;
    std::vector<Entry> m_entries;
};

/// Adds a file that lies below `root` under its path from there.
void AddFileRelative(ZipWriter& archive, const std::filesystem::path& file, const std::filesystem::path& root);
