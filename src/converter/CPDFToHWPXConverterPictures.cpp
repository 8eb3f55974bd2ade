/*
 * Brings images, the contents of forms and whole pages into m_page. An image is decoded by the
 * host, brought to one size with its mask, turned into a KBitmap and stored through
 * m_storedPictures, so that equal pictures share a file. The objects of a form go to the same
 * converters as those of a page, and nested forms are walked in turn. A page that is to become a
 * picture is rendered as a whole, and that single image takes the place of its objects.
 */
#include "converter/CPDFToHWPXConverter.h"

#include "converter/CPackedDIB.h"
#include "converter/HostValues.h"
#include "converter/KBitmap.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr int kPageDotsPerInch = 150;
/// The palette entry with which an image mask paints.
constexpr std::size_t kPaintIndex = 1;

struct DecodedImage {
    HostBitmap bitmap;
    HostBitmap mask;
    bool isImageMask = false;
};

DecodedImage Decode(HVDImage image)
{
    DecodedImage decoded;
    const HVDDict dictionary = HVDImageGetDict(image);
    if (!dictionary)
        return decoded;

    // Either entry means that the picture carries its own transparency, so the host is asked for
    // the mask along with the bitmap. Both handles pass to owners at once, which free them on
    // every later return.
    if (HVDDictKeyExists(dictionary, "Mask") || HVDDictKeyExists(dictionary, "SMask")) {
        HVDBitmap mask = nullptr;
        std::uint32_t matte = 0;
        decoded.bitmap.reset(HVDImageLoadDIBitmap(image, &mask, &matte, 0, 0, 0));
        decoded.mask.reset(mask);
    } else {
        // An image mask has no colours of its own: its bits say where to paint, and the colour
        // comes from the fill. PlaceImage therefore passes a colour key for it.
        decoded.isImageMask = HVDDictKeyExists(dictionary, "ImageMask");
        decoded.bitmap.reset(HVDImageLoadDIBitmap(image, nullptr, nullptr, 0, 0, 0));
    }
    return decoded;
}

/// Null when the host refuses the size.
HostBitmap MakeWorkingCopy(HostBitmap bitmap, int width, int height)
{
    // Stretching already gives a new bitmap, so a plain copy is needed only when the size is
    // right. The bitmap passed in is freed on return in both cases.
    if (HVDBitmapGetWidth(bitmap.get()) != width || HVDBitmapGetHeight(bitmap.get()) != height)
        return HostBitmap(HVDBitmapStretchTo(bitmap.get(), width, height, 0, nullptr));
    HostBitmap copy(HVDBitmapNew());
    return HVDBitmapCopy(copy.get(), bitmap.get()) ? std::move(copy) : nullptr;
}

/// A mask counts only at its picture's size, so both get the larger width and the larger height.
bool MakeWorkingCopies(DecodedImage& image)
{
    // A picture of 100 by 40 with a mask of 50 by 80 makes both 100 by 80, so neither loses pixels
    // in either direction.
    int width = HVDBitmapGetWidth(image.bitmap.get());
    int height = HVDBitmapGetHeight(image.bitmap.get());
    if (image.mask) {
        width = std::max(width, HVDBitmapGetWidth(image.mask.get()));
        height = std::max(height, HVDBitmapGetHeight(image.mask.get()));
        image.mask = MakeWorkingCopy(std::move(image.mask), width, height);
        // A mask that cannot be brought to size fails the whole image, so that it is not shown
        // without its transparency.
        if (!image.mask)
            return false;
    }
    image.bitmap = MakeWorkingCopy(std::move(image.bitmap), width, height);
    return image.bitmap != nullptr;
}

