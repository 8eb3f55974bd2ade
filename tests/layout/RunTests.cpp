/*
 * Checks how a text run takes its style and measures from the page and how it relates to the runs
 * and lines next to it. MakeRun places text by its left edge and baseline, with characters 5 wide
 * unless a width or character boxes are given, so "ab" at 100 ends at 110. Several tests rely on
 * that sum to set exact gaps. Merging and ordering can change the runs they compare, which is why
 * the cases build new ones for each check.
 */
#include "layout/KTextShapeLine.h"
#include "support/TextFixture.h"

#include <fmt/core.h>

namespace {

using TextRun = TextFixture;

TEST_F(TextRun, GetsItsFaceAndStyleFromTheFont)
{
    struct Case {
        TextOptions options;
        const char* face;
        unsigned attributes;
    };
    // A weight in the name sets the bold flag, but not when it is the whole name. ".Regular2" is
    // cut off "Sans", whereas ".Regular" stays, as cutting it would leave no face. A slant of 0.27
    // counts as italic and 0.26 does not.
    const Case cases[] = {
        {{.font = {.name = "Serif-SEMIBOLD"}}, "Serif-SEMIBOLD", CHAR_BOLD},
        {{.font = {.name = "Bold"}}, "Bold", 0},
        {{.font = {.name = "Sans.Regular2", .bold = true, .italic = true}}, "Sans", CHAR_BOLD | CHAR_ITALIC},
        {{.font = {.name = "Own\tName", .faceName = "Untitled"}, .slant = 0.27F}, "Own Name", CHAR_ITALIC},
        {{.font = {.name = ".Regular"}, .slant = 0.26F}, ".Regular", 0},
    };
    for (const auto& [options, face, attributes] : cases) {
        const auto run = MakeRun(100, 100, u"text", options);
        const int fontId = run->ReadyFontID(document);
        EXPECT_EQ(run->attributes, attributes) << face;
        // The header numbers the font two higher than the id returned here.
        EXPECT_EQ(InHeader(fmt::format("//hh:fontface[1]/hh:font[@id={}]/@face", fontId + 2)), face);
    }
    EXPECT_EQ(KTextRun().ReadyFontID(document), -1);
}

TEST_F(TextRun, MeasuresItsLineBoxAndLetterSpacing)
{
    ScriptedObject& object = page.Text(100, 100, u"abc", {.font = {.ascent = 900, .descent = -300}});
    // The gaps between the characters are 1 wide and give a spacing of 10, while the text width
    // counts only the characters, 3 * 5 = 15.
    object.chars = {{u"a", 0, 5}, {u"b", 6, 11}, {u"c", 12, 17}};
    const auto run = MakeRun(object);
    // The line box is 10 high and is split 900 to 300 around the baseline, 7.5 above and 2.5
    // below.
    EXPECT_FLOAT_EQ(run->lineTop, 92.5F);
    EXPECT_FLOAT_EQ(run->lineBottom, 102.5F);
    EXPECT_EQ(run->charSpacing, 10);
    EXPECT_FLOAT_EQ(run->GetTextWidth(), 15);

    // Without usable metrics the top lies 8 above the baseline.
    EXPECT_FLOAT_EQ(MakeRun(100, 100, u"a", {.font = {.ascent = 0, .descent = 0}})->lineTop, 92);
    // A height of zero must give no spacing instead of a division by zero.
    object.charHeight = 0;
    EXPECT_EQ(MakeRun(object)->charSpacing, 0);
}

TEST_F(TextRun, ItsFirstWordEndsAtABreakOrAfterPunctuation)
{
    // With 5 for each character, "a,b(c" ends after "b", before the bracket; its comma in second
    // place does not end the word, but the one in third place in "ab,cde" does. A space or comma
    // at the very start does not end it either.
    const std::pair<std::u16string_view, float> cases[] = {{u"ab cde", 10}, {u"a,b(c", 15}, {u"ab,cde", 15},
                                                           {u"abcdef", 30}, {u" abc", 20},  {u",abc", 20}};
    for (const auto& [text, width] : cases)
        EXPECT_FLOAT_EQ(MakeRun(100, 100, text)->GetFirstWordWidth(), width);
}

TEST_F(TextRun, MergesWithItsNeighbourByTheGapBetweenThem)
{
    struct Case {
        std::u16string first;
        float gap;
        float drop;
        ColorRef color;
        std::u16string result;
    };
    // A gap of 0.3 joins the texts directly, 2.4 to 7 puts a space between them, and 8 is too
    // wide. After a comma 7 is already too wide. A run of another colour is refused, yet at a gap
    // of 2.8 the first run still gains a space.
    const Case cases[] = {
        {u"ab", 0.3F, 1, 0, u"abcd"},   {u"ab", 2.4F, 0, 0, u"ab cd"}, {u"ab", 7, 0, 0, u"ab cd"},
        {u"ab", 8, 0, 0, u"ab"},        {u"a,", 7, 0, 0, u"a,"},       {u"ab", 0, 1.25F, 0, u"ab"},
        {u"ab", 2.8F, 0, 0xFF, u"ab "}, {u"ab", 4, 0, 0xFF, u"ab"},    {u"ab", 1.9F, 0, 0xFF, u"ab"},
    };
    for (const auto& [first, gap, drop, color, result] : cases) {
        const auto run = MakeRun(100, 100, first);
        const auto next = MakeRun(110 + gap, 100 + drop, u"cd", {.color = color});
        const bool absorbed = run->Merge(*next, MergeMode::Adjacent) == MergeResult::Absorbed;
        EXPECT_EQ(run->text, result) << gap;
        EXPECT_EQ(absorbed, result.ends_with(u"cd")) << gap;
        EXPECT_EQ(absorbed, run->GetRight() == next->GetRight()) << gap;
    }
}

TEST_F(TextRun, KeepsALinkFromSpreading)
{
    const auto run = MakeRun(100, 100, u"see");
    const auto link = MakeRun(118, 100, u"here");
    link->url = u"https://example.org";

    EXPECT_EQ(run->Merge(*link, MergeMode::Adjacent), MergeResult::Refused);
    // Even a refused merge can change the run: the gap of 118 - 115 = 3 leaves a space at its end.
    EXPECT_EQ(run->text, u"see ");
}

TEST_F(TextRun, InterleavesCharactersThatArePrintedIntoOneAnother)
{
    // The characters start at 100, 110 and 120 here and at 105, 115 and 125 in the other run, so
    // they alternate. The result reaches from 100 to 135.
    const auto run = MakeRun(100, 100, u"ace", {.width = 30});
    const auto other = MakeRun(105, 100, u"bdf", {.width = 30});
    EXPECT_TRUE(run->IsCharOverlapped(*other));
    // Sharing only the last 2 points of the run is not enough.
    EXPECT_FALSE(run->IsCharOverlapped(*MakeRun(128, 100, u"xyz")));

    EXPECT_EQ(run->Merge(*other, MergeMode::Interleave), MergeResult::Interleaved);
    EXPECT_EQ(run->text, u"abcdef");
    EXPECT_FLOAT_EQ(run->width, 35);
}

TEST_F(TextRun, ASmallRunRightAfterALargerOneBecomesItsScript)
{
    struct Case {
        float left;
        float baseline;
        unsigned attributes;
    };
    for (const auto& [left, baseline, attributes] :
         {Case{110, 97, CHAR_SUPERSCRIPT}, Case{110, 101, CHAR_SUBSCRIPT}, Case{113, 97, 0}}) {
        const auto base = MakeRun(100, 100, u"km", {.size = 9});
        const auto script = MakeRun(left, baseline, u"2", {.size = 6});

        // The comparison itself marks the script and gives it the size of its base. It returns -1
        // because the argument is read first.
        EXPECT_EQ(script->CompareOrder(*base, ORDER_MARK_SCRIPTS), -1);
        EXPECT_EQ(script->attributes, attributes);
        EXPECT_EQ(script->GetFontSize(), attributes ? 9 : 6);
    }
}

TEST_F(TextRun, ReadsByBaselineAndThenFromTheLeft)
{
    const auto run = MakeRun(100, 100, u"ab");
    EXPECT_EQ(run->CompareOrder(*MakeRun(50, 101, u"cd"), 0), -1);
    // A baseline 2 lower begins a new line, whereas 1 lower still counts as the same one.
    // ORDER_SAME_LINE leaves the baseline out, so the left edge decides again.
    EXPECT_EQ(run->CompareOrder(*MakeRun(50, 102, u"cd"), 0), 1);
    EXPECT_EQ(run->CompareOrder(*MakeRun(50, 102, u"cd"), ORDER_SAME_LINE), -1);
}

TEST_F(TextRun, TellsUnderlinesFromStrikeouts)
{
    struct Case {
        float left;
        float y;
        unsigned decoration;
    };
    const auto run = MakeRun(100, 100, u"word");
    for (const auto& [left, y, decoration] : {Case{100, 101.5F, CHAR_UNDERLINE}, Case{101.9F, 96.7F, CHAR_STRIKEOUT},
                                              Case{100, 99, 0}, Case{100, 102.8F, 0}, Case{102, 101.5F, 0}})
        EXPECT_EQ(run->GetDecoration(KTextShapeLine({left, y, 0}, {120, y, 0}, {})), decoration) << y;

    EXPECT_EQ(
        MakeRun(100, 100, u"x", {.size = 0})->GetDecoration(KTextShapeLine({90, 100.5F, 0}, {120, 100.5F, 0}, {})), 0);
}

} // namespace
