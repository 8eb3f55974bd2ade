/*
 * Keeps one file for each distinct picture of a conversion. The digest of a new file picks the
 * candidates out of the map, and a comparison of the files themselves decides whether the new one
 * is kept or deleted.
 */
#include "converter/CImageFileList.h"

#include "platform/File.h"
#include "shell/services/FileUtilities.h"

#include <functional>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr std::size_t kBlockSize = 1 << 16;
constexpr std::size_t kDigestFactor = 31;

/// A file that cannot be read gets some digest all the same: comparing it then finds it different.
std::size_t GetDigest(const std::filesystem::path& path)
{
    std::size_t digest = GetFileSizeByPath(path);
    platform::File file = platform::File::OpenForReading(path);
    std::vector<char> block(kBlockSize);
    std::error_code error;
    while (const std::size_t count = file.Read(block, error))
        digest = digest * kDigestFactor + std::hash<std::string_view>()({block.data(), count});
    return digest;
}

} // namespace

StoredPicture CImageFileList::AddImageFile(const std::filesystem::path& file)
{
    const std::size_t digest = GetDigest(file);
    // Different files can share a digest, so a match in the map proves nothing until
    // CompareImageFiles answers 0.
    for (auto [stored, end] = m_files.equal_range(digest); stored != end; ++stored) {
        if (CompareImageFiles(stored->second, file) == 0) {
            // A file that cannot be deleted does no harm to the answer, which names the listed
            // file either way.
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
            return {.path = stored->second, .isNew = false};
        }
    }
    m_files.emplace(digest, file);
    return {.path = file, .isNew = true};
}

void CImageFileList::Forget(const std::filesystem::path& file)
{
    // The digest is not known here, so the whole map is searched by path.
    std::erase_if(m_files, [&](const auto& stored) { return stored.second == file; });
}

int CImageFileList::CompareImageFiles(const std::filesystem::path& a, const std::filesystem::path& b)
{
    return CompareFile(a, b);
}
