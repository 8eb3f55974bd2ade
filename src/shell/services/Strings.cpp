#include "shell/services/Strings.h"

#include "platform/Desktop.h"
#include "platform/Text.h"
#include "shell/services/ModuleState.h"
#include "shell/services/Resources.h"

#include <pugixml.hpp>

namespace {

std::u16string LoadString(platform::Language language, StringId id)
{
    const std::string_view bytes = FindResource("STRING", static_cast<int>(language));
    pugi::xml_document table;
    table.load_buffer(bytes.data(), bytes.size());
    const std::string key = std::to_string(static_cast<int>(id));
    return platform::ToUtf16(table.document_element().find_child_by_attribute("id", key.c_str()).child_value());
}

} // namespace

std::u16string LoadUiString(StringId id)
{
    return LoadString(g_wUILanguage, id);
}

std::u16string LoadSystemString(StringId id)
{
    return LoadString(platform::GetDesktop().GetSystemLanguage(), id);
}
