/*
 * Looks up texts by number in the host's language and in the system's language, which are set
 * independently. The first test puts the shared g_wUILanguage back to English, and the second
 * relies on that to cover both languages in one loop.
 */
#include "shell/services/Strings.h"

#include "shell/services/ModuleState.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

using platform::Language;

TEST(Strings, FollowTheHostsLanguageOrTheSystems)
{
    ScriptedDesktop desktop;
    g_wUILanguage = Language::Korean;
    EXPECT_EQ(LoadUiString(StringId::HwpxNotSaved), u"변환을 위한 HWPX  파일 저장에 실패하였습니다.");
    EXPECT_EQ(LoadSystemString(StringId::RetrySaving), u"%s\nCannot save to target file.\nAre you want to retry?");
    g_wUILanguage = Language::English;
}

TEST(Strings, ExistInBothLanguagesOrInNeither)
{
    ScriptedDesktop desktop;
    desktop.systemLanguage = Language::Korean;
    // The range starts one before the first number and ends one after the last, so gaps and both
    // ends are checked too.
    for (int number = 1199; number <= 1403; ++number) {
        const bool exists = (number >= 1200 && number <= 1207) || (number >= 1300 && number <= 1304) ||
                            (number >= 1400 && number <= 1402);
        EXPECT_EQ(LoadUiString(static_cast<StringId>(number)).empty(), !exists) << number;
        EXPECT_EQ(LoadSystemString(static_cast<StringId>(number)).empty(), !exists) << number;
    }
}
