#pragma once

#include "host/bitmap/Bitmap.h"
#include "host/functions/Host.h"

#include <memory>
#include <string>
#include <type_traits>

// A handle is the address of one of the host's objects.

namespace halvo {

class ObjectList;
struct ProgressBar;
struct RenderContext;
struct RenderDevice;

template <typename Object>
using Is = std::type_identity<Object>;

Is<const PdfObject> ObjectOf(HVDAction);
Is<const Annotation> ObjectOf(HVDAnnot);
Is<Bitmap> ObjectOf(HVDBitmap);
Is<std::string> ObjectOf(HVDByteString);
Is<const Clip> ObjectOf(HVDClipPath);
Is<const PageObject> ObjectOf(HVDColor);
Is<const PageObject> ObjectOf(HVDColorState);
Is<const PdfObject> ObjectOf(HVDDict);
Is<Document> ObjectOf(HVDDoc);
Is<Host> ObjectOf(HVDDocView);
Is<const TextStyle> ObjectOf(HVDFace);
Is<HVDFileAccessCallbacks> ObjectOf(HVDFileAccess);
Is<const TextStyle> ObjectOf(HVDFont);
Is<const PageObject> ObjectOf(HVDGeneralState);
Is<const PageObject> ObjectOf(HVDGraphState);
Is<const PageObject> ObjectOf(HVDImage);
Is<ObjectList> ObjectOf(HVDPage);
Is<const PageObject> ObjectOf(HVDPageObject);
Is<const PageContent> ObjectOf(HVDPageView);
Is<Path> ObjectOf(HVDPath);
Is<const Annotation> ObjectOf(HVDPDFAnnot);
Is<Document> ObjectOf(HVDPDFDoc);
Is<ProgressBar> ObjectOf(HVDProgress);
Is<RenderContext> ObjectOf(HVDRenderContext);
Is<RenderDevice> ObjectOf(HVDRenderDevice);
Is<Host> ObjectOf(HVDRibbonBar);
Is<Host> ObjectOf(HVDRibbonCategory);
Is<RibbonButton> ObjectOf(HVDRibbonElement);
Is<Host> ObjectOf(HVDRibbonPanel);
Is<const TextStyle> ObjectOf(HVDTextState);
Is<std::u16string> ObjectOf(HVDWideString);
Is<Host> ObjectOf(HVDWindow);

template <typename Handle>
using ObjectType = typename decltype(ObjectOf(Handle()))::type;

template <typename Handle>
ObjectType<Handle>& From(Handle handle)
{
    return *reinterpret_cast<ObjectType<Handle>*>(handle);
}

/// The handle of an object that stays the host's.
template <typename Handle>
Handle To(const ObjectType<Handle>* object)
{
    return reinterpret_cast<Handle>(const_cast<std::remove_const_t<ObjectType<Handle>>*>(object));
}

/// A new object, which the plug-in owns until it has it destroyed.
template <typename Handle, typename... Arguments>
Handle Create(Arguments... arguments)
{
    return To<Handle>(std::make_unique<ObjectType<Handle>>(std::move(arguments)...).release());
}

template <typename Handle>
void Destroy(Handle handle)
{
    std::default_delete<ObjectType<Handle>>()(reinterpret_cast<ObjectType<Handle>*>(handle));
}

/// What `step` answers, or null, 0 or false when it throws: no host function does.
template <typename Step>
std::invoke_result_t<Step> OrNothing(Step step) noexcept
{
    try {
        return step();
    } catch (const std::exception&) {
        return std::invoke_result_t<Step>();
    }
}

inline HVDRect* Answer(HVDRect* out, const fz_rect& box)
{
    *out = {box.x0, box.y0, box.x1, box.y1};
    return out;
}

inline fz_matrix ToEngine(const HVDMatrix& m)
{
    return {m.a, m.b, m.c, m.d, m.e, m.f};
}

/// Every object is given in page space.
inline void AnswerIdentity(HVDPageObject, HVDMatrix* out)
{
    *out = {};
}

} // namespace halvo
