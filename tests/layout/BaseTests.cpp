/*
 * Checks what layout objects share whatever their kind: reading order, cloning, grouping,
 * hyperlinks and the gaps between them. The tests build images and runs at chosen places, and
 * those about output pass them to Write, which converts them into one paragraph. One field state
 * travels through that whole paragraph, so an object can continue the hyperlink that an earlier
 * one began. Coordinates grow downwards, and the written XML holds them multiplied by 100.
 */
#include "layout/KTextContainer.h"
#include "layout/KTextFieldState.h"
#include "layout/KTextHyperLinkList.h"
#include "layout/KTextImage.h"
#include "layout/ObjectLists.h"
#include "support/TextFixture.h"

using testing::ElementsAre;

namespace {

class LayoutObjects : public TextFixture {
protected:
    // The image is 10 by 10, which the expected boxes below build on.
    static KTextObjectPtr WithId(int id, float left = 0, float top = 0)
    {
        KTextObjectPtr image = MakeImage(left, top, 10, 10);
        image->id = id;
        return image;
    }

    static std::vector<int> Ids(const KTextObjectList& list)
    {
        std::vector<int> ids;
        for (const auto& object : list)
            ids.push_back(object->id);
        return ids;
    }

    /// Writes the objects as one paragraph.
    pugi::xml_node Write(const KTextObjectList& objects)
    {
        const pugi::xml_node paragraph = Root().append_child("hp:p");
        KTextFieldState state;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // The last object has no successor and is told to close, so that a field still open
            // ends inside the paragraph. In the case "--a" this gives the bracket after 3.
            state.closeAfter = i + 1 == objects.size();
            objects[i]->ConvertBase(document, paragraph, context, 0, state,
                                    state.closeAfter ? nullptr : objects[i + 1].get());
        }
        return paragraph;
    }
};

/// The texts, with brackets where hyperlink fields begin and end.
std::string ShowFields(pugi::xml_node paragraph)
{
    std::string shown;
    // One query for all three kinds keeps the brackets in place among the texts, as in "[12]3".
    for (const pugi::xml_node node : SelectAll(paragraph, ".//hp:t | .//hp:fieldBegin | .//hp:fieldEnd")) {
        const std::string_view name = node.name();
        shown += name == "hp:t" ? node.text().get() : name == "hp:fieldBegin" ? "[" : "]";
    }
    return shown;
}

TEST_F(LayoutObjects, ReadFromTopToBottomThenLeftToRightWithinAPoint)
{
    KTextObjectList source;
    // Object 3 lies 0.9 below object 1, which is less than a point, so the smaller left edge puts
    // it first. Object 2 is only 0.1 below object 3 and further left, yet it comes last, as it is
    // a whole point below object 1. Nearness therefore cannot be judged from neighbouring pairs
    // alone.
    source.push_back(WithId(1, 50, 100));
    source.push_back(WithId(2, 10, 101));
    source.push_back(WithId(3, 20, 100.9F));
    source.push_back(WithId(4, 90, 10));
    KTextObjectList sorted;

    MoveObjectsSorted(sorted, source, SortOrder::Reading);

    EXPECT_THAT(Ids(sorted), ElementsAre(4, 3, 1, 2));
    EXPECT_TRUE(source.empty());
}

TEST_F(LayoutObjects, ACloneKeepsItsIdentityButNotItsLinkOrContent)
{
    const KTextObjectPtr image = MakeImage(1, 2, 30, 40);
    image->url = u"https://example.org";
    image->originId = 7;
    Offer(*image, MakeRun(5, 20, u"label"));

    const KTextObjectPtr clone = image->Clone();

    EXPECT_EQ(clone->id, image->id);
    EXPECT_EQ(clone->GetOriginID(), 7);
    EXPECT_EQ(clone->GetBox(), image->GetBox());
    EXPECT_EQ(ObjectCast<KTextImage>(clone.get())->name, u"photo");
    EXPECT_EQ(clone->url, u"");
    EXPECT_EQ(clone->GetInnerSection(), nullptr);
    // A container gives null, so code that clones objects of mixed kinds has to allow for it.
    EXPECT_EQ(KTextContainer().Clone(), nullptr);
}

TEST_F(LayoutObjects, AGroupDissolvesIntoAnotherInTheOrderOfPainting)
{
    auto inner = std::make_unique<KTextContainer>();
    inner->AddObject(WithId(7, 100, 100), MemberOrder::Append);
    inner->AddObject(WithId(3, 0, 50), MemberOrder::Append);
    EXPECT_THAT(Ids(inner->attachedChildren), ElementsAre(7, 3));
    KTextContainer group;
    group.id = 40;
    group.AddObject(WithId(5, 20, 20), MemberOrder::ById);

    // The members of the inner group move over one by one and are sorted in by id, which leaves no
    // container within a container.
    group.AddObject(std::move(inner), MemberOrder::ById);

    EXPECT_THAT(Ids(group.attachedChildren), ElementsAre(3, 5, 7));
    // Object 3 gives the left edge 0, object 5 the top 20, and object 7 the right and bottom edges
    // 110.
    EXPECT_EQ(group.GetBox(), (KTextRect{0, 20, 110, 110}));
    // The number comes from the members, of which 3 is the lowest, and not from the group's own id
    // 40.
    EXPECT_EQ(group.GetOriginID(), 3);
    EXPECT_TRUE(group.HasContent());
}

