#pragma once

#include "layout/KTextShapeLine.h"

#include <cstddef>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

class KTextLineIndex;
class KTextPath;
class KTextTable;

/// The first few segments of a dashed line, and the line type that they spell.
struct KDashPattern {
    struct Segment {
        float length = 0;
        float gap = 0; ///< To the next segment.
    };

    std::vector<Segment> segments;
    LineType style = LineType::None;
};

/// Lines that belong together, and are owned here: the segments of one dashed line, gathered by TryAdd, or lines that
/// touch, gathered by Append. Whatever is made of them takes its lines out of the group; the caller hands the rest
/// back to the page with MoveLinesTo.
class KTextLineGroup {
public:
    /// A cell takes kilobytes, and the cells grow with the square of the lines. A finer mesh is a drawing.
    static constexpr std::size_t kMaxTableSlots = 50'000;

    const std::deque<KTextLinePtr>& GetLines() const { return m_lines; }
    std::size_t GetCount() const { return m_lines.size(); }
    /// Appends the lines to the list, and answers how many they were.
    std::size_t MoveLinesTo(KTextLineList& list);
    void DeleteLines() { m_lines.clear(); }
    void Dump() const;

    // Dashed lines.
    /// Takes a segment in normal order that has the style, the direction and the exact position of the others.
    bool TryAdd(KTextLinePtr& segment);
    /// Both ends of every line are connected, as those of short cell borders are.
    bool IsAllConnected() const;
    static LineType GetDashClass(float length);
    static bool IsSameLength(float a, float b);
    KDashPattern getDotDashStyle() const;
    /// The leading segments that follow one pattern, as one line; null only for an empty group.
    KTextLinePtr BuildDotDashLine();
    /// Replaces the first `count` lines, which must exist, by one of the given type. A single line keeps its own.
    KTextLinePtr CombineSegments(std::size_t count, LineType type);

    // Touching lines.
    /// Answers the member that the line became or extended; null when the members already cover it.
    const KTextShapeLine* Append(KTextLinePtr line);
    bool IsTouching(const KTextShapeLine& line) const;
    bool HasSameStyle(const KTextShapeLine& line) const;
    /// A polyline of the lines that chain up in their order; the others stay. Null when no two lines do.
    std::unique_ptr<KTextPath> MakePath();
    /// A table of all the lines. Null when they make no grid, or one of more than `maxSlots` rows times columns: then
    /// they all stay, moved onto their positions.
    std::unique_ptr<KTextTable> MakeTable(std::size_t maxSlots = kMaxTableSlots);
    /// Enters the positions of the lines of one direction, and moves each line onto the one that stands for it.
    void CollectPositions(std::vector<float>& positions, LineDirection direction);

    /// The first line that covers a cell's edge.
    static const KTextShapeLine* FindLine(LineDirection direction, const KTextLineIndex& lines, float position,
                                          float from, float to);
    /// The last line that is drawn downward from corner to corner. Each such line enters its DiagonalFlag.
    static const KTextShapeLine* FindDiagonal(unsigned& flags, const KTextLineIndex& lines, const KTextRect& cell);

private:
    /// The first line stands for them all, and gives its opacity.
    static void InheritHostObjects(KTextBase& heir, const KTextLineList& lines);
    KTextLinePtr TakeFirstLine();
    std::size_t CountMatchingSegments(const KDashPattern& pattern) const;
    bool HoldsClone(KTextShapeLine& line) const;
    KTextLineList CopyLines() const;

    std::deque<KTextLinePtr> m_lines;
    float m_reach = std::numeric_limits<float>::lowest(); ///< No segment that TryAdd took ends beyond it.
};

/// Enters a value into an ascending list, unless that has one within a point of it. Answers the listed value.
float AddPosition(std::vector<float>& positions, float value);
