#pragma once

#include "shell/plugin/CDialog.h"
#include "shell/services/HostCalls.h"

/// A page for trying out the host's own controls. No command opens it.
class PropertySheetPageDlg : public CDialog {
public:
    PropertySheetPageDlg();

private:
    void OnOpen(platform::DialogWindow& window) override;
    void OnControl(const platform::DialogEvent& event) override;
    void OnClose() override;

    HostControl m_styledControl;
    HostControl m_listBox;
};
