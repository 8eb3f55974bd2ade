#include "support/TextFixture.h"

#include "layout/KTextImage.h"
#include "layout/KTextPath.h"

#include <vector>

std::unique_ptr<KTextRun> TextFixture::MakeRun(float left, float baseline, std::u16string_view text,
                                               const TextOptions& options)
{
    return MakeRun(page.Text(left, baseline, text, options));
}

std::unique_ptr<KTextRun> TextFixture::MakeRun(ScriptedObject& object)
{
    std::u16string text;
    for (const ScriptedChar& item : object.chars)
        text += item.text;
    const HVDRect& box = object.box;
    auto run = std::make_unique<KTextRun>(box.left, object.pageHeight - box.top, box.right - box.left,
                                          box.top - box.bottom, object.pageHeight - object.originY, text,
                                          object.TextState(), object.fillColor.value);
    run->SetPageObject(object.Handle());
    run->CalcLineBox();
    return run;
}

KTextObjectPtr TextFixture::MakeImage(float left, float top, float width, float height)
{
    return std::make_unique<KTextImage>(left, top, width, height, "/pictures/photo.png");
}

KTextObjectPtr TextFixture::MakeShape(float left, float top, float width, float height)
{
    const std::vector<KTextPathPoint> corners = {{left, top, HVD_POINT_MOVE},
                                                 {left + width, top, HVD_POINT_LINE},
                                                 {left + width, top + height, HVD_POINT_LINE},
                                                 {left, top + height, HVD_POINT_LINE},
                                                 {left, top, HVD_POINT_LINE | HVD_POINT_CLOSE}};
    return std::make_unique<KTextPath>(corners, PathPaint::Fill, CHwpxLineStyle{0xDDDDDD, 0, LineType::None});
}
