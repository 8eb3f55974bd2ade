#pragma once

#include "platform/File.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

// None of these throws for a failure of the file system, and a path may be as long as the system allows.

/// 0 for files with the same bytes. Otherwise the sign of the first difference; -1 for files of different sizes and
/// for files that cannot be read.
int CompareFile(const std::filesystem::path& source, const std::filesystem::path& destination);

/// 0 for a missing file.
std::uint64_t GetFileSizeByPath(const std::filesystem::path& path);
std::filesystem::file_status GetFileAttributesLong(const std::filesystem::path& path);
bool PathFileExistsLong(const std::filesystem::path& path);
bool PathFileExistsShort(const std::filesystem::path& path);
bool IsDirectoryPath(const std::filesystem::path& path);

/// "major.minor.build.revision"; empty for a file without version information.
std::string GetFileVersionText(const std::filesystem::path& path);

/// The name alone when it is absolute, or when the base is empty or the root folder.
std::filesystem::path CombinePath(const std::filesystem::path& base, const std::filesystem::path& name);
/// The text after the last "." of the file's name.
std::optional<std::u16string> FindFileExtension(const std::filesystem::path& path);

/// Whether the name begins with ".". The walks that pack and remove a folder pass over such a file.
bool IsHiddenFile(const std::filesystem::path& path);

/// False also when the folder exists already.
bool CreateFolder(const std::filesystem::path& folder);
bool CloseFileHandle(platform::File& file);

/// Deletes a folder tree, and stops at the first failure. A folder that cannot be listed is no failure. A name that
/// begins with "." is spared, and so keeps its folder. A link is deleted, not followed.
std::error_code RemoveFolder(const std::filesystem::path& folder);
