/*
 * Turns paragraphs that stand in the same columns into a block: a section with one child section
 * per column. DetectMultiColumn first has DeployColumnLayouts give neighbouring paragraphs one
 * common layout, then gathers them again into runs that can share it. SplitIntoColumns either
 * builds the block from a run or puts its paragraphs back as ordinary text. All of this rebuilds
 * `children` through InsertAboveLowerChildren.
 */
#include "analysis/flow/KTextSection.h"

#include "analysis/flow/KTextParagraph.h"
#include "layout/KTextRun.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

// The gap between columns, in character heights. The narrow one only continues columns that were found before.
constexpr int kWideGapFactor = 2;
constexpr int kNarrowGapFactor = 1;
/// A column with no more characters than this to the paragraph holds only bullets or numbers.
constexpr std::size_t kMarkerLength = 3;
/// A column that ends within this distance of its neighbour's end is left to the word processor to balance.
constexpr float kBalancedBottoms = 10;

// The narrow gap is measured only when the wide one finds fewer columns than `current` has, and it
// counts only if it confirms the same positions. With three current columns and two wide ones, a
// narrow layout of three at the same places wins; any other narrow layout is dropped for the wide
// one.
KMultiColumn GetLayoutAfter(const KMultiColumn& current, const KTextParagraph& paragraph)
{
    const KMultiColumn layout = paragraph.GetColumnLayout(kWideGapFactor);
    if (current.ranges.size() <= layout.ranges.size())
        return layout;
    const KMultiColumn narrow = paragraph.GetColumnLayout(kNarrowGapFactor);
    return current.IsSamePositions(narrow) ? narrow : layout;
}

} // namespace

void KTextSection::DetectMultiColumn(float leftBound, float rightBound)
{
    DeployColumnLayouts();

    KMultiColumn layout;
    KTextParaList run;
    // The list is emptied first because the loop and SplitIntoColumns insert into `children`
    // again.
    for (auto& child : std::exchange(children, {})) {
        // Such a child does not end the run, so paragraphs before and after it can still share a
        // block.
        if (child->GetParaType() != KTextParaType::Paragraph) {
            InsertAboveLowerChildren(std::move(child));
            continue;
        }
        if (!run.empty() && !layout.CanMerge(child->columns))
            SplitIntoColumns(std::exchange(run, {}), layout, leftBound, rightBound);
        // An empty run means the first paragraph, or one whose layout just closed the run before
        // it; its layout then replaces the old one instead of widening it.
        if (run.empty())
            layout.Assign(child->columns);
        else
            layout.Merge(child->columns);
        run.push_back(std::move(child));
    }
    SplitIntoColumns(std::move(run), layout, leftBound, rightBound);
}

void KTextSection::DeployColumnLayouts()
{
    KMultiColumn common;
    std::vector<KTextParagraph*> run;
    const auto endRun = [&] {
        if (!common.ranges.empty())
            DeployMultiColumnInfo(run, common);
        run.clear();
    };

    for (const auto& child : children) {
        auto* paragraph = ParaCast<KTextParagraph>(child.get());
        if (!paragraph)
            continue;
        const KMultiColumn layout = GetLayoutAfter(common, *paragraph);
        if (!run.empty() && common.CanMerge(layout)) {
            common.AddColumns(layout);
        } else {
            // endRun reads `common`, so the old run must be closed before the new layout
            // overwrites it.
            endRun();
            common.Assign(layout);
        }
        run.push_back(paragraph);
    }
    endRun();
}

void KTextSection::DeployMultiColumnInfo(std::span<KTextParagraph* const> run, const KMultiColumn& layout)
{
    std::string ids;
    for (KTextParagraph* paragraph : run) {
        paragraph->columns.Assign(layout);
        // The paragraphs of a run all get the extent of the whole layout, whatever width their own
        // text has.
        if (const auto extent = layout.GetExtent()) {
            paragraph->left = extent->position;
            paragraph->width = extent->width;
        }
        ids += FormatText("%d,", paragraph->id);
    }
    WriteLogW(u"KTextSection::DeployMultiColumnInfo", FormatLogW<256>("Paragraph:%s%s", ids, layout.Format()));
}

