/*
 * Has the engine interpret a content stream and passes each painting step on to a PageRecorder, in
 * the recorder's own types. The constructor fills the device's table of callbacks, and each
 * callback goes through Record, which keeps exceptions out of the engine and stops recording once
 * the budget is spent. Run builds an interpreter for one stream and replaces its handlers of
 * marked content. Those handlers share one static record, so two runs must not overlap.
 */
#include "host/page/Device.h"

#include "host/engine/Budget.h"
#include "host/page/Characters.h"
#include "host/page/PageRecorder.h"
#include "platform/Text.h"

#include <span>

namespace halvo {
namespace {

using ProcessorRef = Ref<pdf_processor, pdf_keep_processor, pdf_drop_processor>;
using ColorSpacesRef = Ref<fz_default_colorspaces, fz_keep_default_colorspaces, fz_drop_default_colorspaces>;

// The engine allocates and sees this as a plain fz_device, so `base` must stay the first member
// for the casts between the two to hold.
struct RecordingDevice {
    fz_device base;
    PageRecorder* recorder;
};

/// Runs a step on behalf of the engine, through whose frames nothing may be thrown.
void Record(fz_device* device, auto step) noexcept
{
    try {
        if (!Budget::IsSpent())
            step(*reinterpret_cast<RecordingDevice*>(device)->recorder);
    } catch (const EngineError&) {
        // An engine error costs this one step alone. It is counted in the cookie, and the
        // interpreter goes on with the rest of the stream.
        ++Budget::Cookie()->errors;
    } catch (const std::exception&) {
        // Any other failure, such as a lack of memory, is charged to the budget instead of being
        // counted as an error of the page.
        Budget::Spend();
    }
}

float ToUnitRange(float value)
{
    return std::clamp(Tame(value), 0.0F, 1.0F);
}

Paint ToPaint(fz_colorspace* space, const float* components, float alpha, fz_color_params parameters)
{
    // Stays black when the engine gives no colour space or no components.
    float rgb[3] = {};
    if (space && components)
        Call(fz_convert_color, space, components, fz_device_rgb(Context()), rgb, nullptr, parameters);
    // Rounds to the nearest step, so 0.5 becomes 127.5 and then 128.
    const auto toByte = [](float value) { return static_cast<std::uint8_t>(std::lround(ToUnitRange(value) * 255)); };
    return {{toByte(rgb[0]), toByte(rgb[1]), toByte(rgb[2])}, ToUnitRange(alpha)};
}

/// How much wider the pen becomes on the page. Under a matrix that stretches unevenly, that depends on the direction.
float GetPenScale(const Path& path, const fz_matrix& m)
{
    // The path is already in page coordinates. Without width it is a vertical line, whose
    // thickness is how far the pen reaches along x; without height, along y. Under a matrix that
    // scales x by 2 and y by 3, a vertical line of width 1 becomes 2 wide, where the mean
    // expansion would give about 2.45.
    if (const fz_rect box = path.GetBounds(); Width(box) == 0 || Height(box) == 0)
        return Width(box) == 0 ? std::hypot(m.a, m.c) : std::hypot(m.b, m.d);
    return fz_matrix_expansion(m);
}

Shape ToStroke(const fz_path* source, const fz_stroke_state& stroke, const fz_matrix& toPage)
{
    // The path is mapped first, because GetPenScale judges its direction on the page.
    Path path(source, toPage);
    Pen pen{Tame(std::abs(stroke.linewidth) * GetPenScale(path, toPage)), stroke.start_cap, stroke.linejoin,
            Tame(stroke.miterlimit)};
    for (const float length : std::span(stroke.dash_list, static_cast<std::size_t>(stroke.dash_len)))
        pen.dashes.push_back(Tame(std::abs(length) * fz_matrix_expansion(toPage)));
    return {std::move(path), std::move(pen)};
}

void ConnectPaths(fz_device& device)
{
    device.fill_path = [](fz_context*, fz_device* self, const fz_path* path, int isEvenOdd, fz_matrix toPage,
                          fz_colorspace* space, const float* color, float alpha, fz_color_params parameters) {
        Record(self, [&](PageRecorder& recorder) {
            // Filling closes open figures implicitly, so the path is closed here, while a stroke
            // keeps its open ends.
            recorder.AddShape({.path = Path(path, toPage).Closed(), .isEvenOdd = isEvenOdd != 0},
                              ToPaint(space, color, alpha, parameters));
        });
    };
    device.stroke_path = [](fz_context*, fz_device* self, const fz_path* path, const fz_stroke_state* stroke,
                            fz_matrix toPage, fz_colorspace* space, const float* color, float alpha,
                            fz_color_params parameters) {
        Record(self, [&](PageRecorder& recorder) {
            recorder.AddShape(ToStroke(path, *stroke, toPage), ToPaint(space, color, alpha, parameters));
        });
    };
    device.clip_path = [](fz_context*, fz_device* self, const fz_path* path, int isEvenOdd, fz_matrix toPage, fz_rect) {
        Record(self, [&](PageRecorder& recorder) { recorder.PushClip({Path(path, toPage), {}, isEvenOdd != 0}); });
    };
    device.clip_stroke_path = [](fz_context*, fz_device* self, const fz_path* path, const fz_stroke_state* stroke,
                                 fz_matrix toPage, fz_rect) {
        Record(self, [&](PageRecorder& recorder) { recorder.PushClip(ToStroke(path, *stroke, toPage)); });
    };
    // Answers each kind of clip alike, whether it came from a path, a stroke, a text or an image
    // mask, so pushes and pops have to stay in step.
    device.pop_clip = [](fz_context*, fz_device* self) {
        Record(self, [](PageRecorder& recorder) { recorder.PopClip(); });
    };
}

void ConnectText(fz_device& device)
{
    device.fill_text = [](fz_context*, fz_device* self, const fz_text* text, fz_matrix toPage, fz_colorspace* space,
                          const float* color, float alpha, fz_color_params parameters) {
        Record(self, [&](PageRecorder& recorder) {
            recorder.AddText(*text, toPage, ToPaint(space, color, alpha, parameters), TextMode::Filled);
        });
    };
    // The pen is dropped here; the recorder learns only that the text is stroked.
    device.stroke_text = [](fz_context*, fz_device* self, const fz_text* text, const fz_stroke_state*, fz_matrix toPage,
                            fz_colorspace* space, const float* color, float alpha, fz_color_params parameters) {
        Record(self, [&](PageRecorder& recorder) {
            recorder.AddText(*text, toPage, ToPaint(space, color, alpha, parameters), TextMode::Stroked);
        });
    };
    // Text that paints nothing, such as the layer of recognised words over a scan, is still
    // recorded, with an empty paint.
    device.ignore_text = [](fz_context*, fz_device* self, const fz_text* text, fz_matrix toPage) {
        Record(self, [&](PageRecorder& recorder) { recorder.AddText(*text, toPage, {}, TextMode::Invisible); });
    };
    device.clip_text = [](fz_context*, fz_device* self, const fz_text* text, fz_matrix toPage, fz_rect) {
        Record(self, [&](PageRecorder& recorder) { recorder.PushTextClip(*text, toPage); });
    };
    device.clip_stroke_text = [](fz_context*, fz_device* self, const fz_text* text, const fz_stroke_state*,
                                 fz_matrix toPage, fz_rect) {
        Record(self, [&](PageRecorder& recorder) { recorder.PushTextClip(*text, toPage); });
    };
}

void ConnectPictures(fz_device& device)
{
    // The engine lends shades and images for the time of the call. What is recorded therefore
    // holds a reference of its own, not the bare pointer.
    device.fill_shade = [](fz_context*, fz_device* self, fz_shade* shade, fz_matrix toPage, float alpha,
                           fz_color_params) {
        Record(self, [&](PageRecorder& recorder) {
            recorder.AddShading({ShadeRef::Share(shade), toPage}, {.color = {}, .opacity = ToUnitRange(alpha)});
        });
    };
    device.fill_image = [](fz_context*, fz_device* self, fz_image* image, fz_matrix toPage, float alpha,
                           fz_color_params) {
        Record(self, [&](PageRecorder& recorder) {
            recorder.AddImage({ImageRef::Share(image), toPage}, {.color = {}, .opacity = ToUnitRange(alpha)});
        });
    };
    // An image mask has no colours of its own and is painted in the current fill colour, whereas
    // an ordinary image takes nothing but an opacity.
    device.fill_image_mask = [](fz_context*, fz_device* self, fz_image* image, fz_matrix toPage, fz_colorspace* space,
                                const float* color, float alpha, fz_color_params parameters) {
        Record(self, [&](PageRecorder& recorder) {
            recorder.AddImage({ImageRef::Share(image), toPage}, ToPaint(space, color, alpha, parameters));
        });
    };
    device.clip_image_mask = [](fz_context*, fz_device* self, fz_image* image, fz_matrix toPage, fz_rect) {
        Record(self, [&](PageRecorder& recorder) { recorder.PushImageClip({ImageRef::Share(image), toPage}); });
    };
}

void ConnectLayers(fz_device& device)
{
    // What is painted from here to end_mask makes up the mask and not the page. The mask then acts
    // as a clip, which the engine takes off again through pop_clip. The backdrop gives only a
    // colour, so its opacity of 1 goes unused.
    device.begin_mask = [](fz_context*, fz_device* self, fz_rect area, int isLuminosity, fz_colorspace* space,
                           const float* backdrop, fz_color_params parameters) {
        Record(self, [&](PageRecorder& recorder) {
            recorder.BeginMask({Tame(area), isLuminosity != 0, ToPaint(space, backdrop, 1, parameters).color});
        });
    };
    device.end_mask = [](fz_context*, fz_device* self) {
        Record(self, [](PageRecorder& recorder) { recorder.EndMask(); });
    };
    // Of a group, only the opacity is kept; its area, colour space, isolation, knockout and blend
    // mode are dropped.
    device.begin_group = [](fz_context*, fz_device* self, fz_rect, fz_colorspace*, int, int, int, float alpha) {
        Record(self, [&](PageRecorder& recorder) { recorder.BeginGroup(ToUnitRange(alpha)); });
    };
    device.end_group = [](fz_context*, fz_device* self) {
        Record(self, [](PageRecorder& recorder) { recorder.EndGroup(); });
    };
    device.begin_tile = [](fz_context*, fz_device* self, fz_rect area, fz_rect cell, float xStep, float yStep,
                           fz_matrix toPage, int) {
        Record(self, [&](PageRecorder& recorder) { recorder.BeginTile({area, cell, {xStep, yStep}, toPage}); });
        // Zero tells the engine that no finished tile is at hand, so it goes on to paint the
        // cell's content, which then reaches the recorder before EndTile.
        return 0;
    };
    device.end_tile = [](fz_context*, fz_device* self) {
        Record(self, [](PageRecorder& recorder) { recorder.EndTile(); });
    };
}

/// The interpreter's record has no room for what its hooks must remember, and only one page is read at a time.
struct {
    fz_device* device = nullptr;
    int depth = 0;
    int actualTextDepth = 0; ///< 0 outside content that has an actual text.
} marked;

// The interpreter tells a device nothing of the properties of marked content. It also holds glyphs back until their
// text object ends, which its operator for that can be made to do at any time.
void ConnectMarkedContent(pdf_processor& processor, fz_device* device)
{
    // Starts afresh for each stream, so marked content that an earlier one left open cannot upset
    // the count.
    marked = {device};
    // Counted although it carries no properties, because its EMC looks like any other.
    processor.op_BMC = [](fz_context*, pdf_processor*, const char*) { ++marked.depth; };
    processor.op_BDC = [](fz_context* context, pdf_processor* self, const char*, pdf_obj*, pdf_obj* properties) {
        ++marked.depth;
        pdf_obj* const actualText = pdf_dict_gets(context, properties, "ActualText");
        // The outermost actual text already stands for all glyphs within it, so nested ones are
        // ignored.
        if (!actualText || marked.actualTextDepth != 0)
            return;
        marked.actualTextDepth = marked.depth;
        // Glyphs shown before this point must reach the recorder before the actual text begins, or
        // they would be taken as part of it.
        self->op_ET(context, self);
        Record(marked.device, [&](PageRecorder& recorder) {
            const std::u16string units = platform::ToUtf16(PdfObject(actualText).ToText());
            recorder.BeginActualText(SpellPlainly(std::u32string(units.begin(), units.end())));
        });
    };
    processor.op_EMC = [](fz_context* context, pdf_processor* self) {
        // Only the EMC that closes the element with the actual text goes on. If that element
        // opened at depth 2 and holds another at depth 3, the first EMC compares 3 with 2 and
        // returns, and the second compares 2 with 2. An EMC without a beginning is ignored.
        if (marked.depth == 0 || marked.depth-- != marked.actualTextDepth)
            return;
        marked.actualTextDepth = 0;
        // The glyphs still held back belong to the actual text, so they are released before it
        // ends.
        self->op_ET(context, self);
        Record(marked.device, [](PageRecorder& recorder) { recorder.EndActualText(); });
    };
}

} // namespace

void Device::Run(pdf_document* document, const PdfObject& resources, const PdfObject& contents,
                 const fz_matrix& toPage) const
{
    const ColorSpacesRef standardSpaces(Call(fz_new_default_colorspaces));
    // The resources may name default colour spaces that take the place of the plain device ones.
    const ColorSpacesRef spaces(Call(pdf_update_default_colorspaces, standardSpaces.Get(), resources.Get()));
    const ProcessorRef processor(
        Call(pdf_new_run_processor, Get(), toPage, "View", nullptr, spaces.Get(), Budget::Cookie()));
    // The handlers must be in place before the first operator is read.
    ConnectMarkedContent(*processor.Get(), Get());
    Call(pdf_process_contents, processor.Get(), document, resources.Get(), contents.Get(), Budget::Cookie());
    Call(pdf_close_processor, processor.Get());
}

// The recorder is not owned and must outlive the device. Callbacks that are not set stay null, and
// the engine passes over them.
Device::Device(PageRecorder& recorder) : m_device(Call(fz_new_device_of_size, sizeof(RecordingDevice)))
{
    reinterpret_cast<RecordingDevice*>(Get())->recorder = &recorder;
    ConnectPaths(*Get());
    ConnectText(*Get());
    ConnectPictures(*Get());
    ConnectLayers(*Get());
}

} // namespace halvo
