#pragma once

#include "shell/plugin/CDialog.h"

/// A progress control, a text and a button that ends the dialog. The command uses the host's progress bar instead.
class CDlgProgress : public CDialog {
public:
    CDlgProgress() : CDialog(kResourceId) {}

private:
    static constexpr int kResourceId = 11002;
};
