/*
 * Checks that a scripted desktop stands in only while it lives, how the locale picks the language,
 * and how a file reaches the viewer. Each test sets the environment through scoped objects, which
 * put it back at the end.
 */
#include "platform/Desktop.h"

#include "platform/Process.h"
#include "support/Sandbox.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

using namespace platform;

TEST(Desktop, IsReplacedOnlyForAScope)
{
    {
        ScriptedDesktop desktop;
        desktop.answers = {true, true};
        EXPECT_TRUE(GetDesktop().AskYesNo({}));
    }
    EXPECT_FALSE(GetDesktop().AskYesNo({}));
    EXPECT_FALSE(GetDesktop().AskSavePath({}));
}

TEST(Desktop, TakesTheSystemsLanguageFromTheLocale)
{
    // An empty LC_ALL counts as unset, and otherwise it wins over LANG. The row with kok_IN guards
    // against matching only the first two letters.
    const struct {
        const char* all;
        const char* lang;
        Language expected;
    } cases[] = {{"", "ko_KR.UTF-8", Language::Korean},
                 {"ko", "en_US", Language::Korean},
                 {"C", "ko_KR", Language::English},
                 {"", "kok_IN", Language::English},
                 {"", "", Language::English}};
    const ScopedVariable messages("LC_MESSAGES", std::nullopt);
    for (const auto& [all, lang, expected] : cases) {
        const ScopedVariable first("LC_ALL", all);
        const ScopedVariable last("LANG", lang);
        EXPECT_EQ(GetDesktop().GetSystemLanguage(), expected) << all << ' ' << lang;
    }
}

TEST(Viewer, GetsTheFullPathAsItsOneArgument)
{
    const Sandbox sandbox;
    const ScopedVariable path("PATH", sandbox.Folder());
    EXPECT_EQ(StartViewer("a.hwpx"), std::errc::no_such_file_or_directory);

    const auto viewer = sandbox.Write("xdg-open", "#!/bin/sh\nprintf '[%s]' \"$@\" >\"$0.arguments\"\n");
    // The script brackets each argument it gets, so a name split at its space would show as two
    // pairs.
    std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
    const std::string name = "-한 글; $(exit 1).hwpx";
    ASSERT_FALSE(StartViewer(name));
    // The viewer runs as a child process, and its output is complete only once it has ended.
    wait(nullptr);
    EXPECT_EQ(ReadFile(sandbox.Path("xdg-open.arguments")), "[" + std::filesystem::absolute(name).string() + "]");
}
