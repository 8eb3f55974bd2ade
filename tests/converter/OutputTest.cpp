/*
 * Checks what a conversion leaves on disk, above all when it fails: the target, the temporary
 * files and the result that the caller gets. Failures are brought about from outside, by a missing
 * folder, a limit on file size, an environment variable or a host function taken away. Further
 * tests use the classes below the converter directly: temporary names, the list of stored pictures
 * and the converter that works through an embedded control.
 */
#include "converter/CHwpOcxConverter.h"
#include "converter/ConverterFixture.h"
#include "platform/Text.h"
#include "shell/services/Identifiers.h"
#include "support/FileSizeLimit.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

using Output = ConverterFixture;

/// Does not compress, so its file is about three bytes a pixel.
ScriptedBitmap MakeNoise(int size, unsigned seed)
{
    // The same seed gives the same pixels, so two pictures need different seeds if they are not to
    // be stored as one.
    ScriptedBitmap noise = ScriptedBitmap::Blank(size, size, 24);
    std::ranges::generate(noise.pixels, std::mt19937(seed));
    return noise;
}

TEST_F(Output, AsksToRetryUntilTheTargetCanBeWritten)
{
    host.AddPage().Text(100, 100, u"text");
    // The "%s" in the folder's name would be garbled if the path were ever used as a format
    // string; the question has to repeat it unchanged.
    target = sandbox.Path("100%s/result.hwpx");
    desktop.answers = {true, true};
    // The folder is created at the second question, so the first retry still fails and the second
    // succeeds. Both answers are used up by then.
    desktop.onQuestion = [&] {
        if (desktop.answers.size() == 1)
            fs::create_directory(target.parent_path());
    };

    EXPECT_THAT(Convert().Paragraphs(), ElementsAre("text"));
    const std::string question = target.string() + "\nCannot save to target file.\nAre you want to retry?";
    EXPECT_THAT(desktop.MessageTexts(), ElementsAre(question, question));
}

TEST_F(Output, EndsWhenTheUserDeclinesToRetry)
{
    // No answers are scripted here, and the desktop then declines.
    target = sandbox.Path("missing/result.hwpx");
    EXPECT_EQ(TryConvert(), ConvertResult::RetryDeclined);
    EXPECT_THAT(desktop.messages, SizeIs(1));
    EXPECT_THAT(sandbox.Leftovers(), IsEmpty());
}

TEST_F(Output, AFullDiskFailsTheSaveAndSparesTheOldTarget)
{
    // Each case breaks the limit at another stage. A picture of 250 by 250 takes 187,500 bytes by
    // itself. The section holds 100,000 letters plus its markup. The two pictures of 150 by 150
    // take 67,500 bytes each and fit singly, but not together in one package.
    constexpr rlim_t kRoom = 100'000;
    const std::pair<const char*, std::function<void(ScriptedPage&)>> cases[] = {
        {"a picture", [](ScriptedPage& page) { page.Image(100, 100, 200, 200, MakeNoise(250, 1)); }},
        {"a section", [](ScriptedPage& page) { page.Text(100, 100, std::u16string(kRoom, u'a'), {.width = 300}); }},
        {"the package",
         [](ScriptedPage& page) {
             page.Image(100, 100, 200, 200, MakeNoise(150, 1));
             page.Image(100, 300, 200, 400, MakeNoise(150, 2));
         }},
    };
    sandbox.Write(target, "old");
    for (const auto& [tooLarge, fill] : cases) {
        SCOPED_TRACE(tooLarge);
        host.pages.clear();
        // The page is filled and the old target written before the limit begins, so the limit
        // meets the conversion alone.
        fill(host.AddPage());
        const FileSizeLimit fullDisk(kRoom);
        EXPECT_EQ(TryConvert(), ConvertResult::SaveFailed);
        EXPECT_EQ(ReadFile(target), "old");
        EXPECT_THAT(sandbox.Leftovers(), IsEmpty());
    }
}

