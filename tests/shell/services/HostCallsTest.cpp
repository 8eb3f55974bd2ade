/*
 * Checks how calls reach the host's function table, how the scripted host reports handles that are
 * leaked or released twice, and how progress is passed on. Each test builds its own ScriptedHost,
 * whose table the HVD functions then use.
 */
#include "shell/services/HostCalls.h"

#include "shell/services/CHostProgress.h"
#include "support/ScriptedHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

using testing::ElementsAre;

TEST(HostCalls, FetchTheFunctionAnewEachTime)
{
    ScriptedHost host;
    EXPECT_EQ(HVDLanguageGetCurrent(), 1033);
    host.functions.Register(HVDLanguageGetCurrent, [] { return 7; });
    EXPECT_EQ(HVDLanguageGetCurrent(), 7);
    host.functions.Register(HVDLanguageGetCurrent, nullptr);
    EXPECT_THROW(HVDLanguageGetCurrent(), std::runtime_error);
    for (const auto& [category, selector] : {std::pair{-1, 0}, {1000, 0}, {2, -1}, {2, 1000}, {3, 0}})
        EXPECT_EQ(host.functions.Find(category, selector), nullptr);
}

TEST(ScriptedHost, NoticesALeakAndASecondRelease)
{
    // The host reports the leak in its destructor, so it has to be destroyed inside the statement
    // that expects the failure.
    EXPECT_NONFATAL_FAILURE(
        {
            const ScriptedHost host;
            HVDBitmapNew();
        },
        "not released");
    const ScriptedHost host;
    const HVDPath path = HVDPathNew();
    HVDPathDestroy(path);
    EXPECT_NONFATAL_FAILURE(HVDPathDestroy(path), "released twice");
}

TEST(HostProgress, SendsOnlyChangesAndEndsWithItsOwner)
{
    ScriptedHost host;
    {
        CHostProgress progress;
        progress.Begin(u"first");
        progress.Begin(u"second");
        EXPECT_EQ(host.progress.text, u"second");
        EXPECT_EQ(host.progress.lowest, 0);
        EXPECT_EQ(host.progress.highest, 100);

        // With three pages, 50 percent of the first gives 50 / 3 = 16, 40 gives 13 and 100 gives
        // 33. The calls that would repeat the position send nothing: 2 percent rounds down to 0,
        // and -9 on the second page counts as its start, 33. The last page ends at 99, and 100
        // comes from SetPercent.
        progress.SetSubPercent(40);
        progress.SetPage(0, 3, 2);
        progress.SetPage(0, 3, 50);
        progress.SetSubPercent(40);
        progress.SetSubPercent(100);
        progress.SetPage(1, 3, -9);
        progress.SetPage(2, 3, 100);
        progress.SetPercent(100);
        EXPECT_THAT(host.progress.positions, ElementsAre(16, 13, 33, 99, 100));
        EXPECT_TRUE(host.progress.visible);
    }
    EXPECT_FALSE(host.progress.visible);
}
