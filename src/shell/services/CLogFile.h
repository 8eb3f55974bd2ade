#pragma once

#include "platform/Clock.h"
#include "platform/File.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <tuple>

/// The open log file. Each line is one write at the file's end, so that several processes can share the file.
class CLogFile {
public:
    /// Both answer false when the file cannot be opened; that is tried again for the next line.
    bool AppendToDay(const platform::LocalTime& time, std::string_view line);
    bool AppendToFile(const std::filesystem::path& file, std::string_view line);

    void Close();

private:
    using Date = std::tuple<int, int, int>;

    bool Open(const std::filesystem::path& file);
    void Write(std::string_view line);

    platform::File m_hLogFile;
    std::filesystem::path m_pszLogFilePath;
    /// Set while the open file is a day's log. A long document logs 100,000 lines, and none of them builds a path.
    std::optional<Date> m_date;
};

/// Inline, so that it outlives the application object, which closes it.
inline CLogFile g_logFile;