TEST_F(LayoutObjects, AGroupIsOneContainerWhoseMembersArePlacedFromItsCorner)
{
    // The group's corner is at 100, 100, so its offsets from the paragraph are 50 and 10, written
    // as 5000 and 1000.
    context.paragraphX = 50;
    context.paragraphY = 90;
    KTextObjectList objects;
    KTextBase& group = *objects.emplace_back(std::make_unique<KTextContainer>());
    group.layoutMode = KTextLayoutMode::Floating;
    group.AddObject(WithId(12, 100, 100), MemberOrder::Append);
    group.AddObject(MakeRun(120, 128, u"inside"), MemberOrder::Append);
    // The lower id belongs to the member that was appended last, and the container still takes 9
    // as its zOrder.
    group.attachedChildren.back()->id = 9;

    const pugi::xml_node written = Write(objects).child("hp:run").child("hp:container");

    EXPECT_EQ(SelectText(written,
                         "concat(@zOrder, ' ', hp:pos/@horzRelTo, ' ', hp:pos/@horzOffset, ' ', hp:pos/@vertOffset)"),
              "9 PARA 5000 1000");
    EXPECT_EQ(SelectText(written, "hp:pic/hp:offset/@x"), "0");
    // Members are measured from the corner of the group and not from the paragraph: 120 - 100 =
    // 20, written as 2000.
    EXPECT_EQ(SelectText(written, "hp:rect/hp:pos/@horzOffset"), "2000");
    EXPECT_THAT(ParagraphTexts(written), ElementsAre("inside"));
}

TEST_F(LayoutObjects, AHyperlinkFieldSpansTheObjectsOfOneUrl)
{
    const std::pair<std::u16string_view, const char*> cases[] = {
        {u"aa-", "[12]3"}, {u"ab-", "[1][2]3"}, {u"--a", "12[3]"}, {u"a-a", "[1]2[3]"}};
    for (const auto& [urls, expected] : cases) {
        KTextObjectList objects;
        for (const char16_t url : urls) {
            // The size is read before the object is added, so the texts are "1", "2" and "3".
            objects.push_back(MakeRun(100, 100, std::u16string(1, static_cast<char16_t>(u'1' + objects.size()))));
            // The comparison serves as the length: 0 for '-', which leaves the url empty, and 1
            // for a letter.
            objects.back()->url = std::u16string(url != u'-', url);
        }
        EXPECT_EQ(ShowFields(Write(objects)), expected);
    }
}

TEST_F(LayoutObjects, TheGapBeforeAnObjectIsATabAfterTheOneBefore)
{
    KTextObjectList objects;
    objects.push_back(MakeRun(100, 100, u"a"));
    objects.push_back(MakeImage(120, 90, 10, 10));
    objects.push_back(MakeRun(150, 100, u"b"));
    objects.push_back(MakeRun(155, 100, u"c"));
    // The gap of 15 becomes a tab of width 1500 inside the text of "a". A gap of 0.11 still gives
    // a tab, but one of 0.1 does not.
    objects[1]->leadingGap = 15;
    objects[2]->leadingGap = 0.11F;
    objects[3]->leadingGap = 0.1F;

    const pugi::xml_node paragraph = Write(objects);

    EXPECT_EQ(OwnText(paragraph), "a\t\tbc");
    EXPECT_EQ(SelectText(paragraph, "hp:run[1]/hp:t[1]/hp:tab/@width"), "1500");
    EXPECT_EQ(SelectText(paragraph, "count(hp:run[1]/hp:pic)"), "1");
}

TEST_F(LayoutObjects, TakeTheFirstLinkThatHoldsThemWithinThreePoints)
{
    KTextHyperLinkList links;
    links.AddHyperLink({.left = 100, .bottom = 120, .right = 200, .top = 100}, u"first");
    links.AddHyperLink({.left = 90, .bottom = 120, .right = 200, .top = 100}, u"second");
    // The left edge may stick out by less than 3. At 97.1 it is 2.9 outside the first link and
    // still held; at 97 it is exactly 3 outside, so the second link, which starts at 90, takes it;
    // 87 is 3 outside that one too.
    const std::pair<float, std::u16string> cases[] = {{97.1F, u"first"}, {97, u"second"}, {87, u""}};
    for (const auto& [left, url] : cases) {
        const KTextObjectPtr image = MakeImage(left, 100, 20, 20);
        EXPECT_EQ(links.CheckHyperLink(*image), !url.empty());
        EXPECT_EQ(image->url, url);
    }
}

} // namespace
