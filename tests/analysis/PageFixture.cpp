/*
 * Builds a page for a test twice over: each helper paints an object on the scripted host page and
 * adds the same object to the page under test, tied together by the handle and a clip id.
 * PreProcess and Write then take that page through the passes and into a package. Write does not
 * pre-process, so a test that needs those passes calls PreProcess first.
 */
#include "analysis/PageFixture.h"

#include "shell/services/CHostProgress.h"

namespace {

template <typename List>
std::vector<std::u16string> GetTexts(const List& list)
{
    std::vector<std::u16string> texts;
    for (const auto& object : list)
        texts.push_back(object->GetText());
    return texts;
}

} // namespace

PageFixture::PageFixture()
{
    // Ids start afresh for each test, so that logs and comparisons can name them, as in
    // "Text:id=2, Image:id=1".
    KTextBase::ResetID();
    page.SetPageSize(hostPage.width, hostPage.height);
}

KTextRun& PageFixture::Text(float left, float baseline, const std::u16string& text, const TextOptions& options,
                            int clipId)
{
    ScriptedObject& object = hostPage.Text(left, baseline, text, options);
    // The text needs at least one character, because the right edge is the end of the last one. At
    // size 10 and baseline 100 the box reaches from 92 to 102.
    const KTextFrame frame{left, baseline - 0.8F * options.size, object.chars.back().end, options.size};
    // A refused text must stop the test here, since the back of the list would be some other run,
    // or nothing.
    if (!page.AddText(frame, baseline, text, object.TextState(), options.color, {object.Handle(), clipId}))
        throw std::logic_error("The text is not on the page");
    return *page.GetTexts().back();
}

bool PageFixture::Line(float x1, float y1, float x2, float y2, const CHwpxLineStyle& style, int clipId)
{
    return page.AddLine({x1, y1, HVD_POINT_MOVE}, {x2, y2, HVD_POINT_LINE}, style,
                        {hostPage.Line(x1, y1, x2, y2).Handle(), clipId});
}

// Both lists must be in order and not empty, as their first and last values give the extent of the
// crossing lines. Three xs and two ys make five lines, the horizontal ones first.
void PageFixture::Grid(const std::vector<float>& xs, const std::vector<float>& ys)
{
    for (const float y : ys)
        Line(xs.front(), y, xs.back(), y);
    for (const float x : xs)
        Line(x, ys.front(), x, ys.back());
}

bool PageFixture::Fill(const KPointList& points, ColorRef color, int clipId)
{
    return page.AddPath(points, false, {color, 0, LineType::None}, PaintPath(points, true, clipId));
}

bool PageFixture::Stroke(const KPointList& points, const CHwpxLineStyle& style, int clipId)
{
    return page.AddPath(points, true, style, PaintPath(points, false, clipId));
}

KTextSource PageFixture::PaintPath(const KPointList& points, bool filled, int clipId)
{
    std::vector<ScriptedPoint> painted;
    for (const KTextPathPoint& point : points)
        painted.push_back({point.x, point.y, point.flag});
    return {hostPage.Path(painted, {.filled = filled}).Handle(), clipId};
}

void PageFixture::Image(const KTextRect& box, int clipId)
{
    page.AddImage({box.left, box.top, box.Width(), box.Height()}, "picture.png",
                  {hostPage.Image(box.left, box.top, box.right, box.bottom).Handle(), clipId});
}

// The fifth point repeats the first and carries the close flag, which ends the figure.
KPointList PageFixture::Box(float left, float top, float right, float bottom)
{
    return {{left, top, HVD_POINT_MOVE},
            {right, top, HVD_POINT_LINE},
            {right, bottom, HVD_POINT_LINE},
            {left, bottom, HVD_POINT_LINE},
            {left, top, HVD_POINT_LINE | HVD_POINT_CLOSE}};
}

void PageFixture::PreProcess()
{
    CHostProgress progress;
    // The loaded page is a temporary that lives until the call returns, so the passes may use it
    // but must not keep it.
    page.PreProcessing(progress, converter, host.LoadPage().get());
}

pugi::xml_node PageFixture::Write()
{
    page.PostProcessing();
    page.PrepareLayout();
    page.Layout();
    package.emplace().AddPage(0, page.GetPageSetup(), page);
    // The node belongs to the document inside the package, which the next Write replaces. Earlier
    // nodes must not be used after that.
    return package->GetDocument().GetSection(0).document_element();
}

const KTextPath& PageFixture::PathAt(std::size_t place) const
{
    // A place beyond the list or a shape that is no path throws, and so fails the test with a
    // clear cause.
    return dynamic_cast<const KTextPath&>(*page.GetShapes().at(place));
}

std::vector<KTextRect> PageFixture::ShapeBoxes() const
{
    std::vector<KTextRect> boxes;
    for (const auto& shape : page.GetShapes())
        boxes.push_back(shape->GetBox());
    return boxes;
}

std::vector<std::u16string> PageFixture::Texts() const
{
    return GetTexts(page.GetTexts());
}

std::vector<std::u16string> PageFixture::FixedTexts() const
{
    return GetTexts(page.GetFixedObjects());
}
