/*
 * Redirects the process to a throwaway folder through environment variables and the global host
 * folder, then reads back what was written there. The constructor remembers the old settings as it
 * replaces them; destruction puts them back and deletes the folder. LogLinesWith, LogLines and Log
 * build on one another down to ReadLog, so each call reads the files anew. The settings hold for
 * the whole process, so nested sandboxes must end in reverse order.
 */
#include "support/Sandbox.h"

#include "shell/services/Log.h"
#include "shell/services/ModuleState.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

namespace {

void SetVariable(const std::string& name, const std::optional<std::string>& value)
{
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}

fs::path MakeFreshFolder()
{
    // Asked once, so that one sandbox does not come to lie in the temporary folder of another.
    static const fs::path parent = fs::temp_directory_path();
    std::string name = (parent / "vellumix-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the Xs in this buffer, so the string holds the real path
    // afterwards.
    if (!mkdtemp(name.data()))
        throw std::runtime_error("Cannot make " + name);
    return name;
}

} // namespace

ScopedVariable::ScopedVariable(std::string name, const std::optional<std::string>& value) : m_name(std::move(name))
{
    // Copied before the variable is changed, as setenv may invalidate the pointer. A variable that
    // was unset stays nullopt and is removed again at the end.
    if (const char* previous = std::getenv(m_name.c_str()))
        m_previous = previous;
    SetVariable(m_name, value);
}

ScopedVariable::~ScopedVariable()
{
    SetVariable(m_name, m_previous);
}

// The order of the members matters: m_root must exist before the host folder and both variables
// are derived from it.
Sandbox::Sandbox()
    : m_root(MakeFreshFolder()), m_previousHostFolder(std::exchange(g_szHostFolder, m_root)),
      m_temporaryVariable("TMPDIR", TemporaryFolder()), m_dataVariable("XDG_DATA_HOME", DataFolder())
{
    CloseLogFile();
    for (const fs::path& folder : {Folder(), TemporaryFolder(), DataFolder()})
        fs::create_directory(folder);
}

Sandbox::~Sandbox()
{
    // The log is closed before its folder is deleted. The two variables are restored only after
    // this body, when the members are destroyed.
    CloseLogFile();
    g_szHostFolder = m_previousHostFolder;
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

fs::path Sandbox::Write(const fs::path& name, std::string_view bytes) const
{
    const fs::path path = Path(name);
    fs::create_directories(path.parent_path());
    // The flush makes a failed write show in this condition; the stream is closed before the path
    // is answered.
    if (!(std::ofstream(path, std::ios::binary) << bytes << std::flush))
        throw std::runtime_error("Cannot write " + path.string());
    return path;
}

std::string Sandbox::Log() const
{
    return ReadLog(LogFolder());
}

std::vector<std::string> Sandbox::LogLines() const
{
    std::vector<std::string> lines;
    std::istringstream log(Log());
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Sandbox::LogLinesWith(std::string_view text) const
{
    std::vector<std::string> lines = LogLines();
    std::erase_if(lines, [&](const std::string& line) { return line.find(text) == std::string::npos; });
    return lines;
}

std::vector<fs::path> Sandbox::Leftovers() const
{
    std::vector<fs::path> leftovers;
    for (const fs::path& root : {TemporaryFolder(), DataFolder()}) {
        std::error_code missing;
        // Folders directly below a root are passed over, but not what they hold: "tmp/a" is left
        // out, while "tmp/a/b" and "tmp/c.txt" are listed. A missing root gives no entries.
        for (fs::recursive_directory_iterator entry(root, missing), end; entry != end; ++entry)
            if (entry.depth() > 0 || !entry->is_directory())
                leftovers.push_back(entry->path());
    }
    return leftovers;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream input(path, std::ios::binary);
    if (!input)
        throw std::runtime_error("Cannot read " + path.string());
    std::ostringstream bytes;
    bytes << input.rdbuf();
    return bytes.str();
}

std::string ReadLog(const fs::path& folder)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    constexpr std::string_view kPrefix = ",Vellumix::";

    std::error_code missing;
    std::string log;
    // The set sorts the files by path, since a folder is listed in no fixed order. A missing
    // folder gives an empty log.
    for (const fs::path& file : std::set<fs::path>(fs::directory_iterator(folder, missing), {})) {
        std::istringstream lines(ReadFile(file).erase(0, kByteOrderMark.size()));
        for (std::string line; std::getline(lines, line);) {
            const std::size_t prefix = line.find(kPrefix);
            // Cuts everything up to the end of the prefix: "12:00,Vellumix::Export,done" becomes
            // "Export,done". A line without the prefix is kept whole.
            log.append(line, prefix == std::string::npos ? 0 : prefix + kPrefix.size()).append("\n");
        }
    }
    return log;
}
