/*
 * Exercises the small helpers for identifiers, files, paths, texts and temporary paths. The file
 * tests work in a sandbox of their own, and where a helper logs its failures the log is compared
 * as well. Many inputs sit on both sides of a limit, such as a block size, a path length or the
 * edge of a character range.
 */
#include "shell/services/CTemporaryPath.h"
#include "shell/services/FileUtilities.h"
#include "shell/services/Identifiers.h"
#include "shell/services/TextUtilities.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

#include <set>

namespace fs = std::filesystem;

namespace {

struct FileUtilities : testing::Test {
    Sandbox sandbox;
};

} // namespace

TEST(Identifiers, UseTwentyEightBitsAndDoNotRepeatSoon)
{
    std::set<std::uint32_t> ids;
    for (int i = 0; i < 1000; ++i)
        ids.insert(GetRandomID());
    // A thousand draws from 2^28 values hardly ever collide, so the limit leaves ample room for
    // chance.
    EXPECT_GT(ids.size(), 990U);
    // The set is sorted, so this is the largest identifier. A result of 1 means that bit 27 occurs
    // and that no higher bit does.
    EXPECT_EQ(*ids.rbegin() >> 27, 1U);
}

TEST_F(FileUtilities, FilesCompareBySizeAndThenByUnsignedBytes)
{
    // Differences behind 4096 or 8192 equal bytes show that comparing goes on past the first
    // block. "zz" against "a" gives -1 although the source is both longer and greater: the size
    // decides first. 0x80 has to count as 128, since as a signed char it would be below 0x7F.
    const std::string block(4096, 'x');
    const struct {
        std::string source;
        std::string destination;
        int expected;
    } cases[] = {{"", "", 0},     {block, block, 0},   {block + "a", block + "b", -1},
                 {"zz", "a", -1}, {"\x80", "\x7F", 1}, {block + block + "b", block + block + "a", 1}};
    for (const auto& [source, destination, expected] : cases)
        EXPECT_EQ(CompareFile(sandbox.Write("a", source), sandbox.Write("b", destination)), expected) << source.size();
}

TEST_F(FileUtilities, AFileThatCannotBeReadDiffersFromAll)
{
    const fs::path empty = sandbox.Write("empty", "");
    const fs::path missing = sandbox.Path("missing");
    EXPECT_EQ(CompareFile(missing, empty), -1);
    EXPECT_EQ(CompareFile(empty, missing), -1);
    // A folder gives -1 as well but leaves no line in the log, which holds only the two failures
    // to open a file.
    EXPECT_EQ(CompareFile(sandbox.Folder(), empty), -1);
    EXPECT_EQ(sandbox.Log(), "CompareFile,Failure on fopen to open sourceFile " + missing.string() + ", error=2\n" +
                                 "CompareFile,Failure on fopen to open destFile " + missing.string() + ", error=2\n");
}

TEST_F(FileUtilities, LongPathsAreNotCut)
{
    // Each name stays within the usual limit of 255 bytes, while the whole path is longer than
    // 400.
    const fs::path folder = fs::path(std::string(200, 'a')) / std::string(200, 'b');
    const fs::path file = sandbox.Write(folder / "1", "abc");
    EXPECT_EQ(GetFileSizeByPath(file), 3U);
    EXPECT_TRUE(PathFileExistsLong(file));
    EXPECT_FALSE(PathFileExistsLong(sandbox.Path(folder / "2")));
    EXPECT_TRUE(IsDirectoryPath(sandbox.Path(folder)));
    EXPECT_FALSE(IsDirectoryPath(file));
}

TEST_F(FileUtilities, PathsAreJoinedAndSplit)
{
    // The strings are compared because two paths are equal even if one has a doubled separator. A
    // folder of "/" acts like an empty one and leaves "b" relative, and an absolute second part
    // replaces the first.
    EXPECT_EQ(CombinePath("/a", "b").string(), "/a/b");
    EXPECT_EQ(CombinePath("/a/", "b").string(), "/a/b");
    EXPECT_EQ(CombinePath("/", "b").string(), "b");
    EXPECT_EQ(CombinePath("", "b").string(), "b");
    EXPECT_EQ(CombinePath("/a", "/b").string(), "/b");
    EXPECT_TRUE(FindFileExtension("/a/b.tar.PNG") == u"PNG");
    EXPECT_FALSE(FindFileExtension("/a.d/b"));
}

