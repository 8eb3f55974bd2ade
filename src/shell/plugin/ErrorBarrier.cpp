/*
 * Turns an exception into a log line and a false answer, for code that the host calls directly.
 */
#include "shell/plugin/ErrorBarrier.h"

#include "shell/services/Log.h"

#include <exception>

bool RunContained(std::string_view where, const std::function<void()>& work) noexcept
{
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        // WriteLog must not throw in these handlers, because noexcept would turn that into
        // std::terminate.
        WriteLog(where, error.what(), LOG_WRITE | LOG_ERROR);
    } catch (...) {
        WriteLog(where, "Unknown error", LOG_WRITE | LOG_ERROR);
    }
    return false;
}