// A run is worth splitting when two columns hold more than marker text and at least one paragraph
// has objects in two columns. The limit grows with the run: for four paragraphs it is 12
// characters, so a column with 12 does not count and one with 13 does.
bool KTextSection::CheckColumnOverlapping(const KTextParaList& run, const KMultiColumn& layout)
{
    std::vector<std::size_t> charCounts(layout.ranges.size());
    bool spansColumns = false;
    for (const auto& paragraph : run) {
        std::set<std::size_t> used;
        for (const KTextBase* object : paragraph->GetObjects()) {
            const auto column = layout.FindColumn(object->left, object->GetRight());
            if (!column)
                continue;
            used.insert(*column);
            if (const auto* text = ObjectCast<KTextRun>(object))
                charCounts[*column] += text->text.size();
        }
        spansColumns |= used.size() >= 2;
    }

    if (std::ranges::count_if(charCounts, [&](std::size_t count) { return count > kMarkerLength * run.size(); }) >= 2)
        return spansColumns;
    WriteLogW(u"KTextSection::CheckColumnOverlapping",
              FormatLogW<128>("MultiColumn ignored because char count for each column is lower then 3, "
                              "column count=%d, paragraph=%d",
                              layout.ranges.size(), run.size()));
    return false;
}

void KTextSection::SplitIntoColumns(KTextParaList run, KMultiColumn layout, float leftBound, float rightBound)
{
    if (layout.ranges.size() < 2 || !CheckColumnOverlapping(run, layout)) {
        for (auto& paragraph : run) {
            // The ranges were only a proposal. Left in place they would still steer later steps,
            // such as where AppendEmptyParagraph puts its paragraph.
            paragraph->columns.ranges.clear();
            InsertAboveLowerChildren(std::move(paragraph));
        }
        return;
    }

    layout.MakeMarginWidth(leftBound, rightBound);
    auto block = std::make_unique<KTextSection>();
    layout.groupNumber = NextID();
    block->columns.Assign(layout);
    block->AppendColumns(run);
    block->AlignColumns();
    InsertAboveLowerChildren(std::move(block));

    // The columns have taken their parts out of these paragraphs. One that still has lines goes
    // back beside the block; the others are destroyed with `run`.
    for (auto& paragraph : run)
        if (!dynamic_cast<KTextParagraph&>(*paragraph).RemoveEmptyLines())
            InsertAboveLowerChildren(std::move(paragraph));
}

void KTextSection::AppendColumns(const KTextParaList& run)
{
    // Measured before SplitByColumn takes the paragraphs apart, so that each column starts with
    // the top and height of the whole run.
    const KTextRect bound = GetChildrenBound(run);
    for (const KColumnRange& range : columns.ranges) {
        auto column = std::make_unique<KTextSection>();
        column->columnIndex = static_cast<int>(children.size());
        column->columnCount = static_cast<int>(columns.ranges.size());
        column->SetPosition(range.position, bound.top);
        column->SetSize(range.width, bound.Height());
        // What the first new paragraph refuses gets one of its own.
        for (const auto& paragraph : run)
            while (auto split = dynamic_cast<KTextParagraph&>(*paragraph).SplitByColumn(range))
                column->AppendChild(std::move(split));
        AppendChild(std::move(column));
    }
}

// The breaks must be found before the second loop, which gives all columns the block's top and
// height and so makes their ends equal. Columns ending at 700 and 640 differ by 60, so the second
// gets a break; at 700 and 695 it gets none.
void KTextSection::AlignColumns()
{
    SetBound(GetBound());
    for (std::size_t i = 1; i < children.size(); ++i)
        children[i]->columnBreak = std::abs(children[i - 1]->GetBottom() - children[i]->GetBottom()) > kBalancedBottoms;
    for (const auto& column : children) {
        column->top = top;
        column->height = height;
    }
}
