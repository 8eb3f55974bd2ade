#pragma once

#include "converter/CImageFileList.h"
#include "converter/ConvertResult.h"
#include "hwpx/Units.h"
#include "layout/KTextRect.h"
#include "shell/services/CTemporaryPath.h"
#include "shell/services/HostCalls.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

class CHostProgress;

/// The files of a conversion. A converter looks only at those it needs.
struct ConvertPaths {
    std::filesystem::path source{};
    std::filesystem::path target{};
    std::filesystem::path intermediate{};
};

/// A piece of a page that the host is to draw. Lengths are points, y downward.
struct RenderRequest {
    HVDPage page = nullptr;    ///< Gives the mapping to pixels.
    HVDPage objects = nullptr; ///< Holds what is drawn: the page itself, or a scratch copy with some of its objects.
    KTextRect area;
    float pageWidth = 0;
    float pageHeight = 0;
    int dotsPerInch = 0;
    int deviceFlags = 0; ///< For HVDBitmapDeviceAttach.
};

/// The base of the converters: the host's document, the pictures stored so far, and the temporary files, which are
/// deleted with the converter.
///
/// A picture that cannot be made is logged and answered as none, and the conversion goes on. A file that cannot be
/// written throws CConvertError with SaveFailed, because the result would be incomplete for no fault of the PDF's.
class CBaseConverter {
public:
    explicit CBaseConverter(HVDDoc document) : m_document(document) {}
    CBaseConverter(const CBaseConverter&) = delete;
    CBaseConverter& operator=(const CBaseConverter&) = delete;
    virtual ~CBaseConverter();

    /// Puts a stored picture into the output package.
    [[nodiscard]] virtual bool AddBinaryItem(const std::filesystem::path& picture);
    /// Throws only for an internal error.
    virtual ConvertResult ConvertTo(const ConvertPaths& paths, CHostProgress& progress);
    /// Writes a picture file, which is deleted again when an equal one is stored already. The mask may be null. With a
    /// colour key, palette entry 1 takes that colour and entry 0 is transparent.
    virtual std::optional<StoredPicture> StoreDIBitmapToFile(const std::filesystem::path& file, HVDBitmap bitmap,
                                                             HostBitmap mask, std::optional<ColorRef> colorKey);

    /// Stores a bitmap as a PNG file that is in the package exactly once, and answers that file.
    std::optional<std::filesystem::path> StorePicture(HVDBitmap bitmap, HostBitmap mask,
                                                      std::optional<ColorRef> colorKey = {});
    /// Has the host draw on a transparent ground, and stores that as StorePicture does. None for an empty area.
    std::optional<std::filesystem::path> RenderPicture(const RenderRequest& request);

    /// A new name in the folder that all conversions share. An empty file holds it against other processes.
    static CTemporaryPath makeTempFilePath(std::string_view extension = {});
    void addTempFile(CTemporaryPath file);
    void deleteTempFiles();

protected:
    HVDDoc m_document;
    CImageFileList m_storedPictures;

private:
    std::vector<CTemporaryPath> m_tempFiles;
};
