/*
 * Replaces the shapes that IsComplex reports with images of themselves. Each such shape is cloned,
 * with its members and inner content, onto an otherwise empty scratch page, and the converter
 * renders that page over the part of the shape that its clip path leaves visible. The image takes
 * the place and size of that part. A Renderer carries the converter, the host page and the scratch
 * page from shape to shape. When no picture can be made, the shape stays in m_shapes as it was.
 */
#include "analysis/page/KTextPage.h"

#include "converter/CBaseConverter.h"
#include "layout/KTextContainer.h"
#include "layout/KTextImage.h"
#include "layout/ObjectLists.h"
#include "layout/PointLists.h"
#include "shell/services/HostCalls.h"
#include "shell/services/Log.h"
#include "shell/services/Numbers.h"

namespace {

// A piece 72 points wide, which is one inch, becomes 300 pixels wide.
constexpr int kPictureDotsPerInch = 300;
constexpr int kPictureDeviceFlags = -1;

// A clone goes in, so that emptying the scratch page later does not touch the object that the
// layout still refers to. The answer is where the next insertion has to follow.
HVDPosition InsertClone(HVDPage page, HVDPageObject object, HVDPosition position)
{
    return HVDPageInsertObject(page, position, HVDPageObjectClone(object));
}

HVDPosition CopyHostObjects(HVDPage page, const KTextBase& object, HVDPosition position)
{
    // An object without a page object is logged but not given up: its other host objects are still
    // copied.
    if (object.pageObject)
        position = InsertClone(page, object.pageObject, position);
    else
        WriteLog("CopyObjectOnPage", FormatLog<128>("KTextObject(%d) has no PageObject", object.id));
    for (const HVDPageObject hostObject : object.hostObjects)
        position = InsertClone(page, hostObject, position);
    return position;
}

/// Inserts what the object and its content were made from after the position, and answers the last position used.
HVDPosition CopyObjectOnPage(HVDPage page, const KTextBase& object, HVDPosition position)
{
    // A container is copied only through its members, which may be containers themselves, hence
    // the recursion.
    if (object.GetType() == KTextContainer::kType)
        for (const KTextObjectPtr& member : object.attachedChildren)
            position = CopyObjectOnPage(page, *member, position);
    else
        position = CopyHostObjects(page, object, position);

    // The content follows the shape in the list, and a page paints its objects in list order, so
    // text inside a shape is drawn over its fill.
    std::vector<KTextBase*> content;
    if (const KTextSection* section = object.GetInnerSection())
        for (const KTextParaBase* paragraph : section->CollectLeafObjects())
            paragraph->CollectObjects(content);
    for (const KTextBase* inner : content)
        position = CopyObjectOnPage(page, *inner, position);
    return position;
}

HostPage LoadScratchPage(HVDPage hostPage, int pageIndex)
{
    HostPage page(HVDPageNew());
    const HVDPDFDoc document = HVDPageGetPDFDoc(hostPage);
    // This loads the same page a second time, so it arrives with all its objects. ClearHostPage
    // has to empty it before the first shape goes in.
    HVDPageLoad(page.get(), document, HVDPDFDocGetPageDict(document, pageIndex), 0);
    HVDPageParse(page.get(), 0);
    return page;
}

} // namespace

struct KTextPage::Renderer {
    CBaseConverter& converter;
    HVDPage hostPage;
    /// Loaded for the first picture and kept for the others: emptying a crowded page for each would take too long.
    HostPage scratchPage{};
};

// The area can be smaller than the object's box, because the clip path cuts it. The image must be
// placed by this area, or the picture would be stretched.
struct KTextPage::RenderedObject {
    std::filesystem::path file;
    KTextRect area;
};

void KTextPage::ConvertComplexPolygonToImage(CBaseConverter& converter, HVDPage hostPage)
{
    Renderer renderer{converter, hostPage};
    // Pictures are collected apart, because m_shapes must not grow while the loop runs over it.
    // Converted shapes leave nulls, which are erased before the pictures are merged in.
    KTextObjectList pictures;
    for (KTextObjectPtr& shape : m_shapes)
        if (shape->IsComplex() && ConvertShapeObjectToImage(renderer, *shape, pictures))
            shape.reset();

    if (const std::size_t count = std::erase(m_shapes, nullptr))
        WriteLog("KTextPage::ConvertComplexPolygonToImage",
                 FormatLog<128>("%d ComplexPathObject converted to image", count));
    MoveObjectsSorted(m_shapes, pictures, SortOrder::Append);
}

