#pragma once

#include "analysis/page/KTextPage.h"
#include "converter/CBaseConverter.h"
#include "converter/CPDFDocument.h"
#include "converter/HostText.h"
#include "hwpx/CHWPXContainer.h"
#include "layout/PointLists.h"

#include <filesystem>
#include <optional>
#include <string>

class ZipWriter;

/// Turns the host's document into an HWPX package, one section for each page. It serves for one conversion.
class CPDFToHWPXConverter : public CBaseConverter {
public:
    /// Throws CConvertError with ContainerNotBuilt, and then leaves no file behind.
    explicit CPDFToHWPXConverter(HVDDoc document);

    [[nodiscard]] bool AddBinaryItem(const std::filesystem::path& picture) override;
    /// Of the paths only the target counts. Answers Success, or else SaveFailed, WorkingFileNotRemoved or
    /// RetryDeclined, after which an existing target is as it was.
    ConvertResult ConvertTo(const ConvertPaths& paths, CHostProgress& progress) override;
    std::optional<StoredPicture> StoreDIBitmapToFile(const std::filesystem::path& file, HVDBitmap bitmap,
                                                     HostBitmap mask, std::optional<ColorRef> colorKey) override;

    /// Packs what was converted so far, and removes the work folder. Answers Success or WorkingFileNotRemoved, or
    /// throws CConvertError with SaveFailed.
    ConvertResult SaveHwpxFile(const std::filesystem::path& workingFile);

private:
    struct PageWalk {
        int objectCount = 0;
        bool becomesPicture = false;
    };

    struct PagePicture {
        std::filesystem::path file;
        KTextRect box;
    };

    // CPDFToHWPXConverter.cpp: the page loop.
    void ConvertPage(int pageIndex, int pageCount, CHostProgress& progress);
    void StartPage(int pageIndex, HVDPage page);
    PageWalk WalkObjects(HVDPage page, CHostProgress& progress, int pageCount);
    void ConvertPageObject(HVDPageObject object);
    void AnalysePage(HVDPage page, CHostProgress& progress);
    KTextRect GetObjectRect(HVDPageObject object) const;
    static std::string DescribeClip(int clipId);

    // CPDFToHWPXConverterText.cpp. A matrix may be null here and below.
    void ConvertTextObject(HVDPageObject object, const HVDMatrix* formMatrix);
    /// False for a text that is not on the page.
    bool InsertTextEx(const KTextFrame& frame, float baseline, HVDTextState textState, ColorRef color,
                      std::u16string text, const KTextSource& source);
    void InsertText(const KTextFrame& frame, float baseline, HVDTextState textState, ColorRef color,
                    std::u16string text, const KTextSource& source);

    // CPDFToHWPXConverterPaths.cpp: paths, shadings and clips.
    void ConvertPathObject(HVDPageObject object);
    void AddFigure(KPointSpan points, bool stroked, CHwpxLineStyle style, const KTextSource& source);
    KPointList ReadPath(HVDPath path, const HVDMatrix& matrix) const;
    void ConvertShadingObject(HVDPageObject object);
    /// 0 for an object without a clip, or inside a rectangular one.
    int GetClipPathID(HVDPageObject object, const HVDMatrix* matrix);
    KPointList ReadClip(HVDPageObject object, const HVDMatrix* matrix) const;

    // CPDFToHWPXConverterPictures.cpp: images, forms and whole pages.
    void ConvertImageObject(HVDPageObject object);
    /// Answers what the log has to say about it.
    std::string PlaceImage(HVDPageObject object, const KTextFrame& frame);
    /// The upright frame of a box, whichever of its y values is the greater.
    KTextFrame GetPictureFrame(const HVDRect& box) const;
    static std::string DescribeFrame(const KTextFrame& frame);
    void ConvertFormObject(HVDPageObject object);
    void ParseFormObject(HVDForm form, const HVDMatrix* formMatrix);
    std::optional<PagePicture> ConvertPageToImage(HVDPage page);
    void ReplaceObjectsByPicture(HVDPage page);

    // CPDFToHWPXConverterLinks.cpp.
    void GetAnnotations(int pageIndex);

    // CPDFToHWPXConverterOutput.cpp.
    ConvertResult WriteTarget(const std::filesystem::path& target);
    void SaveXmlFiles() const { m_container.SaveXmlFiles(); }
    void ZipFolder(ZipWriter& archive, const std::filesystem::path& folder) const;

    CHWPXContainer m_container;
    CPDFDocument m_pdf;
    CharacterCounts m_characterCounts; ///< Of the current page.
    KTextPage m_page;
};
