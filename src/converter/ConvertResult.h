#pragma once

#include <stdexcept>
#include <string>

/// How a conversion ended. The message for a failure is string 1199 plus its number.
enum class ConvertResult : int {
    Success = 0,
    ContainerNotBuilt = 1,
    ControlNotCreated = 4,
    HtmlNotOpened = 5,
    SaveFailed = 6, ///< A picture, a part or the package could not be written.
    WorkingFileNotRemoved = 7,
    RetryDeclined = 8, ///< The user knows already, so there is no message.
    NotSupported = 9,
};

/// Whether a failure is still to be logged, or was logged where it happened.
enum class FailureLog { Pending, Written };

/// A failure that ends the conversion with a result of its own. Any other exception is an internal error.
class CConvertError : public std::runtime_error {
public:
    CConvertError(ConvertResult result, const std::string& reason, FailureLog log = FailureLog::Pending)
        : std::runtime_error(reason), m_result(result), m_log(log)
    {
    }

    ConvertResult GetResult() const { return m_result; }
    bool IsLogged() const { return m_log == FailureLog::Written; }

private:
    ConvertResult m_result;
    FailureLog m_log;
};
