/*
 * Captures errno as an error code and turns error codes into text.
 */
#include "platform/SystemError.h"

#include <cerrno>
#include <cstring>

namespace platform {

std::error_code GetLastError()
{
    return {errno, std::generic_category()};
}

std::string GetSystemMessage(std::error_code error)
{
    if (error.category() != std::generic_category() && error.category() != std::system_category())
        return error.message();
    // Unlike strerror, this ignores the locale; an unknown number gives null.
    const char* text = strerrordesc_np(error.value());
    return text ? text : "";
}

} // namespace platform
