/*
 * Stands in for the plug-in's dialogs during a command-line run and works out from them whether
 * the conversion succeeded. AskSavePath fixes the target, notes which file is there already and
 * checks for obstacles; messages and questions that follow update the failure text and the success
 * flag. IsTargetWritten and TellFailure then read that state, so they are meaningful only after
 * the command has ended.
 */
#include "host/app/TerminalDesktop.h"

#include "platform/Process.h"
#include "platform/Text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace halvo {
namespace {

namespace fs = std::filesystem;

// None when stat fails, as for a file that does not exist. Symbolic links are followed, so the
// identity is that of the file they lead to.
std::optional<FileIdentity> Identify(const fs::path& file)
{
    struct stat status {};
    if (stat(file.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_ino, status.st_ctim.tv_sec, status.st_ctim.tv_nsec};
}

/// A new file is made beside the target and then takes its place.
std::error_code CheckWritable(const fs::path& target, bool exists)
{
    std::error_code error;
    // Links are resolved first, since the folder that matters is the one holding the real file.
    // Creating an entry there needs both write and search permission.
    const fs::path folder = fs::weakly_canonical(target, error).parent_path() / "";
    if (!error && (access(folder.c_str(), W_OK | X_OK) != 0 || (exists && access(target.c_str(), W_OK) != 0)))
        error.assign(errno, std::generic_category());
    return error;
}

} // namespace

std::optional<fs::path> TerminalDesktop::AskSavePath(const platform::SaveFileRequest& request)
{
    std::error_code ignored;
    m_target = fs::absolute(m_options.output.value_or(request.proposedPath), ignored);
    // This has to be taken before anything is written, because IsTargetWritten compares against
    // it.
    m_oldFile = Identify(m_target);
    m_failure = FindObstacle(request);
    return m_failure ? std::nullopt : std::optional(m_target);
}

std::optional<std::string> TerminalDesktop::FindObstacle(const platform::SaveFileRequest& request) const
{
    std::error_code ignored;
    const bool exists = m_oldFile.has_value();
    if (fs::equivalent(m_target, m_options.input, ignored))
        return std::string(kTargetIsInput.Get());
    if (exists && !fs::is_regular_file(m_target, ignored))
        return std::string(kTargetIsNoFile.Get());
    if (const std::error_code error = CheckWritable(m_target, exists))
        return std::string(kTargetUnwritable.Get()) + " (" + error.message() + ")";
    // The question comes last, so that nobody is asked about a target that would be refused
    // anyway.
    if (exists && request.promptBeforeOverwrite && !m_options.overwrites &&
        !m_terminal.Ask(m_target.string() + ": " + std::string(kAskOverwrite.Get())))
        return std::string(kTargetExists.Get());
    return std::nullopt;
}

// Every message of the command says why it did not succeed, and the first reason is the one that counts.
void TerminalDesktop::ShowMessage(const platform::Message& message)
{
    if (!m_failure)
        m_failure = platform::ToUtf8(message.text);
}

bool TerminalDesktop::AskYesNo(const platform::Message& question)
{
    // A question of another kind than Failure is taken as news of success. A no to a failure
    // question, which is also the answer when no terminal can reply, records the target as
    // unwritable; a yes leaves m_failure alone.
    const bool isAboutFailure = question.kind == platform::MessageKind::Failure;
    m_hasHeardOfSuccess = !isAboutFailure;
    const bool isYes = m_terminal.Ask(platform::ToUtf8(question.text));
    if (isAboutFailure && !isYes)
        m_failure = kTargetUnwritable.Get();
    return isYes;
}

void TerminalDesktop::OpenFile(const fs::path& file)
{
    if (const std::error_code error = platform::StartViewer(file))
        m_terminal.Tell(file.string(), std::string(kViewerFailed.Get()) + " (xdg-open: " + error.message() + ")");
}

bool TerminalDesktop::IsTargetWritten() const
{
    const std::optional<FileIdentity> file = Identify(m_target);
    return m_hasHeardOfSuccess && file && file != m_oldFile;
}

void TerminalDesktop::TellFailure() const
{
    // The target is still empty if AskSavePath was never reached, and then the line names the
    // input.
    const fs::path& subject = m_target.empty() ? m_options.input : m_target;
    m_terminal.Tell(subject.string(), m_failure.value_or(std::string(kNotWritten.Get())));
}

} // namespace halvo
