#pragma once

#include <string>
#include <system_error>

namespace platform {

/// The error of the system call that failed last.
std::error_code GetLastError();

/// The system's text for an error, untranslated; empty when it has none.
std::string GetSystemMessage(std::error_code error);

} // namespace platform
