#include "hwpx/CHwpxDocument.h"

#include "analysis/flow/KTextSection.h"
#include "hwpx/XmlElement.h"
#include "layout/KTextLayoutContext.h"

#include <utility>

void CHwpxDocument::InsertDrawText(pugi::xml_node shape, const KTextLayoutContext& context, KTextSection& section)
{
    if (!section.HasContent())
        return;

    KTextLayoutContext inner = context;
    inner.left += std::exchange(inner.textBoxOffsetX, 0.0F);
    inner.top += std::exchange(inner.textBoxOffsetY, 0.0F);

    const pugi::xml_node block = AppendElement(shape, "hp:drawText", {{"editable", 0}, {"lastWidth", 0}});
    section.Convert(*this, block, inner, 0);
    AppendElement(block, "hp:textMargin",
                  {{"left", RoundToHwpUnit(section.marginLeft)},
                   {"top", RoundToHwpUnit(section.marginTop)},
                   {"right", RoundToHwpUnit(section.marginRight)},
                   {"bottom", RoundToHwpUnit(section.marginBottom)}});
}