/// Empty when the bitmap cannot be taken over.
KBitmap LoadPicture(HVDBitmap bitmap, std::optional<ColorRef> colorKey)
{
    const CPackedDIB dib(bitmap);
    // A capacity of 0 means a bitmap without a palette. Otherwise the host's count is used, or the
    // full capacity when the host gives none: with a capacity of 256 and a count of 0, 256 entries
    // are read.
    const int paletteSize = dib.GetPaletteCapacity() > 0 ? HVDBitmapGetPaletteSize(bitmap) : 0;
    std::vector<HVDPaletteEntry> palette = dib.ReadPalette(paletteSize > 0 ? paletteSize : dib.GetPaletteCapacity());
    // The fill colour goes into entry 1, so a palette with a single entry first grows to two. A
    // bitmap without a palette has no entry to replace and is left as it is.
    if (colorKey && !palette.empty()) {
        palette.resize(std::max(palette.size(), kPaintIndex + 1));
        const auto [red, green, blue] = SplitColor(*colorKey);
        palette[kPaintIndex] = {.blue = blue, .green = green, .red = red};
    }

    KBitmap picture;
    picture.LoadImageFromDIB(dib.GetHeader(), HVDBitmapGetBuffer(bitmap), palette);
    // Entry 0 belongs to the bits that do not paint, so what lies under the picture has to show
    // through there.
    if (colorKey)
        picture.MakeFirstColorTransparent();
    return picture;
}

/// False when the picture cannot be given an alpha channel.
bool ApplyMask(KBitmap& picture, HostBitmap mask)
{
    const CPackedDIB dib(mask.get());
    const HVDDIBHeader& header = dib.GetHeader();
    WriteLog("CPDFToHWPXConverter::StoreDIBitmapToFile",
             FormatText("MaskImage W=%d, H=%d, Bits=%d", header.width, header.height, header.bitsPerPixel));

    // A mask that cannot be loaded is passed over and the picture is kept without it. Only a
    // failure to attach a loaded mask rejects the picture.
    KBitmap alpha;
    if (!alpha.LoadImageFromDIB(header, HVDBitmapGetBuffer(mask.get()),
                                dib.ReadPalette(HVDBitmapGetPaletteSize(mask.get()))))
        return true;
    return picture.SetAlphaChannel(alpha);
}

} // namespace

std::optional<StoredPicture> CPDFToHWPXConverter::StoreDIBitmapToFile(const fs::path& file, HVDBitmap bitmap,
                                                                      HostBitmap mask, std::optional<ColorRef> colorKey)
{
    KBitmap picture = LoadPicture(bitmap, colorKey);
    if (picture.IsEmpty() || (mask && !ApplyMask(picture, std::move(mask))))
        return std::nullopt;

    const ImageStoreResult result = picture.StoreToImageFile(file);
    // A file that cannot be written ends the whole conversion, as the error travels up to
    // ConvertTo, while a picture that cannot be encoded costs only itself. The error is marked as
    // logged, so ConvertTo adds no second entry.
    if (result == ImageStoreResult::NotWritten)
        throw CConvertError(ConvertResult::SaveFailed, "Cannot write " + file.string(), FailureLog::Written);
    if (result == ImageStoreResult::NotEncoded)
        return std::nullopt;
    // For a repeated picture the answer holds the path of the earlier file, and the new one may be
    // gone. Callers must go on with the path in the answer and not with the one they passed in.
    return m_storedPictures.AddImageFile(file);
}

void CPDFToHWPXConverter::ConvertImageObject(HVDPageObject object)
{
    // An image whose box is refused is left out before it is decoded, and without a log entry.
    if (const std::optional<HVDRect> box = LimitBox(GetHostObjectBox(object)))
        WriteLog("CPDFToHWPXConverter::ConvertImageObject",
                 FormatLog<256>("ImageObject%s", PlaceImage(object, GetPictureFrame(*box))));
}

std::string CPDFToHWPXConverter::PlaceImage(HVDPageObject object, const KTextFrame& frame)
{
    DecodedImage image = Decode(HVDImageObjectGetImage(object));
    // A missing dictionary and a failed decoding both leave the bitmap null, and both end here.
    if (!image.bitmap)
        return " HVDImageLoadDIBitmap fail";
    // Read before MakeWorkingCopies replaces the bitmap, so the log shows the size that was
    // decoded and not the one stretched to fit the mask.
    const HVDDIBHeader header = CPackedDIB(image.bitmap.get()).GetHeader();

    std::optional<ColorRef> colorKey;
    if (image.isImageMask)
        colorKey = GetFillColorRef(object);
    HVDMatrix matrix;
    HVDImageObjectGetMatrix(object, &matrix);
    const int clipId = GetClipPathID(object, &matrix);

    // MakeWorkingCopies can leave the bitmap or the mask null when it fails, so nothing is stored
    // then.
    const std::optional<fs::path> file =
        MakeWorkingCopies(image) ? StorePicture(image.bitmap.get(), std::move(image.mask), colorKey) : std::nullopt;
    if (!file)
        return " Save BMP File fail";
    m_page.AddImage(frame, *file, {.object = object, .clipId = clipId});
    return FormatLog<128>("%s image width=%d, height=%d, Bits=%d", DescribeFrame(frame), header.width, header.height,
                          header.bitsPerPixel) +
           DescribeClip(clipId);
}

