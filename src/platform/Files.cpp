/*
 * Locates the folders for temporary and application data, makes private files and folders, and
 * replaces a file by way of a copy beside it. Temporary names are random and CreateNew refuses one
 * that is taken, so a clash ends in an error and not in a shared file. GetHomeFolder can fall back
 * on GetTemporaryFolder, so even asking for the data folder may make a folder or throw.
 */
#include "platform/Files.h"

#include "platform/File.h"
#include "platform/SystemError.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr std::string_view kTemporaryExtension = ".tmp";
constexpr std::size_t kCopyBlockSize = 1 << 16;
constexpr auto kOrdinaryFile =
    kPrivateFile | fs::perms::group_read | fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;

std::optional<fs::path> GetFolderVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? std::optional<fs::path>(value) : std::nullopt;
}

/// Anyone can put a folder or a link of the expected name into a shared temporary folder.
bool IsPrivateFolder(const fs::path& folder)
{
    struct stat status {};
    // lstat does not follow a link, so a link fails the folder test wherever it leads. Mode 0700
    // passes and 0750 does not.
    return lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

fs::path GetHomeFolder()
{
    if (const auto home = GetFolderVariable("HOME"))
        return fs::absolute(*home);
    // The accounts of services and containers often have no home.
    const passwd* user = getpwuid(geteuid());
    std::error_code ignored;
    return user && fs::is_directory(user->pw_dir, ignored) ? user->pw_dir : GetTemporaryFolder();
}

std::string MakeTemporaryName(std::string_view prefix)
{
    std::random_device source;
    const auto number = std::uniform_int_distribution<std::uint64_t>()(source);
    return std::string(prefix).append(std::to_string(number)).append(kTemporaryExtension);
}

std::error_code CheckReplaceable(const fs::path& target, fs::file_status status)
{
    // A rename would put a regular file in the place of a device or a pipe, so these are refused.
    if (!fs::is_regular_file(status))
        return make_error_code(fs::is_directory(status) ? std::errc::is_a_directory : std::errc::invalid_argument);
    // A rename needs write access to the folder only. Without this test a read-only target would
    // be replaced.
    return access(target.c_str(), W_OK) == 0 ? std::error_code() : GetLastError();
}

std::error_code CopyContent(const fs::path& source, File& output)
{
    File input = File::OpenForReading(source);
    if (!input.IsOpen())
        return GetLastError();

    std::vector<char> block(kCopyBlockSize);
    std::error_code error;
    // A short block marks the end of the source. 100,000 bytes take two rounds, of 65,536 and
    // 34,464; exactly 65,536 bytes take a second round that writes nothing.
    for (std::size_t count = block.size(); count == block.size() && !error;) {
        count = input.Read(block, error);
        if (!error)
            error = output.Write({block.data(), count});
    }
    // The data must be on the disk before ReplaceFile renames the copy, or a crash could leave the
    // target's name on incomplete content. Close is checked too, because some file systems report
    // a failed write only there.
    if (!error)
        error = output.Flush();
    return error ? error : output.Close();
}

} // namespace

fs::path GetTemporaryFolder()
{
    const fs::path shared = fs::absolute(GetFolderVariable("TMPDIR").value_or("/tmp"));
    const fs::path folder = shared / ("vellumix-" + std::to_string(geteuid()));
    // An existing entry is normal after the first run. Whether it is a fit folder is decided by
    // IsPrivateFolder below, which therefore has to follow.
    if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        const std::error_code error = GetLastError();
        throw fs::filesystem_error("Cannot make the temporary folder", folder, error);
    }
    if (!IsPrivateFolder(folder))
        throw fs::filesystem_error("The temporary folder is not private", folder,
                                   make_error_code(std::errc::permission_denied));
    return folder;
}

fs::path CreateTemporaryFile(std::string_view prefix)
{
    const fs::path path = GetTemporaryFolder() / MakeTemporaryName(prefix);
    // After a failure the unnamed File holds no descriptor, so its destructor makes no system call
    // that could replace the error.
    if (!File::CreateNew(path, kPrivateFile).IsOpen()) {
        const std::error_code error = GetLastError();
        throw fs::filesystem_error("Cannot make a temporary file", path, error);
    }
    return path;
}

fs::path GetApplicationDataFolder()
{
    const auto chosen = GetFolderVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules demand.
    return chosen && chosen->is_absolute() ? *chosen : GetHomeFolder() / ".local" / "share";
}

std::error_code CreatePrivateFolder(const fs::path& folder)
{
    std::error_code error;
    if (fs::is_directory(folder, error))
        return {};

    fs::path current;
    for (const fs::path& name : folder) {
        current /= name;
        if (mkdir(current.c_str(), S_IRWXU) == 0)
            continue;
        // mkdir also fails for a folder that exists already or that another process has just made,
        // so only a name that is still no folder counts as a failure. The reason is saved before
        // is_directory can overwrite it.
        const std::error_code refusal = GetLastError();
        if (!fs::is_directory(current, error))
            return refusal;
    }
    return {};
}

std::error_code ReplaceFile(const fs::path& source, const fs::path& target)
{
    std::error_code error;
    // Links are resolved first, so that the rename replaces the file behind a link and not the
    // link itself.
    const fs::path place = fs::weakly_canonical(target, error);
    if (error)
        return error;
    std::error_code ignored;
    const fs::file_status old = fs::status(place, ignored);
    if (fs::exists(old) && (error = CheckReplaceable(place, old)))
        return error;

    // Only a rename within one folder is sure to be a single step.
    const fs::path copy = place.parent_path() / MakeTemporaryName(".vellumix");
    // The copy of an existing target starts private, so nobody else can open it before the old
    // permissions are set. A new target gets 0666 less the user's mask.
    File output = File::CreateNew(copy, fs::exists(old) ? kPrivateFile : kOrdinaryFile);
    if (!output.IsOpen())
        return GetLastError();
    if (fs::exists(old))
        fs::permissions(copy, old.permissions() & fs::perms::all, ignored);

    error = CopyContent(source, output);
    if (!error)
        fs::rename(copy, place, error);
    // The copy is removed with a separate error code, so the caller gets the failure that
    // mattered.
    if (error)
        fs::remove(copy, ignored);
    return error;
}

} // namespace platform
