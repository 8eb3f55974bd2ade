/*
 * Holds a picture file with its box and the name by which it is written, and turns it into a
 * picture followed by a tab where one is needed.
 */
#include "layout/KTextImage.h"

#include "hwpx/CHwpxDocument.h"
#include "layout/KTextLayoutContext.h"
#include "platform/Text.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <utility>

KTextImage::KTextImage(float left, float top, float width, float height, std::filesystem::path file)
    : KTextBase(left, top, width, height), path(std::move(file)), name(platform::PathToText(path.stem()))
{
}

KTextImage& KTextImage::CopyFrom(const KTextImage& other)
{
    CopyBound(other);
    path = other.path;
    name = other.name;
    return *this;
}

std::unique_ptr<KTextImage> KTextImage::Clone() const
{
    // The constructor derives the name from the path again, so a name assigned later is not
    // carried over as it is by CopyFrom.
    return std::make_unique<KTextImage>(0, 0, 0, 0, path);
}

std::u16string KTextImage::GetDescription() const
{
    return FormatTextW("Image id(%d), name(%s)", id, name.empty() ? platform::PathToText(path) : name);
}

void KTextImage::Dump() const
{
    WriteLogW(u"KTextImage::Dump", FormatLogW<256>("Image L=%.2f, T=%.2f, R=%.2f, B=%.2f, Filename : %s", left, top,
                                                   GetRight(), GetBottom(), path.native()));
}

void KTextImage::Convert(CHwpxDocument& document, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags)
{
    ConvertInNewRun(document, node, context, flags);
}

void KTextImage::ConvertObject(CHwpxDocument&, pugi::xml_node node, KTextLayoutContext& context, WriterFlags flags,
                               const KTextBase* next)
{
    // The image's own flags join those of the caller, and both the position and the placement
    // follow the combined set.
    flags |= GetWriterFlags();
    HwpBox box = GetHwpPosition(flags, context);
    // A picture that starts above the origin is pulled down to it, so a y of -40 becomes 0; x may
    // stay negative.
    box.y = std::max(0, box.y);
    WriteLogW(u"KTextImage::ConvertObject", FormatTextW("left=%d, top=%d, name=%s", box.x, box.y, name));
    CHwpxDocument::InsertPicture(node, box, name, alpha, GetPlacement(flags, context.groupLevel));
    InsertTab(next, node);
}
