#pragma once

#include <cstddef>
#include <filesystem>
#include <map>

struct StoredPicture {
    std::filesystem::path path;
    bool isNew = false; ///< False when the path is that of an earlier picture with the same bytes.
};

/// The picture files of one conversion, no two of them equal.
class CImageFileList {
public:
    /// Lists a new file. When an equal one is listed already, deletes the new file and answers the listed one.
    StoredPicture AddImageFile(const std::filesystem::path& file);
    /// Takes a file off the list, without deleting it.
    void Forget(const std::filesystem::path& file);

    /// 0 for equal files.
    static int CompareImageFiles(const std::filesystem::path& a, const std::filesystem::path& b);

private:
    /// By a digest of their size and bytes, so that a new file is compared only with those that are likely to be equal.
    std::multimap<std::size_t, std::filesystem::path> m_files;
};