// On failure nothing has been added to the pictures, so the caller can simply keep the shape.
bool KTextPage::ConvertShapeObjectToImage(Renderer& renderer, const KTextBase& object, KTextObjectList& pictures) const
{
    const auto picture = ConvertObjectToImage(renderer, object);
    if (!picture)
        return false;
    WriteLogW(u"KTextPage::ConvertShapeObjectToImage",
              FormatLogW<256>("ComplexObject(childs=%d) converted as image : %s", object.GetObjectCount(),
                              picture->file.string()));
    AppendImage(pictures, picture->file, picture->area, object.GetOriginID());
    return true;
}

std::optional<KTextPage::RenderedObject> KTextPage::ConvertObjectToImage(Renderer& renderer,
                                                                         const KTextBase& object) const
{
    const KTextRect area = GetVisibleArea(object);
    if (!renderer.scratchPage)
        renderer.scratchPage = LoadScratchPage(renderer.hostPage, m_pageIndex);
    const HVDPage scratchPage = renderer.scratchPage.get();
    // Clearing comes before copying, not after rendering, so it removes the page's own objects the
    // first time and the previous shape's clones later.
    ClearHostPage(scratchPage);
    CopyObjectOnPage(scratchPage, object, nullptr);
    HVDRect pageBox;
    HVDPageGetBBox(&pageBox, scratchPage);

    // The mapping to pixels comes from the host page and the objects from the scratch page. They
    // fit together because the clones keep their coordinates.
    const auto file = renderer.converter.RenderPicture({.page = renderer.hostPage,
                                                        .objects = scratchPage,
                                                        .area = area,
                                                        .pageWidth = m_pageWidth,
                                                        .pageHeight = m_pageHeight,
                                                        .dotsPerInch = kPictureDotsPerInch,
                                                        .deviceFlags = kPictureDeviceFlags});
    if (!file)
        return std::nullopt;
    return RenderedObject{*file, area};
}

// Without a clip path the whole box counts. Otherwise the box is cut in place: one from 10 to 50
// under a clip from 20 to 80 leaves 20 to 50.
KTextRect KTextPage::GetVisibleArea(const KTextBase& object) const
{
    KTextRect area = object.GetBox();
    const auto clip = GetClipPathBound(object.clipId);
    if (!clip)
        return area;
    if (!IntersectBound(area, *clip)) {
        WriteLog("KTextPage::ConvertObjectToImage", " ::Invalid ANDed rect");
        // RenderPicture makes no picture of an empty area, so a shape that is clipped away
        // entirely is not converted.
        return {};
    }
    // The truncation is for the log only; the area that is returned keeps its fractions.
    const auto format = [](const KTextRect& box) {
        return FormatText("(%d,%d,%d,%d)", TruncateToInt(box.left), TruncateToInt(box.top), TruncateToInt(box.right),
                          TruncateToInt(box.bottom));
    };
    WriteLog("KTextPage::ConvertObjectToImage",
             FormatLog<256>("Object ID=%d, Bound%s AND clipPathBound %s", object.id, format(area), format(*clip)));
    return area;
}

void KTextPage::ClearHostPage(HVDPage page)
{
    for (HVDPosition next = HVDPageGetFirstObjectPos(page); next;) {
        // The position is saved and next is moved on before the removal, because a removed
        // position can no longer lead to its successor.
        const HVDPosition position = next;
        if (HVDPageGetNextObject(page, &next))
            HVDPageRemoveObject(page, position);
    }
}

// The list owns the image through a pointer, so the reference stays good when the list grows, but
// not once the image is removed.
KTextImage& KTextPage::AppendImage(KTextObjectList& list, const std::filesystem::path& file, const KTextRect& bound,
                                   int originId)
{
    auto image = std::make_unique<KTextImage>(bound.left, bound.top, bound.Width(), bound.Height(), file);
    // Zero or less means that there is no origin to hand on.
    if (originId > 0)
        image->originId = originId;
    return static_cast<KTextImage&>(*list.emplace_back(std::move(image)));
}
