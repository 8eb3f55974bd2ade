#pragma once

#include "platform/Desktop.h"

#include <filesystem>

// Inline, so that each is built before, and destroyed after, the application object that fills it.

/// The language of the module's texts, which follows the host's.
inline platform::Language g_wUILanguage = platform::Language::English;

inline std::filesystem::path g_szHostExePath;
/// The log folder lies in it. A change takes effect when the log file is opened next.
inline std::filesystem::path g_szHostFolder;
inline std::filesystem::path g_szModulePath;
