/*
 * Collects files and packs them into a new archive in one go. AddFile tries to open a file, then
 * notes only its path and name. Close puts the entries in order and hands each to libzip as a
 * source; the contents are read and compressed within zip_close.
 */
#include "hwpx/ZipWriter.h"

#include "hwpx/ZipArchive.h"
#include "platform/File.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr zip_uint32_t kDeflateLevel = 6;
constexpr zip_int64_t kToTheEnd = -1;
constexpr const char* kInputError = "cannot open input file";
constexpr const char* kOutputError = "cannot open output file";

void AddDeflated(zip_t* archive, const std::filesystem::path& file, const std::string& name)
{
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> source(
        zip_source_file(archive, file.c_str(), 0, kToTheEnd), zip_source_free);
    if (!source)
        throw std::runtime_error(kInputError);
    // libzip owns the source only once this succeeds. Without ZIP_FL_OVERWRITE it refuses a name
    // that the archive already has, so a duplicate ends in an exception.
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0)
        throw std::runtime_error(kOutputError);
    static_cast<void>(source.release()); // The archive owns it now.
    if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kDeflateLevel) != 0)
        throw std::runtime_error(kOutputError);
}

} // namespace

void ZipWriter::AddFile(const std::filesystem::path& file, std::string entryName)
{
    if (!platform::File::OpenForReading(file).IsOpen())
        throw std::runtime_error(kInputError);
    m_entries.push_back({file, std::move(entryName)});
}

void ZipWriter::Close()
{
    std::ranges::stable_partition(m_entries, [](const Entry& entry) { return entry.name == "mimetype"; });

    ZipArchive archive(zip_open(m_archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr));
    if (!archive)
        throw std::runtime_error(kOutputError);
    for (const Entry& entry : m_entries)
        AddDeflated(archive.get(), entry.file, entry.name);
    // A failed zip_close leaves the archive open, so the pointer keeps it until success is known
    // and discards it on the throw.
    if (zip_close(archive.get()) != 0)
        throw std::runtime_error(kOutputError);
    static_cast<void>(archive.release()); // Closing has freed it.
}

void AddFileRelative(ZipWriter& archive, const std::filesystem::path& file, const std::filesystem::path& root)
{
    // Works on the path text alone and gives "/" on every platform: "/a/b/c.xml" below "/a"
    // becomes "b/c.xml".
    archive.AddFile(file, file.lexically_relative(root).generic_string());
}
