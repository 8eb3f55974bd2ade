#pragma once

#include "converter/CBaseConverter.h"
#include "converter/CPDFDocument.h"
#include "hwpx/CHWPXContainer.h"

#include <filesystem>
#include <memory>
#include <optional>

class KTextPage;

/// Turns the host's document into an HWPX package, one section for each page. It serves for one conversion.
class CPDFToHWPXConverter : public CBaseConverter {
public:
    /// Throws CConvertError with ContainerNotBuilt, and then leaves no file behind.
    explicit CPDFToHWPXConverter(HVDDoc document);
    ~CPDFToHWPXConverter() override;

    [[nodiscard]] bool AddBinaryItem(const std::filesystem::path& picture) override;
    /// Of the paths only the target counts. Answers Success, SaveFailed, WorkingFileNotRemoved or RetryDeclined.
    ConvertResult ConvertTo(const ConvertPaths& paths, CHostProgress& progress) override;
    std::optional<StoredPicture> StoreDIBitmapToFile(const std::filesystem::path& file, HVDBitmap bitmap,
                                                     HostBitmap mask, std::optional<ColorRef> colorKey) override;

private:
    CHWPXContainer m_container;
    CPDFDocument m_pdf;
    std::unique_ptr<KTextPage> m_page;
};
