/*
 * Runs one conversion from the command line by playing host to a plug-in. Convert installs a
 * terminal desktop, opens the document, loads the plug-in and presses its first button; Run turns
 * exceptions thrown on the way into a message and an exit code.
 */
#include "host/app/CommandLine.h"
#include "host/app/PlugIn.h"
#include "host/app/Signals.h"
#include "host/app/TerminalDesktop.h"
#include "platform/Process.h"

namespace halvo {
namespace {

constexpr std::string_view kModuleName = "HalvoVellumix.so";

ExitCode Convert(const Options& options, Terminal& terminal)
{
    TerminalDesktop desktop(options, terminal);
    const platform::ScopedDesktop installed(desktop);
    Document document(std::filesystem::absolute(options.input), [&](int page, PageTrouble trouble) {
        if (!IsInterrupted())
            terminal.Tell(std::string(kPageWarning.Get()) + ' ' + std::to_string(page), Describe(trouble).Get());
    });
    Host host(document, terminal, desktop.GetSystemLanguage() == platform::Language::Korean);
    // Declared after the host, so it is destroyed before the host and the document are.
    const PlugIn plugIn(platform::GetExecutablePath().replace_filename(kModuleName));
    if (host.GetButtons().empty() || !host.GetButtons().front().execute)
        throw PlugInError("it has no button");

    const RibbonButton& button = host.GetButtons().front();
    // A button without an isEnabled callback counts as enabled.
    if (button.isEnabled && !button.isEnabled()) {
        terminal.Tell(options.input.string(), kCopyingForbidden.Get());
        return ExitCode::NotWritten;
    }
    CatchSignals();
    button.execute();
    // Success is judged by the written target, not by the button's call.
    if (desktop.IsTargetWritten())
        return ExitCode::Success;
    PassOnSignal();
    desktop.TellFailure();
    return ExitCode::NotWritten;
}

ExitCode Run(const Options& options)
{
    Terminal terminal;
    // The two specific handlers must stay ahead of std::exception, which would otherwise take any
    // error derived from it.
    try {
        return Convert(options, terminal);
    } catch (const OpenError& error) {
        terminal.Tell(options.input.string(), Describe(error.GetFailure()).Get());
    } catch (const PlugInError& error) {
        terminal.Tell(kPlugInUnusable.Get(), error.what());
    } catch (const std::exception& error) {
        terminal.Tell(kNotWritten.Get(), error.what());
    }
    return ExitCode::NotWritten;
}

} // namespace
} // namespace halvo

int main(int argumentCount, char** arguments)
{
    const auto parsed = halvo::ParseCommandLine(argumentCount, arguments);
    const auto* options = std::get_if<halvo::Options>(&parsed);
    // Without options, parsing has already settled the exit code and nothing is converted.
    return static_cast<int>(options ? halvo::Run(*options) : std::get<halvo::ExitCode>(parsed));
}
