#pragma once

#include <filesystem>

/// Owns a temporary file or folder tree, which need not exist yet, and deletes it when it is destroyed. A failure to
/// delete is ignored.
class CTemporaryPath {
public:
    CTemporaryPath() = default;
    explicit CTemporaryPath(std::filesystem::path path);
    CTemporaryPath(CTemporaryPath&& other) noexcept;
    CTemporaryPath& operator=(CTemporaryPath&& other) noexcept;
    ~CTemporaryPath();

    const std::filesystem::path& Get() const { return m_path; }

    /// Deletes it now, and owns nothing afterwards.
    void Remove();
    /// Gives it up without deleting it.
    std::filesystem::path Release();

private:
    std::filesystem::path m_path;
};
