/*
 * Lists the entries of a ZIP file and hands out their decompressed bytes. The constructor opens
 * the archive through libzip and also reads the whole file into memory, to walk the central
 * directory for the version field. The two walks advance together, one record per entry. Open then
 * gives a stream that CopyStream can drain.
 */
#include "hwpx/ZipReader.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace {

constexpr const char* kOpenError = "cannot open zip file";
constexpr const char* kDecompressionError = "암호오류";
constexpr std::size_t kCopyBufferSize = 1 << 20;

// The record that ends an archive, and the records of its central directory.
constexpr std::string_view kEndSignature = "PK\5\6";
constexpr std::size_t kDirectoryStartOffset = 16;
constexpr std::size_t kVersionNeededOffset = 6;
constexpr std::size_t kNameLengthOffset = 28;
constexpr std::size_t kExtraLengthOffset = 30;
constexpr std::size_t kCommentLengthOffset = 32;
constexpr std::size_t kFixedRecordSize = 46;

/// Walks the central directory for the one field that libzip does not tell.
class DirectoryWalk {
public:
    explicit DirectoryWalk(const std::filesystem::path& file)
    {
        std::ifstream stream(file, std::ios::binary);
        m_bytes.assign(std::istreambuf_iterator<char>(stream), {});
        // Only a comment may follow the end record, so the search runs from the back. A file that
        // could not be read leaves no bytes and fails here.
        const std::size_t end = m_bytes.rfind(kEndSignature);
        if (end == std::string::npos)
            throw std::runtime_error(kOpenError);
        // The 32-bit offset is put together from two 16-bit words: 0x1234 and then 0x0001 give
        // 0x11234.
        m_record = WordAt(end + kDirectoryStartOffset) | WordAt(end + kDirectoryStartOffset + 2) << 16;
    }

    unsigned NextVersionNeeded()
    {
        const unsigned version = WordAt(m_record + kVersionNeededOffset);
        // The record's three variable parts follow its fixed 46 bytes: with an 8-byte name, no
        // extra field and no comment, the next record starts 54 bytes on.
        m_record += kFixedRecordSize + WordAt(m_record + kNameLengthOffset) + WordAt(m_record + kExtraLengthOffset) +
                    WordAt(m_record + kCommentLengthOffset);
        return version;
    }

private:
    /// 16 bits, the low byte first.
    unsigned WordAt(std::size_t offset) const
    {
        if (offset + 2 > m_bytes.size())
            throw std::runtime_error(kOpenError);
        return static_cast<unsigned char>(m_bytes[offset]) | static_cast<unsigned char>(m_bytes[offset + 1]) << 8;
    }

    std::string m_bytes;
    std::size_t m_record = 0;
};

} // namespace

std::size_t ZipEntryStream::Read(std::span<char> buffer)
{
    // An empty buffer also yields 0, which a caller would take for the end.
    const zip_int64_t count = zip_fread(m_file.get(), buffer.data(), buffer.size());
    if (count < 0)
        throw std::runtime_error(kDecompressionError);
    return static_cast<std::size_t>(count);
}

ZipReader::ZipReader(const std::filesystem::path& file) : m_archive(zip_open(file.c_str(), ZIP_RDONLY, nullptr))
{
    if (!m_archive)
        throw std::runtime_error(kOpenError);
    DirectoryWalk directory(file);
    zip_stat_t facts;
    // The count of entries so far is the next index, and the first one that libzip refuses ends
    // the loop. NextVersionNeeded must run exactly once per entry, or the versions would shift to
    // other names.
    while (zip_stat_index(m_archive.get(), m_entries.size(), 0, &facts) == 0)
        m_entries.push_back({.index = facts.index,
                             .name = facts.name,
                             .size = facts.size,
                             .versionNeeded = directory.NextVersionNeeded()});
}

ZipEntryStream ZipReader::Open(const ZipEntry& entry) const
{
    zip_file_t* const file = zip_fopen_index(m_archive.get(), entry.index, 0);
    if (!file)
        throw std::runtime_error(kDecompressionError);
    return ZipEntryStream(file);
}

void CopyStream(ZipEntryStream& input, std::ostream& output)
{
    std::vector<char> buffer(kCopyBufferSize);
    while (const std::size_t count = input.Read(buffer))
        output.write(buffer.data(), static_cast<std::streamsize>(count));
}
