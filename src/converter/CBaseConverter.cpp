/*
 * Draws pieces of a page into bitmaps, stores pictures, and owns the temporary files they are
 * written to. RenderPicture draws and passes the bitmap to StorePicture, which reserves a file
 * name, has StoreDIBitmapToFile write the file and AddBinaryItem put it into the package, and then
 * keeps the file for deletion. Those two steps are virtual, and the versions here only refuse, so
 * a converter that wants pictures must override both.
 */
#include "converter/CBaseConverter.h"

#include "platform/Clock.h"
#include "platform/File.h"
#include "platform/Files.h"
#include "platform/SystemError.h"
#include "platform/Text.h"
#include "shell/services/Identifiers.h"
#include "shell/services/Log.h"
#include "shell/services/Numbers.h"

#include <cmath>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryFolderName = "VLMX";
constexpr int kNameAttempts = 1000;
constexpr float kPointsPerInch = 72;

std::string MakeTemporaryName(std::string_view extension)
{
    const platform::LocalTime now = platform::GetLocalTime();
    // The numbers are padded to a fixed width: hour 7 gives 07, millisecond 42 gives 042, and the
    // id 0x1A2B gives 00001A2B.
    return FormatText("cvtmp_%.2d%.2d%.2d%.2d%.2d%.3d_%.8X%s", now.month, now.day, now.hour, now.minute, now.second,
                      now.millisecond, GetRandomID(), extension);
}

// The fraction is cut off: 10 points at 300 dots per inch are 41.67 pixels and give 41.
int ToPixels(float points, int dotsPerInch)
{
    return TruncateToInt(points * static_cast<float>(dotsPerInch) / kPointsPerInch);
}

/// The whole page at the resolution, shifted so that the area starts at the first pixel.
HVDMatrix GetPixelMatrix(const RenderRequest& request)
{
    const int dpi = request.dotsPerInch;
    HVDMatrix matrix;
    // The negative resolution turns the offset round. An area that starts 72 points from the left
    // puts the page at pixel -300, so that its own edge falls on pixel 0.
    HVDPageGetDisplayMatrix(&matrix, request.page, ToPixels(request.area.left, -dpi), ToPixels(request.area.top, -dpi),
                            ToPixels(request.pageWidth, dpi), ToPixels(request.pageHeight, dpi), 0);
    return matrix;
}

/// Null when the host refuses a bitmap of the area's size.
HostBitmap Draw(const RenderRequest& request)
{
    HostBitmap bitmap(HVDBitmapNew());
    // The height is taken without its sign, so a box whose bottom is less than its top still gets
    // a bitmap.
    if (!HVDBitmapCreate(bitmap.get(), ToPixels(request.area.Width(), request.dotsPerInch),
                         ToPixels(std::abs(request.area.Height()), request.dotsPerInch), HVD_BITMAP_ARGB, nullptr, 0))
        return nullptr;
    // The objects cover only part of the bitmap, and the rest has to stay transparent.
    HVDBitmapClear(bitmap.get(), HVD_FILL_TRANSPARENT);

    const HostRenderDevice device(HVDBitmapDeviceNew());
    HVDBitmapDeviceAttach(device.get(), bitmap.get(), request.deviceFlags);
    const HostRenderContext context(HVDRenderContextNew(request.objects, true));
    // The objects may come from a scratch page, while the matrix is computed from the request's
    // page.
    HVDRenderContextAppendObjectList(context.get(), request.objects, GetPixelMatrix(request));
    HVDRenderContextRender(context.get(), device.get(), nullptr, nullptr);
    return bitmap;
}

} // namespace

CBaseConverter::~CBaseConverter()
{
    deleteTempFiles();
}

// StorePicture turns this refusal into an exception, so overriding StoreDIBitmapToFile alone is
// not enough.
bool CBaseConverter::AddBinaryItem(const fs::path&)
{
    return false;
}

ConvertResult CBaseConverter::ConvertTo(const ConvertPaths&, CHostProgress&)
{
    return ConvertResult::NotSupported;
}

// With this answer StorePicture ends without a picture and never reaches AddBinaryItem.
std::optional<StoredPicture> CBaseConverter::StoreDIBitmapToFile(const fs::path&, HVDBitmap, HostBitmap,
                                                                 std::optional<ColorRef>)
{
    return std::nullopt;
}

std::optional<fs::path> CBaseConverter::StorePicture(HVDBitmap bitmap, HostBitmap mask,
                                                     std::optional<ColorRef> colorKey)
{
    CTemporaryPath file = makeTempFilePath(".png");
    const std::optional<StoredPicture> stored = StoreDIBitmapToFile(file.Get(), bitmap, std::move(mask), colorKey);
    if (!stored)
        return std::nullopt;
    if (!stored->isNew) {
        // The store has deleted the file, so its name may be another process's by now.
        file.Release();
        return stored->path;
    }
    if (!AddBinaryItem(stored->path)) {
        // The picture must not stay listed as stored, or an equal one later would count as being
        // in the package already.
        m_storedPictures.Forget(stored->path);
        throw CConvertError(ConvertResult::SaveFailed, "Cannot copy " + stored->path.string() + " into the package");
    }
    // From here the file outlives this call and stays on disk until deleteTempFiles.
    addTempFile(std::move(file));
    return stored->path;
}

std::optional<fs::path> CBaseConverter::RenderPicture(const RenderRequest& request)
{
    const HostBitmap bitmap = Draw(request);
    if (!bitmap)
        return std::nullopt;
    const HVDIntRect whole{.right = HVDBitmapGetWidth(bitmap.get()), .bottom = HVDBitmapGetHeight(bitmap.get())};
    // A bitmap without width has nothing to store, so the answer is none and not an error.
    if (whole.right <= 0)
        return std::nullopt;
    // StorePicture takes the mask over, while the bitmap still belongs to this function, so the
    // mask has to be a clone.
    return StorePicture(bitmap.get(), HostBitmap(HVDBitmapClone(bitmap.get(), &whole)));
}

CTemporaryPath CBaseConverter::makeTempFilePath(std::string_view extension)
{
    const fs::path folder = platform::GetApplicationDataFolder() / kTemporaryFolderName;
    std::error_code error = platform::CreatePrivateFolder(folder);

    // Processes that were started in the same second draw the same random numbers.
    for (int attempt = 0; attempt < kNameAttempts && (!error || error == std::errc::file_exists); ++attempt) {
        fs::path path = folder / MakeTemporaryName(extension);
        // CreateNew fails if the name is taken, so checking and reserving are one step, and no
        // other process can get in between.
        if (platform::File::CreateNew(path, platform::kPrivateFile).IsOpen())
            return CTemporaryPath(std::move(path));
        error = platform::GetLastError();
    }
    throw CConvertError(ConvertResult::SaveFailed,
                        "Cannot make a file in " + folder.string() + ": " + platform::GetSystemMessage(error));
}

void CBaseConverter::addTempFile(CTemporaryPath file)
{
    m_tempFiles.push_back(std::move(file));
}

void CBaseConverter::deleteTempFiles()
{
    for (CTemporaryPath& file : m_tempFiles) {
        // The name is read before Remove, so the log does not depend on what the path holds
        // afterwards.
        const std::u16string name = platform::PathToText(file.Get());
        file.Remove();
        WriteLogW(u"CBaseConverter::deleteTempFiles", name);
    }
    // With the list empty, a second call, such as the one from the destructor, does nothing.
    m_tempFiles.clear();
}
