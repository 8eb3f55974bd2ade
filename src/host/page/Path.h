#pragma once

#include "host/engine/Engine.h"
#include "host/page/Geometry.h"
#include "sdk/HostRecords.h"
#include "sdk/HostTypes.h"

#include <optional>
#include <vector>

namespace halvo {

/// Figures of straight and cubic segments. Each has at least one segment, and a closed one ends where it starts.
class Path {
public:
    Path() = default;
    Path(const fz_path* path, const fz_matrix& toPage);
    static Path Line(fz_point from, fz_point to);
    static Path Rectangle(const fz_rect& box);

    const std::vector<HVDPathPoint>& GetPoints() const { return m_points; }
    bool IsEmpty() const { return m_points.empty(); }
    bool HasCurves() const;
    bool HasSeveralFigures() const;
    fz_rect GetBounds() const;
    std::vector<Path> GetFigures() const;
    /// The box of a path that, when filled, is one upright rectangle.
    std::optional<fz_rect> AsRectangle() const;
    /// Twice the area of a straight-edged figure; negative when it runs clockwise.
    float GetSignedArea() const;

    void Append(const Path& other);
    /// Closes every figure, as filling does.
    Path Closed() const;
    /// The same figures with straight segments only.
    Path Flattened() const;
    PathRef ToEngine() const;

private:
    class Builder;

    std::vector<HVDPathPoint> m_points;
};

inline fz_point ToPoint(const HVDPathPoint& point)
{
    return {point.x, point.y};
}

inline bool StartsFigure(const HVDPathPoint& point)
{
    return point.flag == HVD_POINT_MOVE;
}

} // namespace halvo
