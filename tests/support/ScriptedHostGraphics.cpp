#include "support/ScriptedFunctions.h"

#include "shell/services/Numbers.h"

#include <algorithm>
#include <cmath>

namespace scripted {
namespace {

constexpr std::int64_t kMostPixels = 1 << 26;
constexpr int kPixelsPerMetre = 3780;

void TransformPoint(HVDMatrix matrix, float x, float y, float* outX, float* outY)
{
    *outX = matrix.a * x + matrix.c * y + matrix.e;
    *outY = matrix.b * x + matrix.d * y + matrix.f;
}

HVDRect TransformRect(HVDMatrix matrix, HVDRect box)
{
    float xs[4];
    float ys[4];
    for (int i = 0; i < 4; ++i)
        TransformPoint(matrix, i % 2 ? box.left : box.right, i / 2 ? box.top : box.bottom, &xs[i], &ys[i]);
    return {std::ranges::min(xs), std::ranges::min(ys), std::ranges::max(xs), std::ranges::max(ys)};
}

void RegisterMatrices(HVDFunctionTable& table)
{
    table.Register(HVDMatrixTransformPoint, TransformPoint);
    table.Register(HVDMatrixTransformRect,
                   [](HVDRect* out, HVDMatrix matrix, HVDRect box) { return &(*out = TransformRect(matrix, box)); });
    table.Register(HVDMatrixTransformDistance, [](HVDMatrix matrix, float length) {
        return length * (std::hypot(matrix.a, matrix.b) + std::hypot(matrix.c, matrix.d)) / 2;
    });
}

bool IsSensibleSize(int width, int height)
{
    return width > 0 && height > 0 && std::int64_t{width} * height <= kMostPixels;
}

HVDBitmap Sample(HVDBitmap source, HVDIntRect part, int width, int height)
{
    return IsSensibleSize(width, height) ? NewBitmap(Bitmap(source).Sample(part, width, height)) : nullptr;
}

void SaveBitmap(HVDBitmap handle, HVDByteString out)
{
    const ScriptedBitmap& bitmap = Bitmap(handle);
    const HVDDIBHeader header{.width = bitmap.width,
                              .height = bitmap.bottomUp ? bitmap.height : -bitmap.height,
                              .bitsPerPixel = static_cast<std::uint16_t>(bitmap.bitsPerPixel),
                              .imageSize = static_cast<std::uint32_t>(bitmap.pixels.size()),
                              .xPixelsPerMetre = kPixelsPerMetre,
                              .yPixelsPerMetre = kPixelsPerMetre};
    std::vector<HVDPaletteEntry> palette = bitmap.palette;
    palette.resize(bitmap.bitsPerPixel <= 8 ? 1 << bitmap.bitsPerPixel : 0);
    Bytes(out).assign(reinterpret_cast<const char*>(&header), sizeof header);
    for (const HVDPaletteEntry& entry : palette)
        Bytes(out).append(reinterpret_cast<const char*>(&entry), sizeof entry);
}

void RegisterBitmaps(HVDFunctionTable& table)
{
    table.Register(HVDBitmapNew, [] { return NewBitmap({}); });
    table.Register(HVDBitmapCreate, [](HVDBitmap bitmap, int width, int height, int format, void*, int) {
        if (format != HVD_BITMAP_ARGB || !IsSensibleSize(width, height))
            return false;
        Bitmap(bitmap) = {ScriptedBitmap::Blank(width, height, 32)};
        return true;
    });
    table.Register(HVDBitmapDestroy, Destroy);
    table.Register(HVDBitmapGetWidth, [](auto bitmap) { return Bitmap(bitmap).width; });
    table.Register(HVDBitmapGetHeight, [](auto bitmap) { return Bitmap(bitmap).height; });
    table.Register(HVDBitmapGetBuffer, [](auto bitmap) { return Bitmap(bitmap).pixels.data(); });
    table.Register(HVDBitmapGetPaletteSize,
                   [](auto bitmap) { return static_cast<int>(Bitmap(bitmap).palette.size()); });
    table.Register(HVDBitmapClear, [](HVDBitmap bitmap, std::uint32_t fill) {
        if (fill == HVD_FILL_TRANSPARENT)
            std::ranges::fill(Bitmap(bitmap).pixels, 0);
        else
            Bitmap(bitmap).Fill(Bitmap(bitmap).Area(), fill);
    });
    table.Register(HVDBitmapClone, [](HVDBitmap bitmap, const HVDIntRect* part) {
        if (!part ||
            (part->right - part->left == Bitmap(bitmap).width && part->bottom - part->top == Bitmap(bitmap).height))
            return NewBitmap(Bitmap(bitmap));
        return Sample(bitmap, *part, part->right - part->left, part->bottom - part->top);
    });
    table.Register(HVDBitmapStretchTo, [](HVDBitmap bitmap, int width, int height, int, const HVDIntRect*) {
        return Sample(bitmap, Bitmap(bitmap).Area(), width, height);
    });
    table.Register(HVDBitmapCopy, [](HVDBitmap target, HVDBitmap source) {
        Bitmap(target) = Bitmap(source);
        return true;
    });
    table.Register(HVDDIBSaveBitmap, SaveBitmap);
}

HVDBitmap LoadFromFileAccess(HVDFileAccess access)
{
    const auto file = Host().Use<HVDFileAccessCallbacks>(access);
    std::string bytes(file.getSize(file.clientData), '\0');
    const bool wasRead = file.read(file.clientData, bytes.data(), 0, bytes.size());
    file.release(file.clientData);
    Destroy(access);
    return wasRead ? Host().Create<HVDBitmap>(LoadedBitmap{ScriptedBitmap::Blank(1, 1, 32), bytes}) : nullptr;
}

void RegisterImages(HVDFunctionTable& table)
{
    table.Register(HVDFileAccessCreate, [](auto callbacks) { return Host().Create<HVDFileAccess>(callbacks); });
    table.Register(HVDBitmapLoadFromFileAccess, LoadFromFileAccess);
    table.Register(HVDImageGetDict, [](HVDImage image) {
        const auto& dictionary = From<ScriptedObject>(image).dictionary;
        return dictionary ? To<HVDDict>(*dictionary) : nullptr;
    });
    table.Register(HVDImageLoadDIBitmap, [](HVDImage image, HVDBitmap* outMask, std::uint32_t*, int, int, int) {
        const ScriptedObject& object = From<ScriptedObject>(image);
        if (outMask)
            *outMask = object.bitmap && object.mask ? NewBitmap(*object.mask) : nullptr;
        return object.bitmap ? NewBitmap(*object.bitmap) : nullptr;
    });
}

struct Layer {
    HVDPage page = nullptr;
    HVDMatrix toPixels;
};
using Layers = std::vector<Layer>;

void Paint(ScriptedBitmap& bitmap, const ScriptedObject& object, HVDMatrix toPixels)
{
    const HVDRect box = TransformRect(toPixels, object.box);
    const HVDIntRect area{TruncateToInt(box.left), TruncateToInt(box.bottom), TruncateToInt(box.right) + 1,
                          TruncateToInt(box.top) + 1};
    bitmap.Fill(area, ColorToPixel((object.stroked ? object.strokeColor : object.fillColor).value));
}

void Render(HVDRenderContext context, HVDRenderDevice device, const void*, const void*)
{
    ScriptedBitmap& bitmap = Bitmap(Host().Use<HVDBitmap>(device));
    ScriptedRendering rendering{bitmap.width, bitmap.height};
    for (const Layer& layer : Host().Use<Layers>(context)) {
        rendering.toPixels = layer.toPixels;
        for (const LoadedPage::Place& place : Page(layer.page).places) {
            Paint(bitmap, *place.object, layer.toPixels);
            rendering.objects.push_back(place.object->source ? place.object->source : place.object);
        }
    }
    Host().renderings.push_back(std::move(rendering));
}

void RegisterRendering(HVDFunctionTable& table)
{
    table.Register(HVDRenderContextNew, [](HVDPage, bool) { return Host().Create<HVDRenderContext>(Layers()); });
    table.Register(HVDRenderContextDestroy, Destroy);
    table.Register(HVDRenderContextAppendObjectList, [](HVDRenderContext context, HVDPage page, HVDMatrix toPixels) {
        Host().Use<Layers>(context).push_back({page, toPixels});
    });
    table.Register(HVDRenderContextRender, Render);
    table.Register(HVDBitmapDeviceNew, [] { return Host().Create<HVDRenderDevice>(HVDBitmap()); });
    table.Register(HVDBitmapDeviceAttach,
                   [](HVDRenderDevice device, HVDBitmap bitmap, int) { Host().Use<HVDBitmap>(device) = bitmap; });
    table.Register(HVDRenderDeviceDestroy, Destroy);
}

} // namespace

void RegisterGraphics(HVDFunctionTable& table)
{
    RegisterMatrices(table);
    RegisterBitmaps(table);
    RegisterImages(table);
    RegisterRendering(table);
}

} // namespace scripted
