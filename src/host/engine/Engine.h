#pragma once

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <stdexcept>
#include <type_traits>
#include <utility>

// The engine reports errors by longjmp, which must never pass a C++ frame, just as an exception must never pass one of
// the engine's. So every engine function that can fail is called through Call, and every callback catches.

namespace halvo {

class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The process's one engine context.
fz_context* Context();

/// How many errors and warnings the engine has uttered so far. Their texts are not shown.
unsigned CountEngineComplaints();

/// Runs `action`, which must hold nothing that has a destructor. Throws EngineError when the engine fails in it.
void RunGuarded(void (*action)(void*), void* argument);

/// Calls an engine function with the context and `arguments`. Throws EngineError when it fails.
template <typename Result, typename... Parameters>
Result Call(Result (*function)(fz_context*, Parameters...), std::type_identity_t<Parameters>... arguments)
{
    const auto run = [](auto action) {
        RunGuarded([](void* closure) { (*static_cast<decltype(action)*>(closure))(); }, &action);
    };
    if constexpr (std::is_void_v<Result>) {
        run([&] { function(Context(), arguments...); });
    } else {
        Result result{};
        run([&] { result = function(Context(), arguments...); });
        return result;
    }
}

/// Owns one reference to an object of the engine.
template <typename Object, auto keep, auto drop>
class Ref {
public:
    Ref() = default;
    /// Takes over the reference that a `new`, `load` or `open` function answered.
    explicit Ref(Object* object) : m_object(object) {}
    Ref(const Ref& other) : m_object(keep(Context(), other.m_object)) {}
    Ref(Ref&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ~Ref()
    {
        if (m_object)
            drop(Context(), m_object);
    }

    Ref& operator=(Ref other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    /// A further reference to an object that someone else owns.
    static Ref Share(const Object* object) { return Ref(keep(Context(), const_cast<Object*>(object))); }

    Object* Get() const { return m_object; }
    Object* operator->() const { return m_object; }

private:
    Object* m_object = nullptr;
};

using DeviceRef = Ref<fz_device, fz_keep_device, fz_drop_device>;
using DocumentRef = Ref<pdf_document, pdf_keep_document, pdf_drop_document>;
using FontRef = Ref<fz_font, fz_keep_font, fz_drop_font>;
using ImageRef = Ref<fz_image, fz_keep_image, fz_drop_image>;
using PathRef = Ref<fz_path, fz_keep_path, fz_drop_path>;
using PixmapRef = Ref<fz_pixmap, fz_keep_pixmap, fz_drop_pixmap>;
using ShadeRef = Ref<fz_shade, fz_keep_shade, fz_drop_shade>;
using StreamRef = Ref<fz_stream, fz_keep_stream, fz_drop_stream>;
using StrokeRef = Ref<fz_stroke_state, fz_keep_stroke_state, fz_drop_stroke_state>;
using TextRef = Ref<fz_text, fz_keep_text, fz_drop_text>;

} // namespace halvo
