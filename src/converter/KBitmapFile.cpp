/*
 * Writes a bitmap to a file whose extension selects the format. The file is opened first, then the
 * picture is encoded in memory, written and closed; a step that fails is logged and reported as
 * the fault of the picture or of the file system. Encoding may first reduce the depth of the
 * bitmap itself, after which it hands the encoder a view of the pixels together with a converted
 * palette.
 */
#include "converter/KBitmap.h"

#include "platform/File.h"
#include "platform/SystemError.h"
#include "platform/Text.h"
#include "shell/services/FileUtilities.h"
#include "shell/services/Log.h"

#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kFileOrigin = "KBitmap::StoreToImageFile";
constexpr std::string_view kFrameOrigin = "KBitmap::StoreImageWithFrameEncoder";

constexpr std::pair<std::u16string_view, ImageFileType> kExtensions[] = {
    {u"png", ImageFileType::Png},    {u"jpg", ImageFileType::Jpeg},   {u"jpeg", ImageFileType::Jpeg},
    {u"jxr", ImageFileType::JpegXr}, {u"wdp", ImageFileType::JpegXr}, {u"hdp", ImageFileType::JpegXr},
    {u"heif", ImageFileType::Heif},  {u"tif", ImageFileType::Tiff},   {u"tiff", ImageFileType::Tiff},
};

platform::ImageFormat ChooseFormat(ImageFileType type)
{
    switch (type) {
    case ImageFileType::Png:
        return platform::ImageFormat::Png;
    case ImageFileType::Jpeg:
        return platform::ImageFormat::Jpeg;
    case ImageFileType::Tiff:
        return platform::ImageFormat::Tiff;
    // JPEG XR and HEIF are recognised by their extensions but written as BMP.
    default:
        return platform::ImageFormat::Bmp;
    }
}

bool LogEncodeFailure(platform::EncodeStep step)
{
    // Only the step is known here, so the error code is chosen to suit it: memory for Setup and
    // the default case, a refused argument for the others.
    const std::error_code refused = make_error_code(std::errc::invalid_argument);
    const std::error_code exhausted = make_error_code(std::errc::not_enough_memory);
    switch (step) {
    case platform::EncodeStep::Setup:
        return LogHResultStep(kFileOrigin, "Initialize Encoder)", exhausted);
    case platform::EncodeStep::Size:
        return LogHResultStep(kFileOrigin, "Create New Frame)", refused);
    case platform::EncodeStep::Header:
        return LogHResultStep(kFrameOrigin, "FrameEncode Initialize", refused);
    case platform::EncodeStep::PixelFormat:
        return LogHResultStep(kFrameOrigin, "SetPixelFormat", refused);
    default:
        return LogHResultStep(kFrameOrigin, "WritePixels", exhausted);
    }
}

ImageStoreResult ReportWriteFailure(std::string_view step, std::error_code error)
{
    LogHResultStep(kFileOrigin, step, error);
    return ImageStoreResult::NotWritten;
}

} // namespace

ImageFileType KBitmap::GetImageFileType(const std::filesystem::path& path)
{
    // A path without an extension compares as empty, matches no entry and ends as BMP.
    const std::u16string extension = FindFileExtension(path).value_or(u"");
    for (const auto& [name, type] : kExtensions)
        if (platform::CompareNoCase(extension, name) == 0)
            return type;
    return ImageFileType::Bmp;
}

ImageStoreResult KBitmap::StoreToImageFile(const std::filesystem::path& path)
{
    platform::File file = platform::File::OpenForWriting(path);
    if (!file.IsOpen())
        return ReportWriteFailure("Create Encoder)", platform::GetLastError());

    const platform::ImageFormat format = ChooseFormat(GetImageFileType(path));
    // JPEG carries no alpha, so a 32-bit bitmap has to come down to 24 bits; no bitmap is deeper
    // than the 32 allowed for the rest.
    const auto bytes =
        StoreImageWithFrameEncoder(format, format == platform::ImageFormat::Jpeg ? kOpaqueDepth : kAlphaDepth);
    if (!bytes)
        return ImageStoreResult::NotEncoded;
    if (const std::error_code error = file.Write(*bytes))
        return ReportWriteFailure("Encoder Commit)", error);
    // Closing can still reveal a write error, so the picture counts as stored only after it.
    if (const std::error_code error = file.Close())
        return ReportWriteFailure("FileStream Commit)", error);
    return ImageStoreResult::Stored;
}

std::optional<std::string> KBitmap::StoreImageWithFrameEncoder(platform::ImageFormat format, int targetDepth)
{
    // Only a deeper bitmap is converted: an 8-bit picture goes to the JPEG encoder with its
    // palette, while a 32-bit one is changed in place.
    if (targetDepth < m_image.bitsPerPixel && !ConvertToDepth(targetDepth))
        return std::nullopt;

    // Built after the conversion, because that replaces the image along with its palette.
    const std::vector<platform::ImageColor> palette = MakeFramePalette();
    const platform::ImageView frame{.width = m_image.width,
                                    .height = m_image.height,
                                    .bitsPerPixel = m_image.bitsPerPixel,
                                    .stride = m_image.stride,
                                    .pixels = m_image.pixels.data(),
                                    .palette = palette,
                                    .dotsPerInchX = m_dotsPerInchX,
                                    .dotsPerInchY = m_dotsPerInchY};
    platform::EncodedImage encoded = platform::EncodeImage(format, frame);
    if (encoded.failedStep) {
        LogEncodeFailure(*encoded.failedStep);
        return std::nullopt;
    }
    return std::move(encoded.bytes);
}

std::vector<platform::ImageColor> KBitmap::MakeFramePalette() const
{
    std::vector<platform::ImageColor> colors;
    for (const HVDPaletteEntry& entry : m_image.palette)
        colors.push_back({.blue = entry.blue, .green = entry.green, .red = entry.red});
    // The index survives a change of image, so it can lie beyond the current palette, for instance
    // when that is empty at 24 bits.
    if (m_transparentIndex && *m_transparentIndex < colors.size())
        colors[*m_transparentIndex].alpha = 0;
    return colors;
}