KTextFrame CPDFToHWPXConverter::GetPictureFrame(const HVDRect& box) const
{
    // On a page 800 high, a box with y values 600 and 700 gets the top 100 and the height 100, in
    // whichever order the two values come.
    return {.left = box.left,
            .top = m_page.GetPageHeight() - std::max(box.bottom, box.top),
            .width = box.right - box.left,
            .height = std::abs(box.bottom - box.top)};
}

std::string CPDFToHWPXConverter::DescribeFrame(const KTextFrame& frame)
{
    return FormatText(" Image (t=%.2f, l=%.2f, w=%.2f, h=%.2f)", frame.top, frame.left, frame.width, frame.height);
}

void CPDFToHWPXConverter::ConvertFormObject(HVDPageObject object)
{
    HVDMatrix matrix;
    HVDFormObjectGetMatrix(object, &matrix);
    ParseFormObject(HVDFormObjectGetForm(object), &matrix);
}

void CPDFToHWPXConverter::ParseFormObject(HVDForm form, const HVDMatrix* formMatrix)
{
    // As in the page walk, the host moves the position on, so skipping a null object cannot stall
    // the loop.
    for (HVDPosition position = HVDFormGetFirstObjectPos(form); position;) {
        const HVDPageObject object = HVDFormGetNextObject(form, &position);
        if (!object)
            continue;
        switch (const HVDPageObjectType type = HVDPageObjectGetType(object)) {
        case HVDPageObjectType::Text:
            ConvertTextObject(object, formMatrix);
            break;
        case HVDPageObjectType::Path:
            ConvertPathObject(object);
            break;
        case HVDPageObjectType::Image:
            ConvertImageObject(object);
            break;
        case HVDPageObjectType::Form:
            // The nested form is walked to its end before the next object of this one, which keeps
            // the objects in drawing order.
            ParseFormObject(HVDFormObjectGetForm(object), nullptr);
            break;
        default:
            WriteLog("CPDFToHWPXConverter::ParseFormObject",
                     FormatLog<64>("Unhandled object type=%d", static_cast<int>(type)));
        }
    }
}

std::optional<CPDFToHWPXConverter::PagePicture> CPDFToHWPXConverter::ConvertPageToImage(HVDPage page)
{
    HVDRect pageBox;
    HVDPageGetBBox(&pageBox, page);
    const KTextRect box = FlipBox(LimitBox(pageBox).value_or(HVDRect()), m_page.GetPageHeight());
    // The page itself is named as the source of the objects, so the picture also covers those that
    // the walk had not reached when it stopped.
    std::optional<fs::path> file = RenderPicture({.page = page,
                                                  .objects = page,
                                                  .area = box,
                                                  .pageWidth = m_page.GetPageWidth(),
                                                  .pageHeight = m_page.GetPageHeight(),
                                                  .dotsPerInch = kPageDotsPerInch});
    if (!file)
        return std::nullopt;
    return PagePicture{.file = std::move(*file), .box = box};
}

void CPDFToHWPXConverter::ReplaceObjectsByPicture(HVDPage page)
{
    // The objects converted so far are part of the picture too and would otherwise appear twice.
    // The page size must outlast the clearing, since the rendering and the flip below still ask
    // for it.
    m_page.Clear();
    const std::optional<PagePicture> picture = ConvertPageToImage(page);
    // The page then stays empty, but ConvertPage still lays it out and adds its section.
    if (!picture)
        return;
    const KTextRect& box = picture->box;
    // The smaller y value becomes the top and the height loses its sign, so the frame is upright
    // whichever way the box runs: y values of 800 and 0 give the top 0 and the height 800.
    const KTextFrame frame{
        .left = box.left, .top = std::min(box.top, box.bottom), .width = box.Width(), .height = std::abs(box.Height())};
    // The source stays empty because the image stands for the whole page and not for a single host
    // object.
    m_page.AddImage(frame, picture->file, {}, KTextPage::ImagePlacement::Fixed);
}
