/*
 * Runs the plugin's button command from start to end against a scripted host and desktop. The
 * fixture prepares a one-page document and an existing target file, so each test changes only the
 * one condition it is about. Results are read from what the user would notice: messages, the
 * target's content, the progress display, leftover temporary files and the log. Failures share
 * ExpectFailure, which also checks that the old target survives.
 */
#include "shell/plugin/CElementsProc.h"
#include "support/Sandbox.h"
#include "support/ScriptedDesktop.h"
#include "support/ScriptedHost.h"

#include <gmock/gmock.h>

#include <new>

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

namespace {

const std::string kCompletionLine = "CElementsProc::OnButtonExecuteProc,Complete conversion\n";

struct Command : testing::Test {
    Command()
    {
        host.AddPage().Text(72, 100, u"Hello");
        // The members are complete before this body runs, so the target already exists with its
        // old content when it becomes the user's choice.
        desktop.savePath = target;
    }

    /// Runs the command, which must fail with this one message and leave everything as it was.
    void ExpectFailure(const std::string& message)
    {
        // Cleared so that a test can run several failures in a row and still expect exactly one
        // message from each.
        desktop.messages.clear();
        CElementsProc::OnButtonExecuteProc();
        ASSERT_THAT(desktop.MessageTexts(), ElementsAre(message));
        EXPECT_EQ(desktop.messages[0].kind, platform::MessageKind::Failure);
        EXPECT_EQ(ReadFile(target), "old");
        EXPECT_FALSE(host.progress.visible);
        EXPECT_THAT(sandbox.Leftovers(), IsEmpty());
    }

    Sandbox sandbox;
    ScriptedDesktop desktop;
    ScriptedHost host;
    const fs::path target = sandbox.Write("결과 파일.hwpx", "old");
};

} // namespace

TEST_F(Command, WithoutADocumentIsDisabledAndSaysSoInKorean)
{
    host.hasDocument = false;
    EXPECT_EQ(CElementsProc::OnButtonEnableProc(), 0);
    ExpectFailure("현재 열린 PDF 문서가 존재하지 않습니다.");
    EXPECT_EQ(desktop.messages.at(0).caption, u"Halvoware Velloxa Converter");
}

TEST_F(Command, NeitherOffersNorConvertsADocumentThatForbidsCopying)
{
    EXPECT_NE(CElementsProc::OnButtonEnableProc(), 0);
    host.copyingAllowed = false;
    EXPECT_EQ(CElementsProc::OnButtonEnableProc(), 0);
    CElementsProc::OnButtonExecuteProc();

    // The line appears twice because the execute command makes the same check as the enable call
    // before it, and stops there without asking for a path.
    const std::string line = "CElementsProc::OnButtonEnableProc,/documents/report.pdf : No EXTRACT_COPY permission\n";
    EXPECT_EQ(sandbox.Log(), line + line);
    EXPECT_TRUE(desktop.saveRequests.empty());
    EXPECT_EQ(ReadFile(target), "old");
}

TEST_F(Command, ProposesThePdfsNameAndCanBeCancelled)
{
    desktop.savePath.reset();
    // Only the last extension is replaced, so ".v2" stays. In the second path the dot belongs to
    // the folder, and the name just gains an extension.
    for (const auto& [document, proposal] :
         {std::pair{u"/a/보고서.v2.pdf", "/a/보고서.v2.hwpx"}, {u"/a.b/c", "/a.b/c.hwpx"}}) {
        host.documentPath = document;
        CElementsProc::OnButtonExecuteProc();
        EXPECT_EQ(desktop.saveRequests.back().proposedPath, proposal);
        EXPECT_EQ(desktop.MessageTexts().back(), "Converting to HWP document is canceled.");
    }
    EXPECT_TRUE(desktop.saveRequests.back().promptBeforeOverwrite);
    EXPECT_EQ(sandbox.Log(), "");
}

TEST_F(Command, ConvertsAndOpensTheResultOnlyWhenAsked)
{
    // Runs at the moment the question is asked. By then the progress display must be gone, the
    // temporary files removed and the completion logged, since the user may leave the question
    // open for long.
    desktop.onQuestion = [this] {
        EXPECT_FALSE(host.progress.visible);
        EXPECT_THAT(sandbox.Leftovers(), IsEmpty());
        EXPECT_THAT(sandbox.Log(), EndsWith(kCompletionLine));
    };
    // One answer is used up by each run: the first declines to open the file, the second accepts.
    desktop.answers = {false, true};
    CElementsProc::OnButtonExecuteProc();
    EXPECT_THAT(desktop.MessageTexts(), ElementsAre("Complete to convert to HWP document.\nAre you want to open it?"));
    EXPECT_THAT(ReadFile(target), testing::StartsWith("PK"));
    EXPECT_EQ(host.progress.text, u"Converting document");
    EXPECT_THAT(host.progress.positions, testing::Contains(100));
    EXPECT_THAT(desktop.openedFiles, IsEmpty());

    CElementsProc::OnButtonExecuteProc();
    EXPECT_THAT(desktop.openedFiles, ElementsAre(target));
}

TEST_F(Command, AddsNoMessageAfterADeclinedRetry)
{
    // The folder does not exist, so saving fails and the retry question is itself the one message.
    // A further report after the refusal would make the list too long.
    desktop.savePath = sandbox.Path("missing/out.hwpx");
    ExpectFailure(desktop.savePath->string() + "\nCannot save to target file.\nAre you want to retry?");
}

TEST_F(Command, ReportsAPackageThatCannotBeBuilt)
{
    const ScopedVariable temporary("TMPDIR", sandbox.Path("missing"));
    ExpectFailure("Fail to create temporary file to convert.");
    EXPECT_THAT(sandbox.Log(), EndsWith(kCompletionLine));
    // The converter never ran, so the command tells why.
    EXPECT_THAT(sandbox.LogLinesWith("[?ER]"),
                ElementsAre(testing::StartsWith("CElementsProc::OnButtonExecuteProc[?ER],")));
}

TEST_F(Command, ReportsAPackageThatCannotBeSaved)
{
    // A regular file stands where the data folder should be, so nothing can be created below it.
    // This time the converter logs the reason itself, and the command must not add a second error
    // line.
    const ScopedVariable data("XDG_DATA_HOME", sandbox.Write("obstacle", ""));
    ExpectFailure("Fail to save HWPX file to convert.");
    EXPECT_THAT(sandbox.LogLinesWith("[?ER]"),
                ElementsAre(testing::StartsWith("CPDFToHWPXConverter::ConvertTo[?ER],Cannot make a file")));
}

TEST_F(Command, LetsNoExceptionIntoTheHost)
{
    // Throws from inside a host call in the middle of a conversion. The later throw of an int
    // matters because it does not derive from std::exception, so a handler for that type alone
    // would miss it.
    host.functions.Register(HVDPageGetWidth, [](HVDPage) -> float { throw std::bad_alloc(); });
    ExpectFailure("Internal conversion error.");
    EXPECT_THAT(sandbox.Log(), EndsWith(kCompletionLine));

    host.functions.Register(HVDPageGetWidth, [](HVDPage) -> float { throw 1; });
    ExpectFailure("Internal conversion error.");

    // Without this function the active document cannot be asked for, which must fail like any
    // other error and leave the button disabled.
    host.functions.Register(HVDAppGetActiveDoc, nullptr);
    ExpectFailure("Internal conversion error.");
    EXPECT_EQ(CElementsProc::OnButtonEnableProc(), 0);
}
