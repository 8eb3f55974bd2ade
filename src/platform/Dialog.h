#pragma once

#include <string>
#include <vector>

namespace platform {

/// The ids of the two standard buttons, which are also the results of a dialog.
inline constexpr int kDialogOk = 1;
inline constexpr int kDialogCancel = 2;

enum class ControlKind { Text, Button, RadioButton, Group, Progress, ListBox };

struct DialogControl {
    int id = 0; ///< 0 for a control that the program never addresses.
    ControlKind kind = ControlKind::Text;
    std::u16string text;
};

/// What a dialog shows. The desktop arranges the controls, in this order.
struct DialogTemplate {
    int id = 0;
    std::u16string title;
    std::vector<DialogControl> controls;
};

enum class DialogAction { Click, DoubleClick };

struct DialogEvent {
    int controlId = 0;
    DialogAction action = DialogAction::Click;
    int item = 0; ///< The index of a list box's item.
};

/// A dialog while it is open.
class DialogWindow {
public:
    virtual ~DialogWindow() = default;

    /// The window as the host application knows it.
    virtual void* GetHandle() = 0;
    /// Selects a radio button, and clears the dialog's other ones.
    virtual void SelectRadioButton(int controlId) = 0;
    /// Closes the dialog once the event at hand has been handled.
    virtual void End(int result) = 0;
};

/// The program's side of a dialog.
class DialogHandler {
public:
    virtual ~DialogHandler() = default;

    virtual void OnOpen(DialogWindow& window) = 0;
    virtual void OnEvent(DialogWindow& window, const DialogEvent& event) = 0;
    /// Called while the window still exists.
    virtual void OnClose() = 0;
};

} // namespace platform
