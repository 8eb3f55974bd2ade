#include "host/functions/Handles.h"

namespace halvo {
namespace {

enum FillMode { FILL_NONE = 0, FILL_EVEN_ODD = 1, FILL_WINDING = 2 };

HVDPageObjectType GetType(const PageObject& object)
{
    if (object.As<Text>())
        return HVDPageObjectType::Text;
    if (object.As<Shape>())
        return HVDPageObjectType::Path;
    return object.As<Shading>() ? HVDPageObjectType::Shading : HVDPageObjectType::Image;
}

/// A pen without width for an object that is not stroked.
const Pen& GetPen(const PageObject& object)
{
    static const Pen noPen;
    const Shape* shape = object.As<Shape>();
    return shape && shape->pen ? *shape->pen : noPen;
}

bool HasPattern(const PageObject& object)
{
    return object.As<Shape>() && object.As<Shape>()->pattern;
}

// The plug-in writes the opacity of pictures only. Everything else is given opaque, in the colour it has on paper.
Paint GetPaint(const PageObject& object)
{
    return object.As<Image>() ? object.paint : Paint{object.paint.OnPaper()};
}

void RegisterObjects(HVDFunctionTable& table)
{
    table.Register(HVDPageObjectGetType, [](HVDPageObject object) { return GetType(From(object)); });
    table.Register(HVDPageObjectGetBBox,
                   [](HVDRect* out, HVDPageObject object) { return Answer(out, From(object).GetInkBox()); });
    table.Register(HVDPageObjectGetClipPath, [](HVDPageObject object) { return To<HVDClipPath>(&From(object).clip); });
    table.Register(HVDPageObjectGetGraphState, [](HVDPageObject object) { return To<HVDGraphState>(&From(object)); });
    table.Register(HVDPageObjectGetColorState, [](HVDPageObject object) { return To<HVDColorState>(&From(object)); });
    table.Register(HVDPageObjectGetGeneralState,
                   [](HVDPageObject object) { return To<HVDGeneralState>(&From(object)); });
}

void RegisterStates(HVDFunctionTable& table)
{
    const auto getColor = [](HVDColorState state) { return To<HVDColor>(&From(state)); };
    table.Register(HVDColorStateGetFillColor, getColor);
    table.Register(HVDColorStateGetStrokeColor, getColor);
    table.Register(HVDColorStateIsFillPattern, [](HVDColorState state) { return HasPattern(From(state)); });
    table.Register(HVDColorIsPattern, [](HVDColor color) { return HasPattern(From(color)); });
    table.Register(HVDColorGetRGB, [](HVDColor handle, int* outRed, int* outGreen, int* outBlue) {
        const Color color = GetPaint(From(handle)).color;
        *outRed = color.red;
        *outGreen = color.green;
        *outBlue = color.blue;
    });
    table.Register(HVDGeneralStateGetAlpha, [](HVDGeneralState state, bool) {
        return static_cast<int>(std::lround(GetPaint(From(state)).opacity * 255));
    });
    table.Register(HVDGraphStateGetLineWidth, [](HVDGraphState state) { return GetPen(From(state)).width; });
    table.Register(HVDGraphStateGetLineCap, [](HVDGraphState state) -> int { return GetPen(From(state)).cap; });
    table.Register(HVDGraphStateGetMiterLimit, [](HVDGraphState state) { return GetPen(From(state)).miterLimit; });
    table.Register(HVDGraphStateGetDashCount,
                   [](HVDGraphState state) { return static_cast<int>(GetPen(From(state)).dashes.size()); });
}

void RegisterPaths(HVDFunctionTable& table)
{
    table.Register(HVDPathObjectGetMatrix, AnswerIdentity);
    table.Register(HVDPathObjectGetPath,
                   [](HVDPageObject object) { return To<HVDPath>(&From(object).As<Shape>()->path); });
    table.Register(HVDPathObjectIsStroke,
                   [](HVDPageObject object) { return From(object).As<Shape>()->pen.has_value(); });
    table.Register(HVDPathObjectGetFillMode, [](HVDPageObject object) -> int {
        const Shape& shape = *From(object).As<Shape>();
        if (shape.pen)
            return FILL_NONE;
        return shape.isEvenOdd ? FILL_EVEN_ODD : FILL_WINDING;
    });
    table.Register(HVDPathNew, Create<HVDPath>);
    table.Register(HVDPathDestroy, Destroy);
    table.Register(HVDPathCountPoints, [](HVDPath path) { return static_cast<int>(From(path).GetPoints().size()); });
    table.Register(HVDPathGetPoint, [](HVDPathPoint* out, HVDPath path, int index) {
        *out = OrNothing([&] { return From(path).GetPoints().at(index); });
        return out;
    });
}

void RegisterClips(HVDFunctionTable& table)
{
    table.Register(HVDClipPathIsEmpty, [](HVDClipPath clip) { return From(clip).IsUnlimited(); });
    table.Register(HVDClipPathCountPaths,
                   [](HVDClipPath clip) { return static_cast<int>(From(clip).ToPaths().size()); });
    table.Register(HVDClipPathGetPath, [](HVDClipPath clip, int index, HVDPath out) {
        From(out) = OrNothing([&] { return From(clip).ToPaths().at(index); });
    });
    table.Register(HVDClipPathGetPathFillType, [](HVDClipPath clip, int index) -> int {
        const auto& outlines = From(clip).GetOutlines();
        return static_cast<std::size_t>(index) < outlines.size() && outlines[index]->isEvenOdd ? FILL_EVEN_ODD
                                                                                               : FILL_WINDING;
    });
}

} // namespace

// Forms are flattened, so the functions for them are never asked for.
void RegisterObjectFunctions(HVDFunctionTable& table)
{
    RegisterObjects(table);
    RegisterStates(table);
    RegisterPaths(table);
    RegisterClips(table);
}

} // namespace halvo
