#pragma once

#include <filesystem>
#include <system_error>

namespace platform {

/// The full path of the running program; empty when the system does not tell.
std::filesystem::path GetExecutablePath();

/// The full path of the program or library that holds `address`; empty when none does.
std::filesystem::path GetModulePath(const void* address);

/// Starts xdg-open on a file, without a shell, and does not wait for it.
std::error_code StartViewer(const std::filesystem::path& file);

} // namespace platform
