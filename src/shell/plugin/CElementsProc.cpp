/*
 * Runs the ribbon button's command from the permission check to the final message. Execute finds
 * the active document, asks for a target path and starts the conversion, and ConvertAndReport
 * turns the outcome into a message or an offer to open the file. A conversion fails in two ways: a
 * CConvertError becomes a ConvertResult, while another exception leaves no result and is reported
 * as an internal error. Both host procedures run their work through RunContained.
 */
#include "shell/plugin/CElementsProc.h"

#include "converter/CPDFToHWPXConverter.h"
#include "platform/Desktop.h"
#include "platform/Text.h"
#include "shell/plugin/ErrorBarrier.h"
#include "shell/services/CHostProgress.h"
#include "shell/services/HostCalls.h"
#include "shell/services/Log.h"
#include "shell/services/Messages.h"
#include "shell/services/Strings.h"

#include <filesystem>
#include <optional>

using platform::MessageKind;

namespace {

constexpr std::string_view kEnableOrigin = "CElementsProc::OnButtonEnableProc";
constexpr std::string_view kExecuteOrigin = "CElementsProc::OnButtonExecuteProc";
/// The id of a failure's message is this plus its result.
constexpr int kResultStringBase = 1199;

std::u16string GetDocumentPath(HVDDoc document)
{
    const HostWideString path(HVDWideStringNew());
    // The call takes the address of a handle, so it gets a copy: the text is read from whatever
    // the copy holds afterwards, while path still releases the string created here.
    HVDWideString handle = path.get();
    HVDDocGetFilePath(document, &handle);
    const char16_t* text = HVDWideStringGetCStr(handle);
    // Building a string from a null pointer is undefined, so a missing text becomes an empty path.
    return text ? text : u"";
}

/// The host's answer, which is 0, and logged, for a refusal.
int CheckCopyPermission(HVDDoc document)
{
    const int permission = HVDDocCheckPermission(document, HVD_PERMISSION_EXTRACT_COPY);
    if (!permission)
        WriteLogW(platform::ToUtf16(kEnableOrigin), GetDocumentPath(document) + u" : No EXTRACT_COPY permission");
    return permission;
}

std::optional<std::filesystem::path> AskForTarget(HVDDoc document)
{
    std::filesystem::path source = platform::TextToPath(GetDocumentPath(document));
    // The converter asks for the PDF again, and only that answer is used.
    HVDDocGetPDFDoc(document);
    // Only the last extension is replaced: report.v2.pdf is proposed as report.v2.hwpx.
    return platform::GetDesktop().AskSavePath({.proposedPath = source.replace_extension("hwpx"),
                                               .defaultExtension = u".hwpx",
                                               .filter = u"HWPX Files (*.hwpx)|*.hwpx|",
                                               .promptBeforeOverwrite = true});
}

/// However it ends, the converter's temporary files and then the progress bar are gone.
ConvertResult Convert(HVDDoc document, const std::filesystem::path& target)
{
    CHostProgress progress;
    progress.Begin(LoadUiString(StringId::Converting));
    try {
        return CPDFToHWPXConverter(document).ConvertTo({.target = target}, progress);
    } catch (const CConvertError& error) {
        WriteLog(kExecuteOrigin, error.what(), LOG_WRITE | LOG_ERROR);
        return error.GetResult();
    }
}

void ShowFailure(StringId id)
{
    ShowMessage(LoadUiString(id), MessageKind::Failure);
}

void OfferToOpen(const std::filesystem::path& target)
{
    if (AskYesNo(LoadUiString(StringId::ConversionComplete), MessageKind::Information))
        platform::GetDesktop().OpenFile(target);
}

void ConvertAndReport(HVDDoc document, const std::filesystem::path& target)
{
    // Stays empty when something other than a CConvertError cuts the conversion short;
    // RunContained has logged the reason by then.
    std::optional<ConvertResult> result;
    RunContained(kExecuteOrigin, [&] { result = Convert(document, target); });
    // Written for every outcome, so in the log it marks the end of an attempt and not its success.
    WriteLog(kExecuteOrigin, "Complete conversion");

    // RetryDeclined is the one outcome that ends without a message. Any other failure finds its
    // text by addition, so a result with the value 3 would use string 1199 + 3 = 1202.
    if (!result)
        ShowFailure(StringId::InternalError);
    else if (result == ConvertResult::Success)
        RunContained(kExecuteOrigin, [&] { OfferToOpen(target); });
    else if (result != ConvertResult::RetryDeclined)
        ShowFailure(static_cast<StringId>(kResultStringBase + static_cast<int>(*result)));
}

void Execute()
{
    const HVDDoc document = HVDAppGetActiveDoc();
    if (!document) {
        ShowMessage(u"현재 열린 PDF 문서가 존재하지 않습니다.", MessageKind::Failure);
        return;
    }
    // A host may run the command without having asked whether it is enabled.
    if (!CheckCopyPermission(document))
        return;

    if (const auto target = AskForTarget(document))
        ConvertAndReport(document, *target);
    else
        ShowMessage(LoadUiString(StringId::ConversionCancelled), MessageKind::Information);
}

} // namespace

int CElementsProc::OnButtonEnableProc()
{
    // Remains 0 when no document is open or when the check throws before it has answered.
    int answer = 0;
    RunContained(kEnableOrigin, [&answer] {
        if (const HVDDoc document = HVDAppGetActiveDoc())
            answer = CheckCopyPermission(document);
    });
    return answer;
}

void CElementsProc::OnButtonExecuteProc()
{
    // Exceptions from the conversion end in ConvertAndReport, so a false answer here comes from
    // the steps around it. Showing the message can throw as well, which is why it has a barrier of
    // its own.
    if (!RunContained(kExecuteOrigin, Execute))
        RunContained(kExecuteOrigin, [] { ShowFailure(StringId::InternalError); });
}
