/*
 * Runs the page loop of a conversion. Each page is loaded, sized and walked object by object into
 * m_page, which is then analysed, laid out, added to the container and cleared for the next page.
 * A page whose walk asks for it is replaced by a picture instead of being analysed. After the last
 * page WriteTarget packs the container, and a CConvertError thrown on the way becomes the result
 * of ConvertTo.
 */
#include "converter/CPDFToHWPXConverter.h"

#include "converter/HostValues.h"
#include "platform/Text.h"
#include "shell/services/CHostProgress.h"
#include "shell/services/Log.h"

#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kOrigin = "CPDFToHWPXConverter::ConvertTo";

/// Each batch of objects counts as one percent of its page, short of kPercentWalked.
constexpr int kBatchSize = 200;
// Where each stage of a page ends: the walk takes the first 50 percent, the analysis 15, the
// layout 5 and the writing 30.
constexpr int kPercentWalked = 50;
constexpr int kPercentAnalysed = 65;
constexpr int kPercentLaidOut = 70;
constexpr int kPercentWritten = 100;

CHWPXContainer BuildContainer()
{
    // Called from the initializer list, so that the constructor lets out a CConvertError with a
    // result in place of the container's own runtime_error.
    try {
        return {};
    } catch (const std::runtime_error& error) {
        throw CConvertError(ConvertResult::ContainerNotBuilt, error.what());
    }
}

} // namespace

CPDFToHWPXConverter::CPDFToHWPXConverter(HVDDoc document)
    : CBaseConverter(document), m_container(BuildContainer()), m_pdf(document)
{
}

bool CPDFToHWPXConverter::AddBinaryItem(const std::filesystem::path& picture)
{
    return m_container.AddBinaryItem(picture);
}

ConvertResult CPDFToHWPXConverter::ConvertTo(const ConvertPaths& paths, CHostProgress& progress)
{
    m_container.GetDocument().ResetZOrder();
    KTextBase::ResetID();
    const int pageCount = m_pdf.GetPageCount();
    WriteLogW(platform::ToUtf16(kOrigin),
              FormatLogW<256>("StartConvert %d page, to : %s", pageCount, platform::PathToText(paths.target)));

    try {
        for (int pageIndex = 0; pageIndex < pageCount; ++pageIndex)
            ConvertPage(pageIndex, pageCount, progress);
        return WriteTarget(paths.target);
    } catch (const CConvertError& error) {
        // An error marked as logged was written down where it arose, and a second entry would
        // repeat it.
        if (!error.IsLogged())
            WriteLog(kOrigin, error.what(), LOG_WRITE | LOG_ERROR);
        return error.GetResult();
    }
}

void CPDFToHWPXConverter::ConvertPage(int pageIndex, int pageCount, CHostProgress& progress)
{
    HostPage page = m_pdf.LoadPDFPageObject(pageIndex);
    StartPage(pageIndex, page.get());
    // A page that could not be parsed gets an empty walk and goes through the remaining stages all
    // the same, so the result keeps a section for it.
    const PageWalk walk = page ? WalkObjects(page.get(), progress, pageCount) : PageWalk();
    progress.SetPage(pageIndex, pageCount, kPercentWalked);

    if (walk.becomesPicture)
        ReplaceObjectsByPicture(page.get());
    else
        AnalysePage(page.get(), progress);
    progress.SetPage(pageIndex, pageCount, kPercentAnalysed);

    m_page.PostProcessing();
    m_page.PrepareLayout();
    m_page.Layout();
    progress.SetPage(pageIndex, pageCount, kPercentLaidOut);

    m_container.AddPage(pageIndex, m_page.GetPageSetup(), m_page);
    WriteLog(kOrigin, FormatText("Page(%d) %d object convert done", pageIndex, walk.objectCount));
    // Only after AddPage has taken the contents. The page size has to outlast this call, because
    // StartPage falls back on it for the next page.
    m_page.Clear();
    progress.SetPage(pageIndex, pageCount, kPercentWritten);
    CPDFDocument::ReleasePageObject(std::move(page));
}

