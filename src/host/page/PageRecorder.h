#pragma once

#include "host/page/Glyph.h"

#include <vector>

namespace halvo {

enum class TextMode { Filled, Stroked, Invisible };

enum class Scope { Everything, TextAlone };

struct SoftMask {
    fz_rect area{};
    bool isLuminosity = false;
    Color backdrop;
    PageObjects content{};
};

/// What a page paints, in order.
struct Painting {
    PageObjects drawings; ///< Each with the whole clip that it was painted through.
    std::vector<Glyph> glyphs;
};

/// Takes down what a page paints, with forms and groups flattened. Throws BudgetSpent when the page paints more than
/// any real page does.
class PageRecorder {
public:
    PageRecorder(const fz_rect& page, FontCache& fonts, Scope scope);

    void AddShape(Shape shape, const Paint& paint);
    void AddText(const fz_text& text, const fz_matrix& toPage, const Paint& paint, TextMode mode);
    void AddImage(Image image, const Paint& paint);
    void AddShading(Shading shading, const Paint& paint);

    /// The glyphs from here to EndActualText stand for `text`, whatever their fonts say.
    void BeginActualText(std::u32string text);
    void EndActualText();

    void PushClip(Shape shape);
    void PushImageClip(Image image);
    /// The text is taken as text, and stands for whatever is painted through it.
    void PushTextClip(const fz_text& text, const fz_matrix& toPage);
    void PopClip();

    void BeginMask(SoftMask mask);
    /// The mask becomes a clip.
    void EndMask();
    void BeginGroup(float opacity);
    void EndGroup();
    void BeginTile(Tiling tiling);
    void EndTile();

    /// Forgets the clips, groups and layers that broken content has left open.
    void Unwind();
    Painting Finish();

private:
    struct ClipState {
        Clip clip;
        const fz_image* imageMask = nullptr; ///< When it is what was pushed last.
        bool isText = false;
    };

    /// The page itself, or a mask or pattern cell that is being defined.
    struct Layer {
        std::variant<std::monostate, SoftMask, Tiling> purpose;
        std::vector<ClipState> clips;
        std::vector<float> opacities{1};
        PageObjects objects{};
    };

    Layer& GetLayer() { return m_layers.back(); }
    const Clip& GetClip() const { return m_layers.back().clips.back().clip; }
    ClipState& PushClipState();
    template <typename Purpose>
    std::optional<Purpose> EndLayer();

    void Add(PageObject object, const Clip& clip);
    void AddGlyph(Glyph glyph);
    void AddGlyphDrawing(const Glyph& glyph);
    void Charge(std::size_t cost);

    FontCache& m_fonts;
    Scope m_scope;
    std::vector<Layer> m_layers;
    std::vector<Glyph> m_glyphs;
    std::u32string m_actualText;
    std::size_t m_firstActualGlyph = 0;
    std::size_t m_order = 0;
    std::size_t m_orderOfLastGlyphDrawing = 0;
    std::size_t m_cost = 0;
};

} // namespace halvo
