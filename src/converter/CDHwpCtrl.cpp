/*
 * Asks the desktop for an embedded control by its class id, in a window of 300 by 300, and reports
 * whether there is one; the other calls are passed straight on to it.
 */
#include "converter/CDHwpCtrl.h"

#include "platform/Desktop.h"

namespace {

constexpr int kWindowSize = 300;
constexpr int kControlId = 101;

} // namespace

bool CDHwpCtrl::Create()
{
    m_control = platform::GetDesktop().CreateEmbeddedControl({.classId = u"{BD9C32DE-3155-4691-8972-097D53B10052}",
                                                              .windowName = u"HxCtrl",
                                                              .right = kWindowSize,
                                                              .bottom = kWindowSize,
                                                              .controlId = kControlId});
    return m_control != nullptr;
}
