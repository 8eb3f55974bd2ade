#pragma once

#include "support/Sandbox.h"

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

/// The real program, started with the real module beside it in a folder of the sandbox, where its log goes too.
class Halvopdf {
public:
    struct Setting {
        std::string locale = "C";
        std::string limits{};               ///< Options of the shell's ulimit.
        std::optional<std::string> typed{}; ///< Gives it a terminal, on which this is typed.
    };
    struct Result {
        int code = 0; ///< The exit code, or 128 and the signal.
        std::string output;
    };

    Halvopdf(const Sandbox& sandbox, const std::vector<std::string>& arguments, const Setting& setting);
    Halvopdf(const Halvopdf&) = delete;
    Halvopdf& operator=(const Halvopdf&) = delete;

    void Signal(int number) const;
    /// Must be called once.
    Result Wait();

private:
    pid_t m_process = 0;
    int m_output = -1;
};
