/*
 * Builds a dialog template from an XML resource and runs it modally, with the object itself as the
 * handler of its events. The root element gives the title, and each child becomes one control: its
 * element name picks the kind, its id attribute the number and its text the caption. OnEvent ends
 * the dialog for the two standard buttons and passes other events to the derived class.
 */
#include "shell/plugin/CDialog.h"

#include "platform/Desktop.h"
#include "platform/Text.h"
#include "shell/services/Resources.h"

#include <pugixml.hpp>

#include <map>
#include <string_view>

namespace {

platform::ControlKind GetControlKind(std::string_view elementName)
{
    using enum platform::ControlKind;
    const std::map<std::string_view, platform::ControlKind> kinds{
        {"text", Text},   {"button", Button},     {"radioButton", RadioButton},
        {"group", Group}, {"progress", Progress}, {"listBox", ListBox}};
    // Throws std::out_of_range for an element name that the map lacks, so the dialog does not open
    // at all.
    return kinds.at(elementName);
}

platform::DialogTemplate LoadDialog(int id)
{
    const std::string_view bytes = FindResource("DIALOG", id);
    pugi::xml_document document;
    document.load_buffer(bytes.data(), bytes.size());
    const pugi::xml_node root = document.document_element();

    platform::DialogTemplate dialog{id, platform::ToUtf16(root.attribute("title").value()), {}};
    for (const pugi::xml_node control : root.children())
        dialog.controls.push_back({control.attribute("id").as_int(), GetControlKind(control.name()),
                                   platform::ToUtf16(control.child_value())});
    return dialog;
}

} // namespace

int CDialog::DoModal()
{
    return platform::GetDesktop().RunDialog(LoadDialog(m_resourceId), *this);
}

void CDialog::OnEvent(platform::DialogWindow& window, const platform::DialogEvent& event)
{
    if (event.controlId == platform::kDialogOk || event.controlId == platform::kDialogCancel)
        window.End(event.controlId);
    else
        OnControl(event);
}
