/*
 * Checks temporary files, private folders, the data folder and the replacing of files, all on a
 * real file system inside a sandbox. Permissions are compared as octal modes. Functions that
 * return an error code are tested as booleans, where true means failure, so EXPECT_FALSE expects
 * success. Counting the sandbox's entries afterwards shows whether a replacement left a working
 * copy behind.
 */
#include "platform/Files.h"

#include "support/Sandbox.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <iterator>

namespace fs = std::filesystem;
using namespace platform;

namespace {

struct Files : testing::Test {
    static int Mode(const fs::path& path) { return static_cast<int>(fs::status(path).permissions()); }
    auto CountFiles() const { return std::distance(fs::directory_iterator(sandbox.Folder()), {}); }

    Sandbox sandbox;
};

/// Makes the disk look full to a file that grows beyond a size.
class FileSizeLimit {
public:
    // By default the signal sent at the limit ends the process. Ignored, it lets the write fail
    // with an error that the tested code can report. It must be ignored before the limit is set.
    explicit FileSizeLimit(rlim_t bytes) : m_handler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // Only the soft limit is lowered. A process without privileges could not raise the hard
        // one again.
        const rlimit limit{bytes, m_previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_previous{};
    void (*m_handler)(int);
};

} // namespace

TEST_F(Files, TemporaryFilesAreNewAndPrivate)
{
    const fs::path first = CreateTemporaryFile("hwpx");
    EXPECT_NE(first, CreateTemporaryFile("hwpx"));
    EXPECT_EQ(first.parent_path().parent_path(), sandbox.TemporaryFolder());
    // The argument does not become the extension, and the file sits one level down, in a folder of
    // mode 0700.
    EXPECT_EQ(first.extension(), ".tmp");
    EXPECT_EQ(Mode(first), 0600);
    EXPECT_EQ(Mode(first.parent_path()), 0700);
    EXPECT_EQ(sandbox.Leftovers().size(), 2U);
}

TEST_F(Files, ATemporaryFolderThatOthersCanReachIsRefused)
{
    const fs::path folder = GetTemporaryFolder();
    fs::permissions(folder, fs::perms::all);
    EXPECT_THROW(GetTemporaryFolder(), fs::filesystem_error);

    fs::remove(folder);
    // The folder behind the link is private by itself, so the refusal must come from the link.
    fs::permissions(sandbox.Folder(), fs::perms::owner_all);
    fs::create_directory_symlink(sandbox.Folder(), folder);
    EXPECT_THROW(GetTemporaryFolder(), fs::filesystem_error);
}

TEST_F(Files, ApplicationDataFollowsTheXdgRules)
{
    EXPECT_EQ(GetApplicationDataFolder(), sandbox.DataFolder());
    const ScopedVariable home("HOME", "/home/someone");
    for (const char* unusable : {"", "relative"}) {
        const ScopedVariable data("XDG_DATA_HOME", unusable);
        EXPECT_EQ(GetApplicationDataFolder(), "/home/someone/.local/share");
    }
}

TEST_F(Files, PrivateFoldersAreMadeWithTheirParents)
{
    EXPECT_FALSE(CreatePrivateFolder(sandbox.Path("a/b")));
    EXPECT_FALSE(CreatePrivateFolder(sandbox.Path("a/b")));
    EXPECT_EQ(Mode(sandbox.Path("a")), 0700);
    EXPECT_EQ(Mode(sandbox.Path("a/b")), 0700);
    // The parent is a regular file, so no folder can be made below it.
    EXPECT_TRUE(CreatePrivateFolder(sandbox.Write("file", "") / "c"));
}

TEST_F(Files, ReplacingKeepsTheTargetsPermissionsAndLinks)
{
    const std::string content(200'000, 'n');
    const fs::path source = sandbox.Write("source", content);
    const fs::path target = sandbox.Write("target", "old");
    fs::permissions(target, static_cast<fs::perms>(0640));
    fs::create_symlink("target", sandbox.Path("link"));

    EXPECT_FALSE(ReplaceFile(source, sandbox.Path("link")));
    EXPECT_EQ(ReadFile(target), content);
    EXPECT_EQ(Mode(target), 0640);
    EXPECT_TRUE(fs::is_symlink(sandbox.Path("link")));
    // Source, target and link: the source is copied rather than moved, and nothing else remains.
    EXPECT_EQ(CountFiles(), 3);
}

TEST_F(Files, ANewTargetIsAnOrdinaryFileThoughItsSourceIsPrivate)
{
    EXPECT_FALSE(ReplaceFile(CreateTemporaryFile("a"), sandbox.Path("new")));
    EXPECT_EQ(Mode(sandbox.Path("new")), Mode(sandbox.Write("ordinary", "")));
}

TEST_F(Files, AFailedReplacementLeavesTheTargetAsItWas)
{
    const fs::path source = sandbox.Write("source", std::string(200'000, 'n'));
    const fs::path target = sandbox.Write("target", "old");
    const fs::path pipe = sandbox.Path("pipe");
    // A plain open of a pipe for writing waits for a reader, so a replacement that tried it would
    // hang here.
    mkfifo(pipe.c_str(), 0600);

    EXPECT_TRUE(ReplaceFile(sandbox.Path("missing"), target));
    EXPECT_TRUE(ReplaceFile(source, sandbox.Path("missing/target")));
    EXPECT_TRUE(ReplaceFile(source, sandbox.Folder()));
    EXPECT_TRUE(ReplaceFile(source, pipe));
    // The limit lasts just for this call and is lifted before the checks below. The copy breaks
    // off after half of its 200,000 bytes, and the target can still read "old" only if the new
    // content was never written straight into it.
    const std::error_code midway = [&] {
        const FileSizeLimit limit(100'000);
        return ReplaceFile(source, target);
    }();
    EXPECT_EQ(midway, std::errc::file_too_large);

    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(CountFiles(), 3);
}
