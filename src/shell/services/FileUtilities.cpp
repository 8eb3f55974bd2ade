#include "shell/services/FileUtilities.h"

#include "platform/FileVersion.h"
#include "platform/SystemError.h"
#include "platform/Text.h"
#include "shell/services/Log.h"

#include <array>
#include <cstring>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCompareBlockSize = 4096;
constexpr int kDifferent = -1;

platform::File OpenForComparison(const fs::path& path, const char* failureFormat)
{
    platform::File file = platform::File::OpenForReading(path);
    if (!file.IsOpen()) {
        const int error = platform::GetLastError().value();
        WriteLogW(u"CompareFile", FormatTextW(failureFormat, path.native(), error));
    }
    return file;
}

int CompareContent(platform::File& source, platform::File& destination)
{
    std::array<char, kCompareBlockSize> sourceBlock;
    std::array<char, kCompareBlockSize> destinationBlock;
    for (std::size_t count = kCompareBlockSize; count == kCompareBlockSize;) {
        std::error_code sourceError;
        std::error_code destinationError;
        count = source.Read(sourceBlock, sourceError);
        const std::size_t destinationCount = destination.Read(destinationBlock, destinationError);
        if (sourceError || destinationError)
            return kDifferent;
        if (count != destinationCount)
            return destinationCount < count ? 1 : -1;
        if (const int order = std::memcmp(sourceBlock.data(), destinationBlock.data(), count))
            return order < 0 ? -1 : 1;
    }
    return 0;
}

std::error_code RemoveEntry(const fs::directory_entry& entry)
{
    std::error_code error;
    if (IsHiddenFile(entry.path()))
        return error;
    if (fs::is_directory(entry.symlink_status(error)))
        return RemoveFolder(entry.path());
    fs::remove(entry.path(), error);
    return error;
}

} // namespace

int CompareFile(const fs::path& source, const fs::path& destination)
{
    if (GetFileSizeByPath(source) != GetFileSizeByPath(destination))
        return kDifferent;
    platform::File sourceFile = OpenForComparison(source, "Failure on fopen to open sourceFile %s, error=%d");
    if (!sourceFile.IsOpen())
        return kDifferent;
    platform::File destinationFile = OpenForComparison(destination, "Failure on fopen to open destFile %s, error=%d");
    if (!destinationFile.IsOpen())
        return kDifferent;
    return CompareContent(sourceFile, destinationFile);
}

std::uint64_t GetFileSizeByPath(const fs::path& path)
{
    std::error_code error;
    const std::uint64_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

fs::file_status GetFileAttributesLong(const fs::path& path)
{
    std::error_code ignored;
    return fs::status(path, ignored);
}

bool PathFileExistsLong(const fs::path& path)
{
    return fs::exists(GetFileAttributesLong(path));
}

bool PathFileExistsShort(const fs::path& path)
{
    return PathFileExistsLong(path);
}

bool IsDirectoryPath(const fs::path& path)
{
    return fs::is_directory(GetFileAttributesLong(path));
}

std::string GetFileVersionText(const fs::path& path)
{
    const auto version = platform::ReadFileVersion(path);
    return version ? FormatText("%d.%d.%d.%d", version->major, version->minor, version->build, version->revision) : "";
}

fs::path CombinePath(const fs::path& base, const fs::path& name)
{
    return base.native() == "/" ? name : base / name;
}

std::optional<std::u16string> FindFileExtension(const fs::path& path)
{
    const std::u16string name = platform::PathToText(path.filename());
    const std::size_t dot = name.rfind(u'.');
    return dot == std::u16string::npos ? std::nullopt : std::optional(name.substr(dot + 1));
}

bool IsHiddenFile(const fs::path& path)
{
    return path.filename().native().starts_with('.');
}

bool CreateFolder(const fs::path& folder)
{
    std::error_code ignored;
    return fs::create_directory(folder, ignored);
}

bool CloseFileHandle(platform::File& file)
{
    return !file.Close();
}

std::error_code RemoveFolder(const fs::path& folder)
{
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error)
        return {};

    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    while (!error && entries != fs::directory_iterator()) {
        error = RemoveEntry(*entries);
        if (!error)
            entries.increment(error);
    }
    if (!error)
        fs::remove(folder, error);
    return error;
}
