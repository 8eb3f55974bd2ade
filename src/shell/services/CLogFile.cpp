#include "shell/services/CLogFile.h"

#include "shell/services/FileUtilities.h"
#include "shell/services/Log.h"
#include "shell/services/ModuleState.h"

namespace {

constexpr std::string_view kLogFolderName = "VellumixLog";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// The folder may come into being between the attempt and the test, through another process.
bool EnsureFolder(const std::filesystem::path& folder)
{
    return CreateFolder(folder) || IsDirectoryPath(folder);
}

} // namespace

bool CLogFile::AppendToDay(const platform::LocalTime& time, std::string_view line)
{
    const Date date{time.year, time.month, time.day};
    if (m_date != date) {
        const std::filesystem::path folder = CombinePath(g_szHostFolder, kLogFolderName);
        if (!EnsureFolder(folder) || !Open(folder / FormatText("%d%.2d%.2d.log", time.year, time.month, time.day)))
            return false;
        m_date = date;
    }
    Write(line);
    return true;
}

bool CLogFile::AppendToFile(const std::filesystem::path& file, std::string_view line)
{
    if (!Open(file))
        return false;
    Write(line);
    return true;
}

void CLogFile::Close()
{
    CloseFileHandle(m_hLogFile);
    m_pszLogFilePath.clear();
    m_date.reset();
}

bool CLogFile::Open(const std::filesystem::path& file)
{
    if (m_hLogFile.IsOpen() && file == m_pszLogFilePath)
        return true;

    Close();
    m_hLogFile = platform::File::OpenForAppending(file, kByteOrderMark);
    if (!m_hLogFile.IsOpen()) {
        WriteDebugOutput(u"Cannot open log file\n");
        return false;
    }
    m_pszLogFilePath = file;
    return true;
}

void CLogFile::Write(std::string_view line)
{
    if (const std::error_code error = m_hLogFile.Write(line))
        DebugPrint("Write log fail : 0x%X\n", error.value());
}
