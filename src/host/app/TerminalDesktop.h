#pragma once

#include "host/app/CommandLine.h"
#include "host/app/Terminal.h"
#include "host/app/Texts.h"
#include "platform/Desktop.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace halvo {

/// A file's number, which may be given out again, and the seconds and nanoseconds of its last change.
using FileIdentity = std::tuple<std::uintmax_t, std::intmax_t, std::intmax_t>;

/// Answers the plug-in's dialogs from the command line and the terminal, and learns from them how its command ended.
class TerminalDesktop : public platform::Desktop {
public:
    TerminalDesktop(const Options& options, Terminal& terminal) : m_options(options), m_terminal(terminal) {}

    std::optional<std::filesystem::path> AskSavePath(const platform::SaveFileRequest& request) override;
    void ShowMessage(const platform::Message& message) override;
    bool AskYesNo(const platform::Message& question) override;
    void OpenFile(const std::filesystem::path& file) override;

    /// Whether the plug-in has said that it succeeded, and a new file is in the target's place.
    bool IsTargetWritten() const;
    /// One line on why it is not.
    void TellFailure() const;

private:
    std::optional<std::string> FindObstacle(const platform::SaveFileRequest& request) const;

    const Options& m_options;
    Terminal& m_terminal;
    std::filesystem::path m_target;
    std::optional<FileIdentity> m_oldFile;
    std::optional<std::string> m_failure;
    bool m_hasHeardOfSuccess = false;
};

} // namespace halvo
