/*
 * Drives three dialogs with scripted events and checks their controls, their return values and
 * what they ask of the host. Events are queued before DoModal, which works through them as if a
 * user had acted. The first two dialogs need only the desktop, while the property page also places
 * controls through the host.
 */
#include "shell/plugin/CDlgProgress.h"
#include "shell/plugin/CDlgSelectConvType.h"
#include "shell/plugin/PropertySheetPageDlg.h"
#include "support/ScriptedDesktop.h"
#include "support/ScriptedHost.h"

#include <gmock/gmock.h>

using namespace platform;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;

TEST(Dialogs, TheProgressDialogEndsByItsButton)
{
    ScriptedDesktop desktop;
    // Cancel closes the dialog, so the second event must not change the result.
    desktop.dialogEvents = {{kDialogCancel}, {kDialogOk}};
    EXPECT_EQ(CDlgProgress().DoModal(), kDialogCancel);
    EXPECT_EQ(desktop.dialogs.at(0).title, u"변환 진행 상황");
    EXPECT_THAT(desktop.dialogs[0].controls,
                ElementsAre(FieldsAre(10009, ControlKind::Progress, u""), FieldsAre(10010, ControlKind::Text, u""),
                            FieldsAre(kDialogCancel, ControlKind::Button, u"변환 취소")));
}

TEST(Dialogs, TheTypeDialogOpensWithTheFixedLayout)
{
    ScriptedDesktop desktop;
    CDlgSelectConvType dialog;
    desktop.dialogEvents = {{10013}, {kDialogOk}};
    EXPECT_EQ(dialog.DoModal(), kDialogOk);
    EXPECT_EQ(desktop.selectedRadioButton, 10012);
    EXPECT_EQ(dialog.GetMode(), ConversionMode::Flowing);

    // Opened again and confirmed without a choice, the dialog returns to the fixed layout instead
    // of remembering the flowing one.
    desktop.dialogEvents = {{kDialogOk}};
    dialog.DoModal();
    EXPECT_EQ(dialog.GetMode(), ConversionMode::Fixed);
}

TEST(Dialogs, ThePropertyPageUsesTheHostsControlsWhileItIsOpen)
{
    using enum DialogAction;
    // Outlives the host, which thus fails the test unless closing has destroyed the controls.
    PropertySheetPageDlg dialog;
    ScriptedDesktop desktop;
    ScriptedHost host;
    // Five events lead to only two messages: one for the click on the second item and one for the
    // double click on the first. The other three must stay silent.
    desktop.dialogEvents = {
        {10008, Click, 0}, {10008, Click, 1}, {10001, Click, 1}, {10008, DoubleClick, 0}, {10008, DoubleClick, 1}};
    dialog.DoModal();

    // Stops the test here if no window was attached, because the next line reads the first one.
    ASSERT_EQ(host.attachedDialogs.size(), 1U);
    const HVDWindow window = host.attachedDialogs[0];
    EXPECT_THAT(host.controls,
                ElementsAre(FieldsAre(window, 10001, 9, 20, 0x0000FF, 0x00FF00, testing::IsEmpty()),
                            FieldsAre(window, 10008, 10, 0, 0, 0,
                                      ElementsAre(Pair(u"ListBoxItem1", true), Pair(u"ListBoxItem2", true)))));
    EXPECT_THAT(host.messageBoxes,
                ElementsAre(Pair(u"On Left Click ListBoxItem2", 64), Pair(u"On Double Click ListBoxItem1", 64)));
}
