#pragma once

#include "platform/Clock.h"
#include "platform/Text.h"

#include <fmt/printf.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

enum LogFlag : unsigned {
    LOG_WRITE = 0x1,         ///< Without it the line is not written.
    LOG_SYSTEM_ERROR = 0x20, ///< The line carries a system message.
    LOG_ERROR = 0x100,
    LOG_WARNING = 0x200,
};

/// Appends a line to the day's log; false when it was lost. The log never throws and never shows a message.
bool WriteLog(std::string_view where, std::string_view message, unsigned flags = LOG_WRITE);
bool WriteLogW(std::u16string_view where, std::u16string_view message, unsigned flags = LOG_WRITE);

/// Appends a text as it stands, without a time stamp or a line feed, to the log of the day of `time`.
bool WriteLogFile(std::string_view line, const platform::LocalTime& time);
bool WriteLogFileW(std::u16string_view line, const platform::LocalTime& time);
/// The same to any file, which becomes the open log file.
bool AppendLogFileW(const std::filesystem::path& file, std::u16string_view line);
/// The next line opens its file anew.
void CloseLogFile();

/// Logs that a step went well, or that it failed and the system's text for the error.
bool LogHResultStep(std::string_view where, std::string_view step, std::error_code result);
/// These log the system's text for an error, under "KBitmap::LoadImageFromDIB" and "KBitmap::CreateBitmap".
bool LogImageLoadError(std::error_code error);
bool LogCreateBitmapError(std::error_code error);

std::string FormatLogTime(const platform::LocalTime& time);

/// Formats as printf does, with UTF-16 texts allowed for "%s".
template <typename... Arguments>
std::string FormatText(const char* format, const Arguments&... arguments)
{
    const auto narrow = []<typename Argument>(const Argument& argument) -> decltype(auto) {
        if constexpr (std::is_convertible_v<Argument, std::u16string_view>)
            return platform::ToUtf8(argument);
        else
            return (argument);
    };
    static_cast<void>(narrow);
    return fmt::sprintf(format, narrow(arguments)...);
}

template <typename... Arguments>
std::u16string FormatTextW(const char* format, const Arguments&... arguments)
{
    return platform::ToUtf16(FormatText(format, arguments...));
}

/// A log text, cut to what a buffer of `Capacity` bytes holds beside its terminator, but never inside a character.
template <std::size_t Capacity, typename... Arguments>
std::string FormatLog(const char* format, const Arguments&... arguments)
{
    return std::string(platform::CutText(FormatText(format, arguments...), Capacity - 1));
}

/// The same for a buffer of `Capacity` UTF-16 units.
template <std::size_t Capacity, typename... Arguments>
std::u16string FormatLogW(const char* format, const Arguments&... arguments)
{
    return std::u16string(platform::CutText(FormatTextW(format, arguments...), Capacity - 1));
}

/// Sends a text to the debugger output, not to the log.
void WriteDebugOutput(std::u16string_view text);

template <typename... Arguments>
void DebugPrint(const char* format, const Arguments&... arguments)
{
    WriteDebugOutput(FormatLogW<256>(format, arguments...));
}
