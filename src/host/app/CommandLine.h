#pragma once

#include <filesystem>
#include <optional>
#include <variant>

namespace halvo {

enum class ExitCode { Success = 0, NotWritten = 1, WrongUsage = 2 };

struct Options {
    std::filesystem::path input;
    std::optional<std::filesystem::path> output;
    bool overwrites = false;
};

/// The options; or, after it has printed the help, the version or what is wrong, the code to exit with.
std::variant<Options, ExitCode> ParseCommandLine(int argumentCount, const char* const* arguments);

} // namespace halvo
