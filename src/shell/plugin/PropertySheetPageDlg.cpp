/*
 * Puts two of the host's controls, a styled one and a list box, on a dialog made from a resource,
 * and answers clicks in the list with message boxes. OnOpen attaches the dialog to the host before
 * it creates the controls, and members hold them until OnClose. Events come through CDialog, so
 * the standard buttons never reach OnControl.
 */
#include "shell/plugin/PropertySheetPageDlg.h"

#include "shell/plugin/ButtonImage.h"

#include <cstdint>

namespace {

constexpr int kResourceId = 11001;
constexpr int kStyledControlId = 10001;
constexpr int kStyledControlKind = 9;
constexpr int kStyle = 20;
// Red sits in the lowest byte and green in the one above it.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr int kListBoxId = 10008;
constexpr int kListBoxKind = 10;
constexpr int kInformationBox = 64;

HostControl CreateStyledControl(HVDWindow dialog)
{
    HostControl control(HVDControlCreate(dialog, kStyledControlId, kStyledControlKind));
    // The setters below need a control. A refusal gives null, and OnOpen still goes on to create
    // the list box.
    if (!control)
        return nullptr;
    HVDStyledControlSetStyle(control.get(), kStyle);
    HVDStyledControlSetColor(control.get(), kRed);
    HVDStyledControlSetSecondColor(control.get(), kGreen);
    return control;
}

HostControl CreateListBox(HVDWindow dialog)
{
    HostControl list(HVDControlCreate(dialog, kListBoxId, kListBoxKind));
    if (!list)
        return nullptr;
    // One bitmap serves both items and is released on return. It may be null, and the items are
    // then added with a null image.
    const HostBitmap image = LoadButtonImage();
    HVDListBoxAddItem(list.get(), u"ListBoxItem1", image.get());
    HVDListBoxAddItem(list.get(), u"ListBoxItem2", image.get());
    return list;
}

} // namespace

PropertySheetPageDlg::PropertySheetPageDlg() : CDialog(kResourceId) {}

void PropertySheetPageDlg::OnOpen(platform::DialogWindow& window)
{
    const auto dialog = static_cast<HVDWindow>(window.GetHandle());
    HVDDialogAttach(dialog);
    m_styledControl = CreateStyledControl(dialog);
    m_listBox = CreateListBox(dialog);
}

void PropertySheetPageDlg::OnControl(const platform::DialogEvent& event)
{
    if (event.controlId != kListBoxId)
        return;
    // Items count from 0 in the order in which they were added, so 1 is ListBoxItem2.
    if (event.action == platform::DialogAction::Click && event.item == 1)
        HVDDialogMessageBox(u"On Left Click ListBoxItem2", kInformationBox);
    else if (event.action == platform::DialogAction::DoubleClick && event.item == 0)
        HVDDialogMessageBox(u"On Double Click ListBoxItem1", kInformationBox);
}

void PropertySheetPageDlg::OnClose()
{
    // Released at closing and not in the destructor, since this object can outlive its window.
    m_styledControl.reset();
    m_listBox.reset();
}
