#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Sets an environment variable, or removes it, while it lives.
class ScopedVariable {
public:
    ScopedVariable(std::string name, const std::optional<std::string>& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

/// A fresh folder that takes the temporary files, the application data and the log while it lives, and goes with it.
/// Make it the first member of a fixture.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();

    /// A folder, empty at first, for the test's own files.
    std::filesystem::path Folder() const { return m_root / "files"; }
    std::filesystem::path Path(const std::filesystem::path& name) const { return Folder() / name; }
    /// Writes a file in that folder, with the folders above it, and answers its path.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const;

    std::filesystem::path TemporaryFolder() const { return m_root / "tmp"; } ///< TMPDIR
    std::filesystem::path DataFolder() const { return m_root / "data"; }     ///< XDG_DATA_HOME
    std::filesystem::path LogFolder() const { return m_root / "VellumixLog"; }

    /// All that was logged, without time stamps: "Origin[?ER],message\n" for each line.
    std::string Log() const;
    /// The same, a line each, without the line feeds.
    std::vector<std::string> LogLines() const;
    /// Those lines that hold the text.
    std::vector<std::string> LogLinesWith(std::string_view text) const;
    /// The files and folders that lie in the two temporary folders, which themselves are meant to stay.
    std::vector<std::filesystem::path> Leftovers() const;

private:
    std::filesystem::path m_root;
    std::filesystem::path m_previousHostFolder;
    ScopedVariable m_temporaryVariable;
    ScopedVariable m_dataVariable;
};

/// Throws when the file cannot be read.
std::string ReadFile(const std::filesystem::path& path);

/// The day files of a log folder, in the form of Sandbox::Log.
std::string ReadLog(const std::filesystem::path& folder);