TEST_F(FileUtilities, OnlyAStampedBinaryHasAVersion)
{
    const std::string module = ReadFile(MODULE_PATH);
    EXPECT_EQ(GetFileVersionText(MODULE_PATH), MODULE_VERSION);
    EXPECT_EQ(GetFileVersionText("/bin/sh"), "");
    // The first 1000 bytes alone yield no version, and the result is an empty text and not an
    // error.
    EXPECT_EQ(GetFileVersionText(sandbox.Write("cut", module.substr(0, 1000))), "");
    EXPECT_EQ(GetFileVersionText(sandbox.Path("missing")), "");
}

TEST_F(FileUtilities, RemovingAFolderFollowsNoLinkAndSparesDotFiles)
{
    const fs::path outside = sandbox.Write("outside/file", "");
    // Deleting a file needs write permission on its folder, not on the file itself, so a read-only
    // file does not stop the removal.
    fs::permissions(sandbox.Write("tree/a/b/locked", ""), fs::perms::owner_read);
    fs::create_directory_symlink(outside.parent_path(), sandbox.Path("tree/link"));
    // The result is an error code, so false means success. Below, a folder that is already gone
    // counts as success too.
    EXPECT_FALSE(RemoveFolder(sandbox.Path("tree")));
    EXPECT_FALSE(fs::exists(sandbox.Path("tree")));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_FALSE(RemoveFolder(sandbox.Path("tree")));

    const fs::path hidden = sandbox.Write("tree/.hidden", "");
    EXPECT_EQ(RemoveFolder(sandbox.Path("tree")), std::errc::directory_not_empty);
    EXPECT_TRUE(fs::exists(hidden));
}

TEST_F(FileUtilities, ATemporaryPathGoesWithItsLastOwner)
{
    const fs::path file = sandbox.Write("file", "");
    const fs::path released = sandbox.Write("released", "");
    {
        CTemporaryPath owner(sandbox.Write("folder/file", "").parent_path());
        // Assigning deletes what the owner held before, here the folder with the file in it. The
        // move below hands the new path on, and the file goes when the heir is destroyed.
        owner = CTemporaryPath(file);
        EXPECT_FALSE(fs::exists(sandbox.Path("folder")));
        const CTemporaryPath heir = std::move(owner);
        EXPECT_TRUE(fs::exists(file));
        // Release gives up the path, so the end of this temporary object leaves the file in place.
        CTemporaryPath(released).Release();
    }
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(released));
}

TEST(TextUtilities, KnowDigitsAndLetters)
{
    EXPECT_TRUE(IsAllDigits(u"0129"));
    // An empty text passes, so a caller that needs a number has to check for emptiness itself. The
    // full-width digit below does not count as a digit.
    EXPECT_TRUE(IsAllDigits(u""));
    EXPECT_FALSE(IsAllDigits(u"12a"));
    EXPECT_FALSE(IsAllDigits(u"\uFF11"));
    for (const char16_t* text : {u"1A", u"z", u"\u00C0", u"\u1FFF", u"\u2C00", u"한"})
        EXPECT_TRUE(HasLetter(text));
    // These are the direct neighbours of the accepted ranges: the signs around A to Z and a to z,
    // then U+00BF, U+2000 and U+2BFF.
    EXPECT_FALSE(HasLetter(u"1@[`{\u00BF\u2000\u2BFF"));
}

TEST(TextUtilities, TellMissingTextsFromPresentOnes)
{
    EXPECT_EQ(CompareTextNoCase(u"Été", u"éTÉ"), 0);
    // By code unit "a" (0x61) would come after "B" (0x42), so this holds only without regard to
    // case. A missing text sorts after a present one.
    EXPECT_LT(CompareTextNoCase(u"a", u"B"), 0);
    EXPECT_GT(CompareTextNoCase(nullptr, u"a"), 0);
    EXPECT_LT(CompareTextNoCase(u"a", nullptr), 0);
    EXPECT_EQ(CompareTextNoCase(nullptr, nullptr), 0);
    EXPECT_EQ(Utf8ToWide("한글"), u"한글");
    // The length counts bytes, and one Hangul syllable takes three of them in UTF-8.
    EXPECT_EQ(Utf8ToWide("한글", 3), u"한");
    EXPECT_EQ(WideToUtf8Alloc(u"한"), "한");
    EXPECT_FALSE(WideToUtf8Alloc(u""));
    EXPECT_FALSE(DuplicateWide(nullptr));
}
