#include "analysis/flow/KTextFormattedLine.h"
#include "analysis/flow/TextClasses.h"
#include "layout/KTextContainer.h"
#include "support/TextFixture.h"

using testing::ElementsAre;

namespace {

class FormattedLine : public TextFixture {
protected:
    std::vector<std::u16string> Texts() const
    {
        std::vector<std::u16string> texts;
        for (const auto& child : line.children)
            texts.push_back(child->GetText());
        return texts;
    }

    KTextFormattedLine line;
};

TEST_F(FormattedLine, OrdersItsRunsAndFindsTabsAtWideGaps)
{
    Offer(line, MakeRun(91.9F, 100, u"ef"));
    Offer(line, MakeRun(50, 100, u"ab"));
    Offer(line, MakeRun(72, 100, u"cd"));

    line.Layout(context);

    EXPECT_THAT(Texts(), ElementsAre(u"ab", u"cd", u"ef"));
    EXPECT_THAT(line.tabStops, ElementsAre(22));
    EXPECT_EQ(line.children[1]->leadingGap, 12);
    EXPECT_EQ(line.children[2]->leadingGap, 0);
}

TEST_F(FormattedLine, TakesTheBoundOfWhatFlowsOrElseOfWhereItsLastFloatingObjectStands)
{
    line.SetBound({40, 50, 90, 60});
    EXPECT_EQ(line.GetBound(), KTextRect::FromSize(0, 0, 0, 10));
    EXPECT_EQ(line.GetBox(), KTextRect::FromSize(0, 0, 0, 10)) << "an empty line keeps no stale box";

    KTextObjectPtr floating = MakeShape(30, 40, 20, 20);
    floating->layoutMode = KTextLayoutMode::Floating;
    Offer(line, std::move(floating));
    EXPECT_EQ(line.GetBound(), KTextRect::FromSize(30, 40, 0, 10));
    EXPECT_EQ(line.GetBox(), line.GetBound());
}

TEST_F(FormattedLine, SeesColumnsAtGapsOfMoreThanTwoCharacterHeights)
{
    Offer(line, MakeRun(100, 100, u"a", {.width = 100}));
    Offer(line, MakeRun(230, 100, u"b", {.width = 70}));
    Offer(line, MakeRun(320, 100, u"c", {.width = 10}));

    EXPECT_EQ(line.MakeColumns(2).Format(), u"Pos=100.00,Width=100.00, Pos=230.00,Width=100.00");
    EXPECT_EQ(line.MakeColumns(1).ranges.size(), 3);
}

TEST_F(FormattedLine, FloatsWhatLiesOnARunButNotTuckedPunctuation)
{
    for (const auto& [text, floats] : {std::pair(u"x", true), std::pair(u")", false)}) {
        line.Clear();
        line.InsertRun(MakeRun(100, 100, u"word"));
        line.InsertRun(MakeRun(115.5F, 100, text));
        EXPECT_EQ(line.children.back()->IsFixed(), floats);
    }
}

TEST_F(FormattedLine, SplitsARunWithoutLosingTextLinkOrAttributes)
{
    auto run = MakeRun(100, 100, u"a\U0001F600bc");
    run->text += u"de";
    run->url = u"https://example.org";
    run->attributes = CHAR_UNDERLINE;
    const int origin = run->id;

    line.SplitRunIntoChars(*run);
    run.reset();

    EXPECT_THAT(Texts(), ElementsAre(u"a", u"\U0001F600", u"bcde"));
    for (const auto& piece : line.children) {
        EXPECT_EQ(piece->url, u"https://example.org");
        EXPECT_EQ(piece->GetOriginID(), origin);
        EXPECT_EQ(ObjectCast<KTextRun>(piece.get())->attributes, CHAR_UNDERLINE);
    }
}

TEST_F(FormattedLine, RebuildsCollidedRunsAndKeepsItsOtherObjects)
{
    ScriptedObject& first = page.Text(100, 100, u"ac", {.width = 15});
    first.chars = {{u"a", 0, 5}, {u"c", 10, 15}};
    Offer(line, MakeRun(first));
    Offer(line, MakeRun(105, 100, u"b"));
    KTextObjectPtr group = std::make_unique<KTextContainer>();
    group->AddObject(MakeImage(200, 92, 10, 10), MemberOrder::Append);
    const KTextBase* kept = group.get();
    line.AddRun(group);

    line.MergeRuns({});

    EXPECT_THAT(Texts(), ElementsAre(u"abc", u""));
    EXPECT_EQ(line.children.back().get(), kept);
}

TEST_F(FormattedLine, PutsTheCharactersOfAReversedRunInOrder)
{
    ScriptedObject& object = page.Text(100, 100, u"ba");
    object.chars = {{u"b", 5, 10}, {u"a", 0, 5}};
    Offer(line, MakeRun(object));

    line.MergeRuns({});

    EXPECT_EQ(line.GetText(), u"ab");
}

TEST_F(FormattedLine, SeesAListMarkerAcrossTheEdgeOfALink)
{
    auto number = MakeRun(105, 100, u"1");
    number->url = u"https://example.org";
    Offer(line, MakeRun(100, 100, u"["));
    Offer(line, std::move(number));
    Offer(line, MakeRun(110, 100, u"] A book"));

    line.MergeRuns({});

    EXPECT_THAT(Texts(), ElementsAre(u"[", u"1", u"] A book"));
    EXPECT_TRUE(line.IsListItem());
}

TEST(TextClasses, KnowListMarkersAndSentenceEnds)
{
    for (const char16_t* text : {u"  - item", u"12. item", u"a. item", u"\u2022x", u"(1)"})
        EXPECT_TRUE(IsListMarkerText(text));
    for (const char16_t* text : {u"123456.", u".net", u"a) item", u"ab. c", u"word", u"  "})
        EXPECT_FALSE(IsListMarkerText(text));
    for (const char16_t* text : {u"end.", u"end?  "})
        EXPECT_TRUE(IsSentenceEndText(text));
    for (const char16_t* text : {u".", u". ", u"end,", u""})
        EXPECT_FALSE(IsSentenceEndText(text));
}

} // namespace
