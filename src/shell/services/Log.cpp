#include "shell/services/Log.h"

#include "platform/Desktop.h"
#include "platform/SystemError.h"
#include "shell/services/CLogFile.h"

#include <fmt/compile.h>

#include <exception>

namespace {

/// What a line may hold beside its message, counting a terminator.
constexpr std::size_t kSpareUnits = 100;
constexpr std::size_t kStepCapacity = 256;

template <typename Unit>
std::basic_string<Unit> BuildLine(const platform::LocalTime& time, std::basic_string_view<Unit> where,
                                  std::basic_string_view<Unit> message, unsigned flags)
{
    std::basic_string<Unit> line;
    line.reserve(message.size() + kSpareUnits);
    const auto appendAscii = [&line](std::string_view text) { line.append(text.begin(), text.end()); };

    appendAscii(FormatLogTime(time));
    appendAscii(",Vellumix::");
    line += where;
    if (flags & LOG_ERROR)
        appendAscii("[?ER]");
    if (flags & LOG_WARNING)
        appendAscii("[?WN]");
    appendAscii(",");
    line += message;
    appendAscii("\n");
    line.resize(platform::CutText(line, message.size() + kSpareUnits - 1).size());
    return line;
}

/// The log is written from destructors and from handlers, also when memory has run out.
bool LoseLineOnError(const auto& write)
{
    try {
        return write();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool WriteLog(std::string_view where, std::string_view message, unsigned flags)
{
    const platform::LocalTime now = platform::GetLocalTime();
    return !(flags & LOG_WRITE) ||
           LoseLineOnError([&] { return WriteLogFile(BuildLine(now, where, message, flags), now); });
}

bool WriteLogW(std::u16string_view where, std::u16string_view message, unsigned flags)
{
    const platform::LocalTime now = platform::GetLocalTime();
    return !(flags & LOG_WRITE) ||
           LoseLineOnError([&] { return WriteLogFileW(BuildLine(now, where, message, flags), now); });
}

bool WriteLogFile(std::string_view line, const platform::LocalTime& time)
{
    return LoseLineOnError([&] { return g_logFile.AppendToDay(time, line); });
}

bool WriteLogFileW(std::u16string_view line, const platform::LocalTime& time)
{
    return line.empty() || LoseLineOnError([&] { return WriteLogFile(platform::ToUtf8(line), time); });
}

bool AppendLogFileW(const std::filesystem::path& file, std::u16string_view line)
{
    return line.empty() || LoseLineOnError([&] { return g_logFile.AppendToFile(file, platform::ToUtf8(line)); });
}

void CloseLogFile()
{
    g_logFile.Close();
}

bool LogHResultStep(std::string_view where, std::string_view step, std::error_code result)
{
    if (!result)
        return WriteLog(where, FormatLog<kStepCapacity>("%s Ok", step));
    return WriteLog(where, FormatLog<kStepCapacity>("%s Fail, %s", step, platform::GetSystemMessage(result)),
                    LOG_WRITE | LOG_ERROR);
}

bool LogImageLoadError(std::error_code error)
{
    return WriteLog("KBitmap::LoadImageFromDIB", platform::GetSystemMessage(error), LOG_WRITE | LOG_SYSTEM_ERROR);
}

bool LogCreateBitmapError(std::error_code error)
{
    return WriteLogW(u"KBitmap::CreateBitmap", platform::ToUtf16(platform::GetSystemMessage(error)),
                     LOG_WRITE | LOG_SYSTEM_ERROR);
}

std::string FormatLogTime(const platform::LocalTime& time)
{
    return fmt::format(FMT_COMPILE("{}-{:02}-{:02} {:02}:{:02}:{:02}:{:03}"), time.year, time.month, time.day,
                       time.hour, time.minute, time.second, time.millisecond);
}

void WriteDebugOutput(std::u16string_view text)
{
    platform::GetDesktop().WriteDebugOutput(text);
}