TEST_F(Output, LeavesAPictureThatCannotBeWrittenToItsEncoderToLog)
{
    host.AddPage().Image(100, 100, 200, 200, MakeNoise(250, 1));
    const FileSizeLimit fullDisk(100'000);
    EXPECT_EQ(TryConvert(), ConvertResult::SaveFailed);

    // The failure is logged once, where the picture is written; the converter passes it on as a
    // result without an error line of its own.
    EXPECT_THAT(sandbox.LogLinesWith("[?ER]"), ElementsAre(testing::StartsWith("KBitmap::StoreToImageFile[?ER],")));
}

TEST_F(Output, AnUnusableDataFolderFailsTheSave)
{
    // A plain file stands where the data folder should be, so no folder can be created beneath it.
    const ScopedVariable data("XDG_DATA_HOME", sandbox.Write("file", "").string());
    EXPECT_EQ(TryConvert(), ConvertResult::SaveFailed);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_THAT(sandbox.Leftovers(), IsEmpty());
}

TEST_F(Output, AnUnusableTemporaryFolderMeansNoContainer)
{
    const ScopedVariable temporary("TMPDIR", sandbox.Path("missing").string());
    // Unlike the failures above, this one reaches the caller as an exception that carries the
    // result.
    EXPECT_THAT([&] { TryConvert(); }, testing::Throws<CConvertError>(testing::Property(
                                           &CConvertError::GetResult, ConvertResult::ContainerNotBuilt)));
}

TEST_F(Output, AnInternalErrorLeavesNoFileAndNoHandle)
{
    ScriptedPage& page = host.AddPage();
    // The first image needs no stretching and can be stored before the second, whose mask differs
    // in size, runs into the missing function. The files made up to then must be gone after the
    // exception.
    page.Image(100, 100, 200, 200);
    page.Image(100, 300, 200, 400).Mask(ScriptedBitmap::Gray(4, 4, 9));
    host.functions.Register(HVDBitmapStretchTo, nullptr);

    EXPECT_ANY_THROW(TryConvert());
    EXPECT_THAT(sandbox.Leftovers(), IsEmpty());
}

TEST_F(Output, ReplacesAnOldWorkingFileOrSaysThatItCannot)
{
    CPDFToHWPXConverter converter(host.Document());
    // The path handed over is a folder with a file in it, which cannot be replaced and must keep
    // its content. The file itself can be replaced, and the converter is still usable after the
    // first refusal.
    const fs::path inTheWay = sandbox.Write("working.pdf/file", "old");
    EXPECT_EQ(converter.SaveHwpxFile(inTheWay.parent_path()), ConvertResult::WorkingFileNotRemoved);
    EXPECT_EQ(ReadFile(inTheWay), "old");

    EXPECT_EQ(converter.SaveHwpxFile(inTheWay), ConvertResult::Success);
    EXPECT_THAT(PackageReader(inTheWay).Faults(), IsEmpty());
}

TEST(TemporaryNames, AreNeverSharedByProcessesWithTheSameRandomNumbers)
{
    constexpr int kProcesses = 4;
    constexpr int kFilesEach = 500;
    const Sandbox sandbox;
    // Draws a number before the fork, so the generator is already set up and each child inherits
    // the same state. The names then have to differ by something other than the random numbers.
    GetRandomID();

    std::vector<pid_t> children;
    for (int process = 0; process < kProcesses; ++process) {
        // In the parent fork returns the child's id and the loop moves on; the child gets 0 and
        // creates its files.
        if (children.emplace_back(fork()) != 0)
            continue;
        // Release keeps each file from being deleted with its owner, so that the parent can count
        // them.
        for (int file = 0; file < kFilesEach; ++file)
            CBaseConverter::makeTempFilePath(".png").Release();
        // Leaves at once, without running the destructors and test code that the child copied from
        // its parent; otherwise the child could clear the sandbox that is still in use.
        _exit(0);
    }
    for (const pid_t child : children)
        waitpid(child, nullptr, 0);

    // Two processes that chose the same name would share a file, and fewer than 4 * 500 = 2000
    // would be found.
    const std::vector<fs::path> files = sandbox.Leftovers();
    ASSERT_THAT(files, SizeIs(kProcesses * kFilesEach));
    EXPECT_THAT(files[0].string(), testing::MatchesRegex(".*/VLMX/cvtmp_[0-9]{13}_0[0-9A-F]{7}\\.png"));
}

/// Writes a picture, but has no package that could take it.
class ConverterWithoutPackage : public CBaseConverter {
public:
    ConverterWithoutPackage() : CBaseConverter(nullptr) {}

    // Writes the same bytes on every call, so a second picture would count as a copy of the first
    // if that were still in the list.
    std::optional<StoredPicture> StoreDIBitmapToFile(const fs::path& file, HVDBitmap, HostBitmap,
                                                     std::optional<ColorRef>) override
    {
        std::ofstream(file) << "picture";
        return m_storedPictures.AddImageFile(file);
    }
};

TEST(StoredPictures, OneThatThePackageDoesNotTakeIsAFailureEveryTime)
{
    const Sandbox sandbox;
    ConverterWithoutPackage converter;
    // The first failure has to take its picture off the list again. Otherwise the second call
    // would find a known picture, skip the package and report success for something that was never
    // stored.
    EXPECT_THROW(converter.StorePicture(nullptr, nullptr), CConvertError);
    EXPECT_THROW(converter.StorePicture(nullptr, nullptr), CConvertError);
    EXPECT_THAT(sandbox.Leftovers(), IsEmpty());
    EXPECT_EQ(sandbox.Log(), "") << "the deleted file is still being compared";
}

TEST(StoredPictures, AreComparedOnlyWithThoseThatMayBeEqual)
{
    const Sandbox sandbox;
    CImageFileList list;
    const fs::path first = sandbox.Write("first", "aaaa");
    const fs::path second = sandbox.Write("second", "bbbb");
    EXPECT_TRUE(list.AddImageFile(first).isNew);
    EXPECT_TRUE(list.AddImageFile(second).isNew);
    // From here on the first file has the same bytes as the second, but the list still knows it by
    // its old content. The copy must therefore be matched with the second file, and the copy
    // itself is deleted. The third file has the digest noted for the first, yet it is new because
    // the bytes on disk now differ.
    sandbox.Write(first, "bbbb");

    const StoredPicture copy = list.AddImageFile(sandbox.Write("copy", "bbbb"));
    EXPECT_FALSE(copy.isNew);
    EXPECT_EQ(copy.path, second);
    EXPECT_FALSE(fs::exists(sandbox.Path("copy")));
    EXPECT_TRUE(list.AddImageFile(sandbox.Write("third", "aaaa")).isNew) << "the bytes decide, not the digest";
}

// Stands in for the embedded control, so each step can be made to succeed or fail.
struct MockControl : platform::EmbeddedControl {
    MOCK_METHOD(void, RegisterCallback, (std::u16string_view, std::function<bool()>), (override));
    MOCK_METHOD(bool, Open, (const fs::path&, std::u16string_view), (override));
    MOCK_METHOD(bool, SaveAs, (const fs::path&), (override));
};

TEST(ControlConverter, GoesAsFarAsTheControlLetsIt)
{
    using testing::Return;
    const struct {
        ConvertResult result;
        std::vector<int> positions;
        const char* debugOutput;
    } cases[] = {
        {ConvertResult::ControlNotCreated, {}, "Fail to create HwpOcxCtrl\n"},
        {ConvertResult::HtmlNotOpened, {50}, "Fail to open html from HwpOcx\n"},
        {ConvertResult::SaveFailed, {50, 75}, "Fail to save to Hwpx from HwpOcx\n"},
        {ConvertResult::Success, {50, 75, 100}, ""},
    };
    for (const auto& [result, positions, debugOutput] : cases) {
        ScriptedHost host;
        ScriptedDesktop desktop;
        // The number of positions tells how far a case gets: 0 without a control, 1 when opening
        // fails, 2 when saving fails and 3 when the file is saved.
        const std::size_t stepsDone = positions.size();
        if (stepsDone >= 1) {
            auto control = std::make_unique<MockControl>();
            EXPECT_CALL(*control, RegisterCallback(std::u16string_view(u"FilePathCheckProc"), testing::_));
            EXPECT_CALL(*control, Open(fs::path("in.html"), std::u16string_view(u"HTML")))
                .WillOnce(Return(stepsDone >= 2));
            if (stepsDone >= 2)
                EXPECT_CALL(*control, SaveAs(fs::path("out.hwpx"))).WillOnce(Return(stepsDone >= 3));
            // The expectations are set before this line because the pointer is empty after the
            // move.
            desktop.embeddedControl = std::move(control);
        }

        CHostProgress progress;
        progress.Begin(u"");
        EXPECT_EQ(CHwpOcxConverter(nullptr).ConvertTo({.target = "out.hwpx", .intermediate = "in.html"}, progress),
                  result);
        EXPECT_EQ(host.progress.positions, positions);
        EXPECT_EQ(desktop.debugOutput, debugOutput);
    }
}

} // namespace
