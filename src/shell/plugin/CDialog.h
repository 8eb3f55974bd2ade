#pragma once

#include "platform/Dialog.h"

/// A modal dialog whose controls a resource describes. The two standard buttons end it.
class CDialog : private platform::DialogHandler {
public:
    /// Answers platform::kDialogOk or platform::kDialogCancel.
    int DoModal();

protected:
    explicit CDialog(int resourceId) : m_resourceId(resourceId) {}

    void OnOpen(platform::DialogWindow&) override {}
    /// An event of any control but the standard buttons.
    virtual void OnControl(const platform::DialogEvent&) {}
    void OnClose() override {}

private:
    void OnEvent(platform::DialogWindow& window, const platform::DialogEvent& event) final;

    int m_resourceId;
};
