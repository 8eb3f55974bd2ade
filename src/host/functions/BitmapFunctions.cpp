#include "host/bitmap/ImageDecoder.h"
#include "host/functions/Handles.h"

namespace halvo {
namespace {

constexpr int kPixelsPerMetre = 3780;
constexpr std::size_t kLargestPictureFile = std::size_t{64} << 20;

bool CreatePixels(HVDBitmap bitmap, int width, int height, int format, void* buffer, int)
{
    From(bitmap) = {};
    // A bitmap is made to be drawn on, so one that is refused is a picture lost.
    if (format == HVD_BITMAP_ARGB && !buffer && width > 0 && height > 0)
        Host::Get().GetDocument().TryPicture([&] { From(bitmap) = Bitmap(width, height, 32); });
    return !From(bitmap).IsEmpty();
}

void SaveHeader(HVDBitmap handle, HVDByteString out)
{
    const Bitmap& bitmap = From(handle);
    const std::vector<HVDPaletteEntry> palette = bitmap.GetPalette();
    const HVDDIBHeader header{.width = bitmap.GetWidth(),
                              .height = -bitmap.GetHeight(),
                              .bitsPerPixel = static_cast<std::uint16_t>(bitmap.GetBitsPerPixel()),
                              .imageSize = static_cast<std::uint32_t>(bitmap.GetStride() * bitmap.GetHeight()),
                              .xPixelsPerMetre = kPixelsPerMetre,
                              .yPixelsPerMetre = kPixelsPerMetre,
                              .colorsUsed = static_cast<std::uint32_t>(palette.size())};
    From(out).assign(reinterpret_cast<const char*>(&header), sizeof header);
    for (const HVDPaletteEntry& entry : palette)
        From(out).append(reinterpret_cast<const char*>(&entry), sizeof entry);
}

HVDBitmap LoadFromFile(HVDFileAccess access)
{
    const HVDFileAccessCallbacks file = From(access);
    Destroy(access);
    const HVDBitmap bitmap = OrNothing([&]() -> HVDBitmap {
        std::vector<std::uint8_t> bytes(std::min(file.getSize(file.clientData), kLargestPictureFile));
        return file.read(file.clientData, bytes.data(), 0, bytes.size()) ? Create<HVDBitmap>(DecodeFile(bytes))
                                                                         : nullptr;
    });
    file.release(file.clientData);
    return bitmap;
}

void RegisterBitmaps(HVDFunctionTable& table)
{
    table.Register(HVDBitmapNew, Create<HVDBitmap>);
    table.Register(HVDBitmapDestroy, Destroy);
    table.Register(HVDBitmapCreate, CreatePixels);
    table.Register(HVDBitmapGetWidth, [](HVDBitmap bitmap) { return From(bitmap).GetWidth(); });
    table.Register(HVDBitmapGetHeight, [](HVDBitmap bitmap) { return From(bitmap).GetHeight(); });
    table.Register(HVDBitmapGetBuffer, [](HVDBitmap bitmap) { return From(bitmap).GetRow(0); });
    table.Register(HVDBitmapGetPaletteSize,
                   [](HVDBitmap bitmap) { return static_cast<int>(From(bitmap).GetPalette().size()); });
    table.Register(HVDBitmapClear, [](HVDBitmap bitmap, std::uint32_t fill) {
        From(bitmap).Fill(fill == HVD_FILL_TRANSPARENT ? 0 : fill);
    });
    table.Register(HVDBitmapClone, [](HVDBitmap bitmap, const HVDIntRect* part) {
        return OrNothing([&] { return Create<HVDBitmap>(part ? From(bitmap).Cropped(*part) : From(bitmap)); });
    });
    table.Register(HVDBitmapStretchTo, [](HVDBitmap bitmap, int width, int height, int, const HVDIntRect* clip) {
        return OrNothing([&] {
            Bitmap stretched = From(bitmap).Stretched(width, height);
            return Create<HVDBitmap>(clip ? stretched.Cropped(*clip) : std::move(stretched));
        });
    });
    table.Register(HVDBitmapCopy, [](HVDBitmap target, HVDBitmap source) {
        return OrNothing([&] { return !(From(target) = From(source)).IsEmpty(); });
    });
    table.Register(HVDDIBSaveBitmap, SaveHeader);
    table.Register(HVDFileAccessCreate, Create<HVDFileAccess, HVDFileAccessCallbacks>);
    table.Register(HVDBitmapLoadFromFileAccess, LoadFromFile);
}

/// The engine keeps no image's dictionary, so one is made of the entries that say how it is masked.
HVDDict GetDictionary(HVDImage handle)
{
    return OrNothing([&] {
        const Image* image = From(handle).As<Image>();
        const PdfObject dictionary = PdfObject::NewDictionary();
        if (image && (image->IsStencil() || image->source->mask))
            dictionary.Put(image->IsStencil() ? "ImageMask" : "SMask", PdfObject(PDF_TRUE));
        return To<HVDDict>(&Host::Get().Lend(dictionary));
    });
}

HVDBitmap LoadImage(HVDImage image, HVDBitmap* outMask, std::uint32_t* outMatte, int, int, int)
{
    std::optional<Bitmap> pixels, mask;
    Document& document = Host::Get().GetDocument();
    const bool isDecoded = document.TryPicture([&] { pixels = DecodePicture(From(image)); });
    const bool isMasked = isDecoded && outMask && document.TryPicture([&] { mask = DecodeMask(From(image)); }) && mask;
    if (outMask)
        *outMask = isMasked ? Create<HVDBitmap>(std::move(*mask)) : nullptr;
    if (outMatte)
        *outMatte = 0;
    return isDecoded ? Create<HVDBitmap>(std::move(*pixels)) : nullptr;
}

void RegisterImages(HVDFunctionTable& table)
{
    table.Register(HVDImageObjectGetMatrix, AnswerIdentity);
    table.Register(HVDImageObjectGetImage, [](HVDPageObject object) { return To<HVDImage>(&From(object)); });
    table.Register(HVDImageGetDict, GetDictionary);
    table.Register(HVDImageLoadDIBitmap, LoadImage);
}

} // namespace

void RegisterBitmapFunctions(HVDFunctionTable& table)
{
    RegisterBitmaps(table);
    RegisterImages(table);
}

} // namespace halvo
