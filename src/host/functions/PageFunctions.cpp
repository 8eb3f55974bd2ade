#include "host/bitmap/Renderer.h"
#include "host/functions/Handles.h"
#include "host/functions/ObjectList.h"

namespace halvo {

struct RenderContext {
    struct Layer {
        std::vector<const PageObject*> objects;
        fz_matrix toPixels;
    };
    std::vector<Layer> layers;
};

struct RenderDevice {
    Bitmap* bitmap = nullptr;
};

namespace {

/// The rotation counts quarter turns, clockwise.
HVDMatrix* GetDisplayMatrix(HVDMatrix* out, HVDPage page, int x, int y, int width, int height, int rotation)
{
    constexpr fz_matrix kQuarterTurn{0, 1, -1, 0, 1, 0};
    fz_matrix m = MapToPixels(From(page).GetBox(), 1, 1);
    for (int turn = 0; turn < (rotation & 3); ++turn)
        m = fz_concat(m, kQuarterTurn);
    m = fz_concat(
        m, {static_cast<float>(width), 0, 0, static_cast<float>(height), static_cast<float>(x), static_cast<float>(y)});
    *out = {m.a, m.b, m.c, m.d, m.e, m.f};
    return out;
}

void RegisterPages(HVDFunctionTable& table)
{
    table.Register(HVDPageNew, Create<HVDPage>);
    table.Register(HVDPageDestroy, Destroy);
    table.Register(HVDPageLoad, [](HVDPage page, HVDPDFDoc document, HVDDict dictionary, int) {
        From(page).Load(From(document), dictionary ? From(document).FindPage(&From(dictionary)) : -1);
    });
    table.Register(HVDPageParse, [](HVDPage page, int) { From(page).Parse(); });
    table.Register(HVDPageIsParsed, [](HVDPage page) { return From(page).IsParsed(); });
    table.Register(HVDPageGetPDFDoc, [](HVDPage page) { return To<HVDPDFDoc>(From(page).GetDocument()); });
    table.Register(HVDPageGetBBox, [](HVDRect* out, HVDPage page) { return Answer(out, From(page).GetBox()); });
    table.Register(HVDPageGetWidth, [](HVDPage page) { return Width(From(page).GetBox()); });
    table.Register(HVDPageGetHeight, [](HVDPage page) { return Height(From(page).GetBox()); });
    table.Register(HVDPageGetDisplayMatrix, GetDisplayMatrix);
}

void RegisterObjectLists(HVDFunctionTable& table)
{
    table.Register(HVDPageGetFirstObjectPos, [](HVDPage page) { return From(page).GetFirst(); });
    table.Register(HVDPageGetNextObject,
                   [](HVDPage, HVDPosition* position) { return To<HVDPageObject>(ObjectList::Advance(*position)); });
    table.Register(HVDPageInsertObject, [](HVDPage page, HVDPosition after, HVDPageObject object) {
        return From(page).Insert(after, &From(object));
    });
    table.Register(HVDPageRemoveObject, [](HVDPage, HVDPosition position) { ObjectList::Remove(position); });
    // No object can be changed, so each is its own copy.
    table.Register(HVDPageObjectClone, [](HVDPageObject object) { return object; });
}

void RegisterRendering(HVDFunctionTable& table)
{
    table.Register(HVDBitmapDeviceNew, Create<HVDRenderDevice>);
    table.Register(HVDRenderDeviceDestroy, Destroy);
    table.Register(HVDBitmapDeviceAttach,
                   [](HVDRenderDevice device, HVDBitmap bitmap, int) { From(device).bitmap = &From(bitmap); });
    table.Register(HVDRenderContextNew, [](HVDPage, bool) { return Create<HVDRenderContext>(); });
    table.Register(HVDRenderContextDestroy, Destroy);
    table.Register(HVDRenderContextAppendObjectList, [](HVDRenderContext context, HVDPage page, HVDMatrix toPixels) {
        std::vector<const PageObject*> objects = From(page).GetObjects();
        std::ranges::stable_sort(objects, {}, &PageObject::order);
        From(context).layers.push_back({std::move(objects), ToEngine(toPixels)});
    });
    table.Register(HVDRenderContextRender,
                   [](HVDRenderContext context, HVDRenderDevice device, const void*, const void*) {
                       if (Bitmap* bitmap = From(device).bitmap)
                           Host::Get().GetDocument().TryPicture([&] {
                               for (const RenderContext::Layer& layer : From(context).layers)
                                   Render(layer.objects, layer.toPixels, *bitmap);
                           });
                   });
}

} // namespace

void RegisterPageFunctions(HVDFunctionTable& table)
{
    RegisterPages(table);
    RegisterObjectLists(table);
    RegisterRendering(table);
}

} // namespace halvo
