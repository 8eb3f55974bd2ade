/*
 * Writes log lines into a sandbox folder and compares the files byte by byte. The tests go from
 * the form of one line, its markers and its length limit to the choice of the file by day, then to
 * failures and to several processes that write at once. Trouble with the log itself is expected in
 * the scripted desktop's debug output and not in a message box.
 */
#include "shell/services/Log.h"

#include "support/Sandbox.h"
#include "support/ScriptedDesktop.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testing::MatchesRegex;

namespace {

const std::string kMark = "\xEF\xBB\xBF";
constexpr platform::LocalTime kDay{2024, 2, 9, 3, 4, 5, 6};
constexpr platform::LocalTime kNextDay{2024, 2, 10};

struct Log : testing::Test {
    // The name follows from kDay, so tests that pass kDay know their file without asking for
    // today's date.
    fs::path DayFile() const { return sandbox.LogFolder() / "20240209.log"; }

    Sandbox sandbox;
    ScriptedDesktop desktop;
};

} // namespace

TEST_F(Log, ALineHoldsTimeOriginAndMessageInAPrivateFile)
{
    EXPECT_TRUE(WriteLogW(u"A::B", u"한글"));
    // Today's date is not known here, so the file is taken as the first entry of a folder that
    // holds nothing else.
    const fs::path file = fs::directory_iterator(sandbox.LogFolder())->path();
    EXPECT_THAT(file.filename().string(), MatchesRegex("2[0-9]{7}\\.log"));
    EXPECT_THAT(ReadFile(file), MatchesRegex(kMark + "[-0-9]{10} [:0-9]{12},Vellumix::A::B,한글\n"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FormatLogTime(kDay), "2024-02-09 03:04:05:006");
}

TEST_F(Log, FlagsChooseTheMarkers)
{
    // Without LOG_WRITE nothing is written, yet the call reports success. LOG_SYSTEM_ERROR adds no
    // marker of its own, and the error marker comes before the warning marker.
    EXPECT_TRUE(WriteLog("A", "unwritten", LOG_ERROR));
    EXPECT_TRUE(WriteLogW(u"A", u"unwritten", 0));
    WriteLog("A", "1", LOG_WRITE | LOG_SYSTEM_ERROR);
    WriteLog("A", "2", LOG_WRITE | LOG_ERROR);
    WriteLogW(u"A", u"3", LOG_WRITE | LOG_ERROR | LOG_WARNING);
    EXPECT_EQ(sandbox.Log(), "A,1\nA[?ER],2\nA[?ER][?WN],3\n");
}

TEST_F(Log, AnOriginOfMoreThan63UnitsCostsTheEndOfTheLine)
{
    // Each unit of the origin beyond 63 costs one unit at the end of the line. With 64 the line
    // feed is lost, so the next line's date follows directly after the text. With 65 the last
    // syllable goes too; it counts as one unit although it takes three bytes in UTF-8.
    WriteLog(std::string(63, 'a'), "whole");
    WriteLogW(std::u16string(64, u'b'), u"한글");
    WriteLog(std::string(65, 'c'), "한글");
    const std::string bytes = ReadFile(fs::directory_iterator(sandbox.LogFolder())->path());
    EXPECT_THAT(bytes, MatchesRegex(".*a,whole\n.*b,한글2.*c,한"));
}

TEST_F(Log, EachDayHasItsFileWithOneByteOrderMark)
{
    // The calls switch between files and come back, once after an explicit close. A file that
    // already has content must not get a second mark when it is opened again.
    WriteLogFile("one", kDay);
    WriteLogFileW(u"둘", kNextDay);
    AppendLogFileW(sandbox.Path("other.log"), u"셋");
    WriteLogFile("four", kNextDay);
    CloseLogFile();
    WriteLogFile("five", kDay);
    EXPECT_EQ(ReadFile(DayFile()), kMark + "onefive");
    EXPECT_EQ(ReadFile(sandbox.LogFolder() / "20240210.log"), kMark + "둘four");
    EXPECT_EQ(ReadFile(sandbox.Path("other.log")), kMark + "셋");
}

TEST_F(Log, ABlockedFolderOrFileLosesTheLineAndIsTriedAgain)
{
    // A plain file now stands where the log folder belongs. This failure is silent, while a day
    // file that cannot be opened is told to the debugger.
    fs::rename(sandbox.Write("obstacle", ""), sandbox.LogFolder());
    EXPECT_FALSE(WriteLogFile("lost", kDay));
    EXPECT_EQ(desktop.debugOutput, "");

    fs::remove(sandbox.LogFolder());
    fs::create_directory(sandbox.LogFolder());
    // A symbolic link in place of the day's file is refused, although its target exists.
    fs::create_symlink(sandbox.Write("victim", ""), DayFile());
    EXPECT_FALSE(WriteLogFile("lost", kDay));
    EXPECT_EQ(desktop.debugOutput, "Cannot open log file\n");

    fs::remove(DayFile());
    // A failure is not remembered: the next write opens the file anew, and the lines lost before
    // do not turn up later.
    EXPECT_TRUE(WriteLogFile("kept", kDay));
    EXPECT_EQ(ReadFile(DayFile()), kMark + "kept");
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(Log, AFailedWriteIsToldToTheDebuggerOnly)
{
    // Every write to /dev/full fails with ENOSPC, which is 28 or 0x1C. The result is still true,
    // so it does not tell whether the line reached the file.
    EXPECT_TRUE(AppendLogFileW("/dev/full", u"line"));
    EXPECT_EQ(desktop.debugOutput, "Write log fail : 0x1C\n");
}

TEST_F(Log, SeveralProcessesLoseNoLine)
{
    constexpr int kProcesses = 4;
    constexpr int kLines = 500;
    for (int process = 0; process < kProcesses; ++process) {
        if (fork() != 0)
            continue;
        for (int line = 0; line < kLines; ++line)
            WriteLogFile("a line\n", kDay);
        // The child must leave here without running destructors or the rest of the test program,
        // which belong to the parent.
        _exit(0);
    }
    std::string expected = kMark;
    for (int process = 0; process < kProcesses; ++process) {
        // Each wait collects one child, so the file is read only after all of them have ended.
        wait(nullptr);
        for (int line = 0; line < kLines; ++line)
            expected += "a line\n";
    }
    // Compared inside EXPECT_TRUE, a failure does not print two texts of some 14,000 bytes.
    EXPECT_TRUE(ReadFile(DayFile()) == expected);
}

TEST_F(Log, SystemErrorsCarryTheSystemsText)
{
    const auto full = std::make_error_code(std::errc::no_space_on_device);
    LogHResultStep("A", "Commit", {});
    LogHResultStep("A", "WritePixels", full);
    // A number without a known system text leaves the place after "Fail, " empty.
    LogHResultStep("A", "Odd", {99999, std::generic_category()});
    // The message is cut to 255 characters, so the 300 letters push out "Fail" and the system's
    // text.
    LogHResultStep("A", std::string(300, 's'), full);
    LogImageLoadError(full);
    LogCreateBitmapError(full);
    EXPECT_EQ(sandbox.Log(), "A,Commit Ok\n"
                             "A[?ER],WritePixels Fail, No space left on device\n"
                             "A[?ER],Odd Fail, \n"
                             "A[?ER]," +
                                 std::string(255, 's') +
                                 "\nKBitmap::LoadImageFromDIB,No space left on device\n"
                                 "KBitmap::CreateBitmap,No space left on device\n");
}
