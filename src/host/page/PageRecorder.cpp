/*
 * Records what the engine paints on a page as two lists, drawings and readable glyphs, numbered
 * from one counter so that their painting order can be told. Shapes, images and shadings pass
 * through Add, which applies the group opacity and drops what cannot show; AddGlyph keeps a glyph
 * as text or turns it into a drawing. Clips and opacities are stacks within the current layer, and
 * a mask or pattern cell gets a layer of its own, whose objects move into it when it ends.
 */
#include "host/page/PageRecorder.h"

#include "host/bitmap/Renderer.h"
#include "host/engine/Budget.h"
#include "host/page/GlyphMender.h"
#include "host/page/GlyphReader.h"

namespace halvo {
namespace {

/// What the recording of one page may take, in bytes.
constexpr std::size_t kMostCost = std::size_t{192} << 20;
constexpr std::size_t kUsualGlyphCount = 4096;
/// A glyph stays text while at least this share of its ink shows.
constexpr float kLeastShownInk = 0.4F;
/// Glyphs without text form one drawing while they lie within this many ems of each other.
constexpr float kGlyphDrawingReach = 1;

std::size_t GetCost(const Path& path)
{
    return path.GetPoints().size() * sizeof(HVDPathPoint);
}

/// What decides whether a glyph shows. A blank glyph, as invisible text has them, counts with the room it takes.
fz_rect GetBody(const Glyph& glyph)
{
    if (Area(glyph.ink) > 0)
        return glyph.ink;
    // Without this box a blank glyph would put zero on both sides of the area test in ShowsEnough.
    // At size 10 it is 5 high before it grows by 1.
    return Grow(BoxOf(glyph.Locate(glyph.start, 0), glyph.Locate(glyph.end, glyph.size / 2)), glyph.size / 10);
}

// A glyph whose ink covers 100 needs 40 of it within the clip's box. As that box can be larger
// than the clip itself, the centre of the visible part must show too.
bool ShowsEnough(const Clip& clip, const fz_rect& body)
{
    const fz_rect shown = Intersect(body, clip.GetBox());
    return Area(shown) >= kLeastShownInk * Area(body) && clip.Shows(Centre(shown));
}

/// Makes `drawing` paint `next` too, when they are of one kind.
bool Absorb(PageObject& drawing, const PageObject& next)
{
    if (drawing.content.index() != next.content.index() || drawing.paint != next.paint)
        return false;
    if (auto* shape = std::get_if<Shape>(&drawing.content))
        shape->path.Append(next.As<Shape>()->path);
    else
        std::get<Text>(drawing.content).glyphs.push_back(next.As<Text>()->glyphs.front());
    drawing.box = Unite(drawing.box, next.box);
    return true;
}

} // namespace

PageRecorder::PageRecorder(const fz_rect& page, FontCache& fonts, Scope scope) : m_fonts(fonts), m_scope(scope)
{
    m_layers.push_back({{}, {{Clip(page)}}});
    m_glyphs.reserve(kUsualGlyphCount);
}

// Costs add up over the whole recording and are not given back when a clip or layer ends. Callers
// charge before they store.
void PageRecorder::Charge(std::size_t cost)
{
    m_cost += cost;
    if (m_cost > kMostCost)
        throw BudgetSpent();
}

void PageRecorder::Add(PageObject object, const Clip& clip)
{
    Layer& layer = GetLayer();
    object.paint.opacity *= layer.opacities.back();
    if (m_scope == Scope::TextAlone || object.paint.opacity <= 0 || layer.clips.back().isText ||
        clip.Hides(object.GetInkBox()))
        return;
    Charge(sizeof object + (object.As<Shape>() ? GetCost(object.As<Shape>()->path) : 0));
    object.clip = clip;
    object.order = ++m_order;
    layer.objects.push_back(std::move(object));
}

void PageRecorder::AddShape(Shape shape, const Paint& paint)
{
    if (shape.path.IsEmpty())
        return;
    // A fill without an area still paints the thinnest line that a screen can show.
    if (const fz_rect box = shape.path.GetBounds(); !shape.pen && Area(box) <= 0 && !shape.path.HasSeveralFigures())
        shape = {Path::Line({box.x0, box.y0}, {box.x1, box.y1}), Pen()};
    Add(PageObject{.content = {}, .paint = paint}.WithShape(std::move(shape)), GetClip());
}

void PageRecorder::AddImage(Image image, const Paint& paint)
{
    if (!IsWithinReach(image.toPage))
        return;
    // The engine paints an image through its own mask, which is no clip to the plug-in.
    const std::vector<ClipState>& clips = GetLayer().clips;
    // A state's imageMask is null unless an image clip was pushed last, so there is a state
    // beneath to take: of three clips the image then gets the second.
    const bool isUnderOwnMask = image.source->mask && image.source->mask == clips.back().imageMask;
    const fz_rect box = Tame(fz_transform_rect(fz_unit_rect, image.toPage));
    Add({std::move(image), box, paint}, clips[clips.size() - (isUnderOwnMask ? 2 : 1)].clip);
}

void PageRecorder::AddShading(Shading shading, const Paint& paint)
{
    const fz_rect bounds = Tame(Call(fz_bound_shade, shading.source.Get(), shading.toPage));
    Add({std::move(shading), Intersect(bounds, GetClip().GetBox()), paint}, GetClip());
}

void PageRecorder::AddText(const fz_text& text, const fz_matrix& toPage, const Paint& paint, TextMode mode)
{
    // Text that cannot be seen is there to be read, as the recognised text of a scan is.
    const bool isInvisible = mode == TextMode::Invisible || paint.opacity * GetLayer().opacities.back() <= 0;
    for (Glyph& glyph : ReadGlyphs(text, toPage, m_fonts)) {
        Budget::Check();
        glyph.paint = isInvisible ? Paint() : paint;
        glyph.placed.isInvisible = isInvisible;
        glyph.isStroked = mode == TextMode::Stroked;
        AddGlyph(std::move(glyph));
    }
}

void PageRecorder::AddGlyph(Glyph glyph)
{
    // A glyph without text is kept while actual text is open, since EndActualText may still spell
    // it. Within a mask or pattern cell a glyph becomes part of the cell's drawings.
    if ((glyph.text.empty() && m_actualText.empty()) || m_layers.size() > 1 ||
        !ShowsEnough(GetClip(), GetBody(glyph))) {
        AddGlyphDrawing(glyph);
        return;
    }
    Charge(sizeof glyph + glyph.text.size() * sizeof(TextItem));
    if (!glyph.placed.isInvisible)
        glyph.paint.opacity *= GetLayer().opacities.back();
    glyph.order = ++m_order;
    m_glyphs.push_back(std::move(glyph));
}

// Adds the glyph first and then tries to merge it into the drawing before it. A merged run is one
// object with the order of its first glyph.
void PageRecorder::AddGlyphDrawing(const Glyph& glyph)
{
    if (glyph.placed.isInvisible || GetClip().Hides(glyph.ink))
        return;
    PageObjects& objects = GetLayer().objects;
    const std::size_t count = objects.size();
    Add(DrawGlyph(glyph), GetClip());
    // Add may have dropped the drawing, and then back() would be an older object or none at all.
    if (objects.size() == count)
        return;

    const bool followsDrawing = count > 0 && objects[count - 1].order == m_orderOfLastGlyphDrawing;
    // The box starts one em before the glyph, so at size 10 a gap of up to 10 after the previous
    // drawing still merges.
    const fz_point reach = glyph.Locate(glyph.start - kGlyphDrawingReach * glyph.size, 0);
    if (followsDrawing && Touches(objects[count - 1].box, BoxOf(reach, glyph.Locate(glyph.end, glyph.size / 2))) &&
        Absorb(objects[count - 1], objects.back()))
        objects.pop_back();
    m_orderOfLastGlyphDrawing = objects.back().order;
}

void PageRecorder::BeginActualText(std::u32string text)
{
    m_actualText = std::move(text);
    m_firstActualGlyph = m_glyphs.size();
}

void PageRecorder::EndActualText()
{
    const std::u32string text = std::exchange(m_actualText, {});
    if (text.empty() || m_firstActualGlyph == m_glyphs.size())
        return;
    Charge(text.size() * sizeof(TextItem));
    const std::span glyphs = std::span(m_glyphs).subspan(m_firstActualGlyph);
    Respell(glyphs, text);
    // Removal keeps the order within the tail and leaves earlier glyphs alone: with 10 glyphs, a
    // tail that starts at 7 and one textless glyph in it, 9 remain.
    const auto textless = std::ranges::remove_if(glyphs, [](const Glyph& glyph) { return glyph.text.empty(); });
    m_glyphs.resize(m_glyphs.size() - textless.size());
}

PageRecorder::ClipState& PageRecorder::PushClipState()
{
    Charge(sizeof(ClipState));
    // A merged drawing has a single clip, so a run of glyph drawings must not go on across a
    // change of clip.
    m_orderOfLastGlyphDrawing = 0;
    std::vector<ClipState>& clips = GetLayer().clips;
    // The new state starts from the current clip, so popping it brings the former one back. isText
    // is inherited, so that clips nested in a text clip drop drawings too.
    return clips.emplace_back(ClipState{.clip = clips.back().clip, .isText = clips.back().isText});
}

void PageRecorder::PushClip(Shape shape)
{
    Clip& clip = PushClipState().clip;
    if (m_scope == Scope::TextAlone) {
        // With no drawings to keep, the clip only has to tell which glyphs show, so a box stands
        // in for the path.
        clip.Narrow(Grow(shape.path.GetBounds(), shape.pen ? shape.pen->width : 0));
        return;
    }
    Charge(GetCost(shape.path));
    if (!shape.pen) {
        clip.Narrow(shape.path, shape.isEvenOdd);
        return;
    }
    const fz_rect bounds = Grow(shape.path.GetBounds(), shape.pen->width);
    clip.Narrow([shape = std::move(shape)](Renderer& renderer) { renderer.PushClip(shape); }, bounds);
}

void PageRecorder::PushImageClip(Image image)
{
    ClipState& state = PushClipState();
    state.imageMask = image.source.Get();
    const fz_rect bounds = fz_transform_rect(fz_unit_rect, image.toPage);
    state.clip.Narrow([image = std::move(image)](Renderer& renderer) { renderer.PushClip(image); }, bounds);
}

void PageRecorder::PushTextClip(const fz_text& text, const fz_matrix& toPage)
{
    PushClipState();
    // The text goes in before isText is set, since from then on Add drops what is drawn in this
    // clip, and would drop the drawings of these glyphs too.
    AddText(text, toPage, {}, TextMode::Filled);
    GetLayer().clips.back().isText = true;
}

void PageRecorder::PopClip()
{
    m_orderOfLastGlyphDrawing = 0;
    if (GetLayer().clips.size() > 1)
        GetLayer().clips.pop_back();
}

template <typename Purpose>
std::optional<Purpose> PageRecorder::EndLayer()
{
    if (!std::holds_alternative<Purpose>(GetLayer().purpose))
        return std::nullopt;
    Purpose purpose = std::get<Purpose>(std::move(GetLayer().purpose));
    purpose.content = std::move(GetLayer().objects);
    m_layers.pop_back();
    return purpose;
}

void PageRecorder::BeginMask(SoftMask mask)
{
    m_layers.push_back({std::move(mask), {ClipState()}});
}

void PageRecorder::EndMask()
{
    std::optional<SoftMask> mask = EndLayer<SoftMask>();
    // A clip is pushed even when no mask came back, so that a matching PopClip does not take an
    // outer one.
    Clip& clip = PushClipState().clip;
    if (mask)
        clip.Narrow([mask = std::move(*mask)](Renderer& renderer) { renderer.PushClip(mask); }, kEverywhere);
}

void PageRecorder::BeginGroup(float opacity)
{
    std::vector<float>& opacities = GetLayer().opacities;
    opacities.push_back(opacities.back() * opacity);
}

void PageRecorder::EndGroup()
{
    if (GetLayer().opacities.size() > 1)
        GetLayer().opacities.pop_back();
}

void PageRecorder::BeginTile(Tiling tiling)
{
    m_layers.push_back({std::move(tiling), {ClipState()}});
}

void PageRecorder::EndTile()
{
    // The engine has made a clip of the path that the pattern fills.
    if (std::optional<Tiling> tiling = EndLayer<Tiling>())
        AddShape({.path = Path::Rectangle(GetClip().GetBox()), .pattern = std::make_shared<Tiling>(std::move(*tiling))},
                 {});
}

void PageRecorder::Unwind()
{
    EndActualText();
    // The page's own state is the first of each stack, so cutting to one keeps it and drops
    // unfinished masks and cells with their drawings.
    m_layers.resize(1);
    GetLayer().clips.resize(1);
    GetLayer().opacities.resize(1);
}

Painting PageRecorder::Finish()
{
    return {std::move(m_layers.front().objects), std::move(m_glyphs)};
}

} // namespace halvo
