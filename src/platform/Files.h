#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

// The functions that answer a path throw std::filesystem::filesystem_error when they fail.

namespace platform {

/// The user's own folder (0700) under TMPDIR. It is made when it is missing, and stays for later runs.
std::filesystem::path GetTemporaryFolder();

/// Makes a new, empty file (0600) in the temporary folder, named `prefix`, random characters and ".tmp".
std::filesystem::path CreateTemporaryFile(std::string_view prefix);

/// Where the user's programs keep their data, by the XDG rules. It need not exist. For a user without a home
/// it lies in the temporary folder.
std::filesystem::path GetApplicationDataFolder();

/// Makes a folder and its missing parents, each private to the user (0700). One that exists is left as it is.
std::error_code CreatePrivateFolder(const std::filesystem::path& folder);

/// Puts a copy of `source` in the place of `target` in one step: after a failure the target is as it was. An existing
/// target must be a regular file that may be written, or a link to one, and keeps its permissions.
std::error_code ReplaceFile(const std::filesystem::path& source, const std::filesystem::path& target);

} // namespace platform
