/*
 * Packs folders into archives, unpacks them and checks the results, including the failures and
 * what they leave on disk. Several tests write files below "in", call Pack and then Unpack, and
 * look at what appears in the output folder. Unreadable archives come from changing one byte of
 * the central directory between those two calls. The other tests drive the writer, the work folder
 * and the entry name helper directly.
 */
#include "hwpx/HwpxFixture.h"

#include "hwpx/ZipWriter.h"
#include "support/FileSizeLimit.h"

#include <algorithm>
#include <optional>
#include <random>

namespace {

namespace fs = std::filesystem;
using namespace testing;

// Fields of a record of the central directory.
constexpr std::size_t kVersionNeeded = 6;
constexpr std::size_t kMethod = 10;
constexpr std::size_t kChecksum = 16;
// The name follows the fixed 46 bytes of a record, so the record starts 46 bytes before it.
constexpr std::size_t kName = 46;

// The default seed gives the same bytes in each run, and they are too random to shrink when
// deflated, which the test with the size limit relies on.
std::string Noise(std::size_t size)
{
    std::string bytes(size, '\0');
    std::ranges::generate(bytes, std::mt19937());
    return bytes;
}

class Zip : public Test {
protected:
    void Pack() const { PackFolder(archive, sandbox.Path("in")); }
    void Unpack() const { CHWPXContainer::ExtractTemplate(archive, out); }

    void SetDirectoryField(std::string_view entry, std::size_t field, char value) const
    {
        std::string bytes = ReadFile(archive);
        // The local headers come before the central directory, so the last occurrence of the name
        // is the one in the directory. The name must not also end a longer entry name. If it is
        // absent, the position wraps to a huge number and at() throws.
        bytes.at(bytes.rfind(entry) - kName + field) = value;
        sandbox.Write(archive.filename(), bytes);
    }

    Sandbox sandbox;
    fs::path archive = sandbox.Path("archive.zip");
    fs::path out = sandbox.Path("new/out");
};

TEST_F(Zip, UnpacksWhatWasPackedButForEmptyFiles)
{
    const std::string large = Noise((1 << 20) + 5);
    sandbox.Write("in/a/b/c.bin", large);
    sandbox.Write("in/folder/empty.txt", "");
    Pack();
    Unpack();

    // A plain comparison keeps a failure from printing a megabyte of noise twice, as EXPECT_EQ
    // would.
    EXPECT_TRUE(ReadFile(out / "a/b/c.bin") == large);
    EXPECT_TRUE(fs::is_empty(out / "folder"));
}

TEST_F(Zip, SkipsAnEntryOfANewerFormat)
{
    sandbox.Write("in/known.txt", "1");
    sandbox.Write("in/newer.txt", "2");
    Pack();
    // 63 is the highest version that is still unpacked; an entry that needs 64 is left out without
    // an error.
    SetDirectoryField("known.txt", kVersionNeeded, 63);
    SetDirectoryField("newer.txt", kVersionNeeded, 64);
    Unpack();

    EXPECT_TRUE(fs::exists(out / "known.txt"));
    EXPECT_FALSE(fs::exists(out / "newer.txt"));
}

TEST_F(Zip, RefusesToUnpackWhatItCannotRead)
{
    EXPECT_THAT([&] { Unpack(); }, FailsWith("cannot open zip file"));

    sandbox.Write("in/entry.txt", "text");
    for (const std::size_t field : {kMethod, kChecksum}) {
        // Packing again replaces the byte that the last round changed, so each round tests one
        // field alone.
        Pack();
        SetDirectoryField("entry.txt", field, 77);
        EXPECT_THAT([&] { Unpack(); }, FailsWith("암호오류"));
    }
}

TEST_F(Zip, SaysWhyItCannotMakeAFolder)
{
    sandbox.Write("in/entry.txt", "text");
    Pack();
    out = sandbox.Write("file", "in the way");
    EXPECT_THAT([&] { Unpack(); }, FailsWith("Could not create directory because a file with the same name exists"));
    // Common file systems allow at most 255 characters in a name, so this folder cannot be made
    // even though nothing is in its way.
    out = sandbox.Path(std::string(300, 'n'));
    EXPECT_THAT([&] { Unpack(); }, FailsWith("Could not create directory"));
}

TEST_F(Zip, OwnsOnlyTheWorkFolderThatItMade)
{
    const fs::path blocker = sandbox.Write("hwpx1", "not ours");
    EXPECT_THAT([&] { CHWPXContainer::CreateWorkFolder(sandbox.Path("hwpx1.tmp")); },
                FailsWith("Could not create directory because a file with the same name exists"));
    EXPECT_EQ(ReadFile(blocker), "not ours");

    // The folder takes the given name without its extension. The optional lets the test end the
    // owner's life early and see the folder go with it.
    std::optional<CTemporaryPath> folder(CHWPXContainer::CreateWorkFolder(sandbox.Path("hwpx2.tmp")));
    EXPECT_TRUE(fs::is_directory(sandbox.Path("hwpx2")));
    folder.reset();
    EXPECT_FALSE(fs::exists(sandbox.Path("hwpx2")));
}

TEST(EntryNames, HaveTheirFolderBeforeTheLastBackslashOrElseSlash)
{
    // A backslash wins even when a slash follows it: "a\b/c/d.txt" is cut at the backslash and
    // gives "a".
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Contents/header.xml", "Contents"},
        {"BinData/", "BinData"},
        {"mimetype", ""},
        {"a\\b\\c.txt", "a\\b"},
        {"a\\b/c/d.txt", "a"},
        {"a/b\\c.txt", "a/b"},
    };
    for (const auto& [name, parent] : cases)
        EXPECT_EQ(GetParentPath(name), parent) << name;
}

TEST_F(Zip, PutsTheMimetypeFirstAndDeflatesIt)
{
    ZipWriter writer(archive);
    // The mimetype is added last and still has to be listed first, while the other two keep their
    // order.
    for (const std::string name : {"z.txt", "Preview/PrvText.txt", "mimetype"})
        AddFileRelative(writer, sandbox.Write("in/" + name, "x"), sandbox.Path("in"));
    writer.Close();

    EXPECT_THAT(PackageReader(archive).EntryNames(), ElementsAre("mimetype", "z.txt", "Preview/PrvText.txt"));
    const std::string bytes = ReadFile(archive);
    constexpr char kDeflated = 8;
    EXPECT_EQ(bytes.at(bytes.rfind("mimetype") - kName + kMethod), kDeflated);
}

TEST_F(Zip, ReportsEveryFailureToPackAndLeavesNothing)
{
    ZipWriter writer(archive);
    EXPECT_THAT([&] { AddFileRelative(writer, sandbox.Path("missing"), sandbox.Folder()); },
                FailsWith("cannot open input file"));

    // The small archive fails only when its buffer is flushed.
    for (const std::size_t size : {200, 200'000}) {
        sandbox.Write("in/noise.bin", Noise(size));
        // The archive needs at least 116 bytes besides the noise: 30 and 46 for the two headers,
        // 18 for the name written twice and 22 for the end record. The limit has to end with its
        // round, because the next one writes 200,000 bytes of input.
        const FileSizeLimit fullDisk(size + 60);
        EXPECT_THAT([&] { Pack(); }, FailsWith("cannot open output file"));
    }
    archive = sandbox.Path("missing/archive.zip");
    EXPECT_THAT([&] { Pack(); }, FailsWith("cannot open output file"));
    // The one entry left is the folder "in", so neither a partial archive nor the folder "missing"
    // remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(sandbox.Folder()), {}), 1);
}

} // namespace
