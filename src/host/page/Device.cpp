#include "host/page/Device.h"

#include "host/engine/Budget.h"
#include "host/page/PageRecorder.h"

#include <span>

namespace halvo {
namespace {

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
        ++Budget::Cookie()->errors;
    } catch (const std::exception&) {
        Budget::Spend();
    }
}

float ToUnitRange(float value)
{
    return std::clamp(Tame(value), 0.0F, 1.0F);
}

Paint ToPaint(fz_colorspace* space, const float* components, float alpha, fz_color_params parameters)
{
    float rgb[3] = {};
    if (space && components)
        Call(fz_convert_color, space, components, fz_device_rgb(Context()), rgb, nullptr, parameters);
    const auto toByte = [](float value) { return static_cast<std::uint8_t>(std::lround(ToUnitRange(value) * 255)); };
    return {{toByte(rgb[0]), toByte(rgb[1]), toByte(rgb[2])}, ToUnitRange(alpha)};
}

/// How much wider the pen becomes on the page. Under a matrix that stretches unevenly, that depends on the direction.
float GetPenScale(const Path& path, const fz_matrix& m)
{
    if (const fz_rect box = path.GetBounds(); Width(box) == 0 || Height(box) == 0)
        return Width(box) == 0 ? std::hypot(m.a, m.c) : std::hypot(m.b, m.d);
    return fz_matrix_expansion(m);
}

Shape ToStroke(const fz_path* source, const fz_stroke_state& stroke, const fz_matrix& toPage)
{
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
    device.stroke_text = [](fz_context*, fz_device* self, const fz_text* text, const fz_stroke_state*, fz_matrix toPage,
                            fz_colorspace* space, const float* color, float alpha, fz_color_params parameters) {
        Record(self, [&](PageRecorder& recorder) {
            recorder.AddText(*text, toPage, ToPaint(space, color, alpha, parameters), TextMode::Stroked);
        });
    };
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
    device.begin_mask = [](fz_context*, fz_device* self, fz_rect area, int isLuminosity, fz_colorspace* space,
                           const float* backdrop, fz_color_params parameters) {
        Record(self, [&](PageRecorder& recorder) {
            recorder.BeginMask({Tame(area), isLuminosity != 0, ToPaint(space, backdrop, 1, parameters).color});
        });
    };
    device.end_mask = [](fz_context*, fz_device* self) {
        Record(self, [](PageRecorder& recorder) { recorder.EndMask(); });
    };
    device.begin_group = [](fz_context*, fz_device* self, fz_rect, fz_colorspace*, int, int, int, float alpha) {
        Record(self, [&](PageRecorder& recorder) { recorder.BeginGroup(ToUnitRange(alpha)); });
    };
    device.end_group = [](fz_context*, fz_device* self) {
        Record(self, [](PageRecorder& recorder) { recorder.EndGroup(); });
    };
    device.begin_tile = [](fz_context*, fz_device* self, fz_rect area, fz_rect cell, float xStep, float yStep,
                           fz_matrix toPage, int) {
        Record(self, [&](PageRecorder& recorder) { recorder.BeginTile({area, cell, {xStep, yStep}, toPage}); });
        return 0;
    };
    device.end_tile = [](fz_context*, fz_device* self) {
        Record(self, [](PageRecorder& recorder) { recorder.EndTile(); });
    };
}

} // namespace

Device::Device(PageRecorder& recorder) : m_device(Call(fz_new_device_of_size, sizeof(RecordingDevice)))
{
    reinterpret_cast<RecordingDevice*>(Get())->recorder = &recorder;
    ConnectPaths(*Get());
    ConnectText(*Get());
    ConnectPictures(*Get());
    ConnectLayers(*Get());
}

} // namespace halvo