void CPDFToHWPXConverter::StartPage(int pageIndex, HVDPage page)
{
    // A page that cannot be parsed, or has no sensible size, is as large as the one before it.
    const PageSize given = page ? CPDFDocument::GetPageSize(page) : PageSize();
    // A refused length becomes 0, and one bad side discards both: a page of 595 by 0 takes width
    // and height from the page before it.
    float width = LimitLength(given.width).value_or(0);
    float height = LimitLength(given.height).value_or(0);
    if (width <= 0 || height <= 0) {
        width = m_page.GetPageWidth();
        height = m_page.GetPageHeight();
    }

    m_characterCounts = {};
    m_page.SetPageSize(width, height);
    m_page.SetPageIndex(pageIndex);
    WriteLog(kOrigin, FormatText("Page(%d), width=%.2f, height=%.2f)", pageIndex, width, height));
}

CPDFToHWPXConverter::PageWalk CPDFToHWPXConverter::WalkObjects(HVDPage page, CHostProgress& progress, int pageCount)
{
    PageWalk walk;
    // The host moves the position on when it hands out an object, so the loop has no step of its
    // own.
    for (HVDPosition position = HVDPageGetFirstObjectPos(page); position && !walk.becomesPicture;) {
        const HVDPageObject object = HVDPageGetNextObject(page, &position);
        if (object && !m_page.IsOutsidePage(GetObjectRect(object)))
            ConvertPageObject(object);

        // Objects outside the page count too. Object 200 reports 1 percent and object 400 reports
        // 2; at object 10000 the batch is 50, which is no longer below kPercentWalked, so from
        // there on the walk reports nothing more.
        const int batch = ++walk.objectCount / kBatchSize;
        if (walk.objectCount % kBatchSize == 0 && batch < kPercentWalked) {
            progress.SetPage(m_page.GetPageIndex(), pageCount, batch);
            // Asked only at the end of a batch, so a page with fewer than 200 objects is not
            // turned into a picture here.
            walk.becomesPicture = m_page.MoveStripeLines();
        }
    }
    return walk;
}

void CPDFToHWPXConverter::ConvertPageObject(HVDPageObject object)
{
    switch (const HVDPageObjectType type = HVDPageObjectGetType(object)) {
    case HVDPageObjectType::Text:
        ConvertTextObject(object, nullptr);
        break;
    case HVDPageObjectType::Path:
        ConvertPathObject(object);
        break;
    case HVDPageObjectType::Image:
        ConvertImageObject(object);
        break;
    case HVDPageObjectType::Shading:
        ConvertShadingObject(object);
        break;
    case HVDPageObjectType::Form:
        ConvertFormObject(object);
        WriteLog(kOrigin, "FormObject");
        break;
    case HVDPageObjectType::InlineImage:
        WriteLog(kOrigin, "InlineObject Skip");
        break;
    default:
        WriteLog(kOrigin, FormatLog<64>("UnknownObject(%d)", static_cast<int>(type)));
    }
}

void CPDFToHWPXConverter::AnalysePage(HVDPage page, CHostProgress& progress)
{
    GetAnnotations(m_page.GetPageIndex());
    // The counts are reset in StartPage, so this choice is made anew for each analysed page.
    m_container.GetDocument().SetUseFontSpace(m_characterCounts.spaces == 0);
    m_page.PreProcessing(progress, *this, page);
}

KTextRect CPDFToHWPXConverter::GetObjectRect(HVDPageObject object) const
{
    // The host's y axis points up and that of the page points down, so the page height must be set
    // before this is called.
    return FlipBox(GetHostObjectBox(object), m_page.GetPageHeight());
}

std::string CPDFToHWPXConverter::DescribeClip(int clipId)
{
    // An id of 0 means no clip and gives an empty text, which callers can append without a check.
    return clipId > 0 ? FormatText(", clipPath=%d", clipId) : std::string();
}
