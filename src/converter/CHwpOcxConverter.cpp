/*
 * Drives a CDHwpCtrl through creating it, opening the intermediate file as HTML and saving to the
 * target path. Each step needs the one before it, so the first failure ends the run with its own
 * result, and the progress stays at the percentage of the last step that succeeded.
 */
#include "converter/CHwpOcxConverter.h"

#include "converter/CDHwpCtrl.h"
#include "shell/services/CHostProgress.h"
#include "shell/services/Log.h"

namespace {

constexpr int kPercentCreated = 50;
constexpr int kPercentOpened = 75;
constexpr int kPercentSaved = 100;

} // namespace

ConvertResult CHwpOcxConverter::ConvertTo(const ConvertPaths& paths, CHostProgress& progress)
{
    CDHwpCtrl control;
    if (!control.Create()) {
        DebugPrint("Fail to create HwpOcxCtrl\n");
        return ConvertResult::ControlNotCreated;
    }
    progress.SetPercent(kPercentCreated);

    control.RegisterCallback(u"FilePathCheckProc", [] { return true; });
    if (!control.Open(paths.intermediate, u"HTML")) {
        DebugPrint("Fail to open html from HwpOcx\n");
        return ConvertResult::HtmlNotOpened;
    }
    progress.SetPercent(kPercentOpened);

    if (!control.SaveAs(paths.target)) {
        DebugPrint("Fail to save to Hwpx from HwpOcx\n");
        return ConvertResult::SaveFailed;
    }
    progress.SetPercent(kPercentSaved);
    return ConvertResult::Success;
}
