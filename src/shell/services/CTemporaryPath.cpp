#include "shell/services/CTemporaryPath.h"

#include "shell/services/FileUtilities.h"

#include <utility>

CTemporaryPath::CTemporaryPath(std::filesystem::path path) : m_path(std::move(path)) {}

CTemporaryPath::CTemporaryPath(CTemporaryPath&& other) noexcept : m_path(other.Release()) {}

CTemporaryPath& CTemporaryPath::operator=(CTemporaryPath&& other) noexcept
{
    std::filesystem::path taken = other.Release();
    Remove();
    m_path = std::move(taken);
    return *this;
}

CTemporaryPath::~CTemporaryPath()
{
    Remove();
}

void CTemporaryPath::Remove()
{
    const std::filesystem::path path = Release();
    if (path.empty())
        return;
    std::error_code ignored;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ignored)))
        RemoveFolder(path);
    else
        std::filesystem::remove(path, ignored);
}

std::filesystem::path CTemporaryPath::Release()
{
    return std::exchange(m_path, {});
}
