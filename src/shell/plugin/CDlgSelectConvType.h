#pragma once

#include "shell/plugin/CDialog.h"

enum class ConversionMode { Flowing = 0, Fixed = 1 };

/// Lets the user choose between text boxes and paragraphs. No command opens it.
class CDlgSelectConvType : public CDialog {
public:
    CDlgSelectConvType();

    ConversionMode GetMode() const { return m_mode; }

private:
    void OnOpen(platform::DialogWindow& window) override;
    void OnControl(const platform::DialogEvent& event) override;

    ConversionMode m_mode = ConversionMode::Fixed;
};
