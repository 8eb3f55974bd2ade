/*
 * Turns the argument vector into either filled Options or the code to exit with. CLI11 does the
 * parsing and printing, and whatever ends the parse early arrives as an exception in the one catch
 * block.
 */
#include "host/app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace halvo {

std::variant<Options, ExitCode> ParseCommandLine(int argumentCount, const char* const* arguments)
{
    std::string input, output;
    Options options;
    const CLI::Validator notEmpty([](const std::string& path) { return path.empty() ? "The path is empty" : ""; }, "");

    CLI::App command("Converts a PDF into an editable HWPX document.", "halvopdf");
    command.add_option("input", input, "The PDF to convert")->required()->type_name("FILE")->check(notEmpty);
    command.add_option("-o,--output", output, "The document to write; by default the input's name with .hwpx")
        ->type_name("FILE")
        ->check(notEmpty);
    command.add_flag("--force", options.overwrites, "Overwrite an existing document without asking");
    command.set_version_flag("--version", "halvopdf " HALVOPDF_VERSION);
    command.footer("Exit code 0: the document was written. 1: it was not. 2: wrong usage.");
    try {
        command.parse(argumentCount, arguments);
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for --help and --version. exit() prints the text and returns 0 for
        // those, giving Success; a missing input gives a nonzero code and so WrongUsage.
        return command.exit(error) == 0 ? ExitCode::Success : ExitCode::WrongUsage;
    }

    options.input = input;
    if (!output.empty())
        options.output = output;
    return options;
}

} // namespace halvo
