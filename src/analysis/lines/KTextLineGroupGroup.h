#pragma once

#include "analysis/lines/KTextLineGroup.h"

#include <map>
#include <memory>

/// What a line needs to join a group: tables take every line that touches, polylines only those of their style.
enum class LineGrouping { Touching, TouchingInSameStyle };

/// The line groups of a page, none of which is empty.
class KTextLineGroupGroup {
public:
    /// Marks the ends of the line that meet an end of a line of another direction.
    static void MarkLineEnds(const KTextLineList& lines, KTextShapeLine& line);
    /// The same for every line of the list, without comparing each with each.
    static void MarkAllLineEnds(const KTextLineList& lines);

    /// Moves the dash segments of the list into groups.
    void MakeLineSegmentAsGroup(KTextLineList& lines);
    /// Hands the segment to the group that accepts it; null when none does.
    KTextLineGroup* FindGroup(KTextLinePtr& segment);

    /// Moves every line of the list into a group. A group starts with the first line that is left, and goes through
    /// the list again and again, taking each line that it then accepts, until it finds no more.
    void GroupTouchingLines(KTextLineList& lines, LineGrouping grouping);

    /// Hands over the groups in their order, and leaves none.
    KOwnedList<KTextLineGroup> TakeGroups();
    void Dump() const;
    void DeleteAll();
    void Clear() { *this = {}; }

private:
    /// What the segments of one dashed line have in common.
    struct Track {
        explicit Track(const KTextShapeLine& segment);
        bool operator<(const Track& other) const;

        LineDirection direction;
        float position;
        CHwpxLineStyle style;
    };

    KOwnedList<KTextLineGroup> m_groups;
    std::map<Track, KTextLineGroup*> m_dashGroups;
};
