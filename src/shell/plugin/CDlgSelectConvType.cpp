/*
 * Keeps the chosen conversion mode in step with two radio buttons, so that GetMode still answers
 * the last choice after the dialog has ended.
 */
#include "shell/plugin/CDlgSelectConvType.h"

namespace {

constexpr int kResourceId = 11010;
constexpr int kFixedButton = 10012;
constexpr int kFlowingButton = 10013;

} // namespace

CDlgSelectConvType::CDlgSelectConvType() : CDialog(kResourceId) {}

void CDlgSelectConvType::OnOpen(platform::DialogWindow& window)
{
    // An object can be opened twice, so the choice left by an earlier run is reset along with the
    // button.
    m_mode = ConversionMode::Fixed;
    window.SelectRadioButton(kFixedButton);
}

void CDlgSelectConvType::OnControl(const platform::DialogEvent& event)
{
    if (event.controlId == kFixedButton)
        m_mode = ConversionMode::Fixed;
    else if (event.controlId == kFlowingButton)
        m_mode = ConversionMode::Flowing;
}
