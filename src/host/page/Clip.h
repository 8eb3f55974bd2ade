#pragma once

#include "host/page/Path.h"

#include <functional>
#include <memory>
#include <vector>

namespace halvo {

class Renderer;

/// A clip that is no rectangle.
struct ClipOutline {
    Path path; ///< Closed and flattened.
    bool isEvenOdd = false;
};

/// A clip that no path describes, such as a soft mask. It pushes itself as one clip onto a renderer's device.
using ClipMask = std::function<void(Renderer&)>;

/// The part of the page that may be painted: what a box, all outlines and all masks have in common.
class Clip {
public:
    Clip() = default;
    explicit Clip(const fz_rect& box) : m_box(box) {}

    void Narrow(const fz_rect& box) { m_box = Intersect(m_box, box); }
    void Narrow(const Path& path, bool isEvenOdd);
    void Narrow(ClipMask mask, const fz_rect& bounds);

    /// Encloses the outlines and masks too.
    const fz_rect& GetBox() const { return m_box; }
    const std::vector<std::shared_ptr<const ClipOutline>>& GetOutlines() const { return m_outlines; }
    const std::vector<std::shared_ptr<const ClipMask>>& GetMasks() const { return m_masks; }
    bool IsRectangular() const { return m_outlines.empty() && m_masks.empty(); }
    bool IsUnlimited() const { return IsRectangular() && Contains(m_box, kEverywhere); }

    /// Masks are taken to let everything through.
    bool Shows(fz_point point) const;
    bool Hides(const fz_rect& box) const;
    /// This clip without the parts that cut no more than a hair off `box`.
    Clip ReducedTo(const fz_rect& box) const;
    /// The outlines, or else the box; nothing when unlimited.
    std::vector<Path> ToPaths() const;

private:
    fz_rect m_box = kEverywhere;
    std::vector<std::shared_ptr<const ClipOutline>> m_outlines;
    std::vector<std::shared_ptr<const ClipMask>> m_masks;
};

} // namespace halvo
