#include "hwpx/CHwpxDocument.h"

#include "hwpx/XmlElement.h"
#include "shell/services/Identifiers.h"

namespace {

/// The format's code for a hyperlink field: the bytes of "%hlk".
constexpr int kHyperlinkFieldCode = 627600491;
constexpr int kHyperlinkParameterCount = 6;

/// Callers keep 0 for "no field is open".
int NewFieldId()
{
    int id = 0;
    while (id == 0)
        id = static_cast<int>(GetRandomID());
    return id;
}

void AppendHyperlinkParameters(pugi::xml_node field, std::u16string_view url)
{
    const pugi::xml_node parameters =
        AppendElement(field, "hp:parameters", {{"name", ""}, {"cnt", kHyperlinkParameterCount}});
    const auto append = [&](const char* element, const char* name, const XmlValue& value) {
        AppendText(AppendElement(parameters, element, {{"name", name}}), value);
    };
    append("hp:integerParam", "Prop", 0);
    append("hp:stringParam", "Command", std::u16string(url) + u";1;0;0;");
    append("hp:stringParam", "Path", url);
    append("hp:stringParam", "Category", "HWPHYPERLINK_TYPE_URL");
    append("hp:stringParam", "TargetType", "HWPHYPERLINK_TARGET_BOOKMARK");
    append("hp:stringParam", "DocOpenType", "HWPHYPERLINK_JUMP_CURRENTTAB");
}

} // namespace

pugi::xml_node CHwpxDocument::InsertRun(pugi::xml_node paragraph)
{
    return AppendElement(paragraph, "hp:run", {{"charPrIDRef", 0}});
}

int CHwpxDocument::InsertHyperlinkBegin(pugi::xml_node run, std::u16string_view url)
{
    const int fieldId = NewFieldId();
    const pugi::xml_node field = AppendElement(AppendElement(run, "hp:ctrl"), "hp:fieldBegin",
                                               {{"id", fieldId},
                                                {"type", "HYPERLINK"},
                                                {"fieldid", kHyperlinkFieldCode},
                                                {"zorder", -1},
                                                {"dirty", 1},
                                                {"editable", 0},
                                                {"name", ""}});
    AppendHyperlinkParameters(field, url);
    return fieldId;
}

void CHwpxDocument::InsertHyperlinkEnd(pugi::xml_node run, int fieldId)
{
    AppendElement(AppendElement(run, "hp:ctrl"), "hp:fieldEnd",
                  {{"fieldid", kHyperlinkFieldCode}, {"beginIDRef", fieldId}});
}
