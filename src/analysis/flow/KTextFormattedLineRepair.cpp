/*
 * Joins the runs of a line again after they were read in pieces. MergeRuns chooses the way: if any
 * two runs overlap in their characters, the whole line is cut into single characters, ordered by x
 * and rejoined, otherwise neighbours are joined as they stand. InsertRun does the ordering and
 * AppendOrMerge the joining, and since the latter looks only at the last child, its input must
 * come from left to right. The list is moved out before each rebuild, so both fill an emptied
 * line.
 */
#include "analysis/flow/KTextFormattedLine.h"

#include "layout/KTextRun.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <utility>

namespace {

/// An object lies on top of a run when they share more than this of the narrower one's width. Punctuation is often
/// tucked under its neighbour, and may go further.
constexpr double kCoveringShare = 0.8;
constexpr double kCoveringShareOfPunctuation = 0.95;

bool LiesOnTopOf(const KTextBase& object, const KTextBase& run, float usualOverlap)
{
    const bool isToTheRight = object.left > run.left;
    const KTextBase& first = isToTheRight ? run : object;
    const KTextBase& second = isToTheRight ? object : run;
    // Only punctuation on the inner side of the pair raises the limit: a closing mark on the
    // right, or an opening one on the left.
    const double share =
        second.IsClosingPunctuation() || first.IsOpeningPunctuation() ? kCoveringShareOfPunctuation : kCoveringShare;
    const float overlap = GetOverlapLength(run.left, run.GetRight(), object.left, object.GetRight());
    // The overlap that is normal in this line is deducted first. For widths of 10 and 6 and a
    // usual overlap of 0.5, more than 5.3 must be shared, or 6.2 with punctuation.
    return share * std::min(object.width, run.width) < overlap - usualOverlap;
}

KTextObjectPtr MakePiece(const KTextRun& run, const KTextChar& character)
{
    // The extent is relative to the run's left edge, hence the shift below.
    const auto [start, end] = character.extent;
    auto piece = std::make_unique<KTextRun>(run.left + start, run.top, end - start, run.height, run.baseline,
                                            character.text, run.textState, run.color);
    piece->attributes = run.attributes;
    piece->SetPageObject(run.pageObject);
    return piece;
}

} // namespace

void KTextFormattedLine::InsertRun(KTextObjectPtr object)
{
    object->owner = this;
    // Measured before the insertion, so that the new object does not affect the value it is judged
    // by.
    const float usualOverlap = GetMeanOverlap();
    auto place = children.begin();
    for (; place != children.end(); ++place) {
        const KTextBase& child = **place;
        // Other objects neither decide the place nor count as covered, so the object goes right
        // before a flowing run or to the end.
        if (!IsFlowingRun(child))
            continue;
        if (LiesOnTopOf(*object, child, usualOverlap))
            object->layoutMode = KTextLayoutMode::Floating;
        // Comes after the covering test, so the first run further to the right is still checked. A
        // run with the same left edge stays ahead of the new object.
        if (child.left > object->left)
            break;
    }
    children.insert(place, std::move(object));
}

float KTextFormattedLine::GetMeanOverlap() const
{
    float sum = 0;
    int count = 0;
    for (std::size_t i = 1; i < children.size(); ++i) {
        // Gaps are left out rather than counted as zero: overlaps of 1 and 3 among several gaps
        // still give a mean of 2.
        if (const float overlap = children[i - 1]->GetRight() - children[i]->left; overlap > 0) {
            sum += overlap;
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : 0;
}

void KTextFormattedLine::SplitRunIntoChars(const KTextBase& source)
{
    const auto* run = ObjectCast<KTextRun>(&source);
    if (!run)
        return;
    const auto insertPiece = [&](KTextObjectPtr piece) {
        piece->originId = run->GetOriginID();
        piece->url = run->url;
        InsertRun(std::move(piece));
    };
    // A single character needs no cutting, so a clone keeps the run's full box.
    if (run->text.size() == 1) {
        insertPiece(source.Clone());
        return;
    }
    for (const KTextChar& character : run->GetChars())
        insertPiece(MakePiece(*run, character));
}

void KTextFormattedLine::SplitRunsInto(KTextFormattedLine& line)
{
    // The exchanged list lives until the loop ends. The flowing runs, of which `line` gets only
    // copies, are destroyed with it.
    for (auto& child : std::exchange(children, {})) {
        if (IsFlowingRun(*child))
            line.SplitRunIntoChars(*child);
        else
            line.InsertRun(std::move(child));
    }
}

void KTextFormattedLine::SplitAndMergeCharByChar()
{
    if (CountRuns() <= 1)
        return;
    KTextFormattedLine pieces;
    SplitRunsInto(pieces);
    WriteLog("KTextFormattedLine::SplitAndMergeCharByChar", "DumpSplittedChars");
    pieces.Dump();

    // The empty layout puts every pair in the same column, so column limits do not apply here.
    // Pieces that are kept get this line as their owner, which matters because `pieces` goes away
    // at the end.
    for (auto& piece : pieces.children)
        AppendOrMerge(std::move(piece), {});
    WriteLog("KTextFormattedLine::SplitAndMergeCharByChar", "Result");
    Dump();
}

bool KTextFormattedLine::HasOverlappingRun(const KTextRun& run) const
{
    return std::ranges::any_of(children, [&](const auto& child) {
        const auto* other = ObjectCast<KTextRun>(child.get());
        return other && other != &run && other->IsCharOverlapped(run);
    });
}

void KTextFormattedLine::MergeRuns(const KMultiColumn& columns)
{
    for (const auto& child : children) {
        const auto* run = ObjectCast<KTextRun>(child.get());
        if (!run) {
            child->MergeRuns();
        } else if (HasOverlappingRun(*run)) {
            // The split replaces the list that this loop runs over, so the method has to return at
            // once.
            SplitAndMergeCharByChar();
            return;
        }
    }

    for (auto& object : std::exchange(children, {})) {
        const auto* run = ObjectCast<KTextRun>(object.get());
        // A reversed run is put back by position, one character at a time, instead of being joined
        // as stored.
        if (run && run->IsReversed())
            SplitRunIntoChars(*run);
        else
            AppendOrMerge(std::move(object), columns);
    }
}

void KTextFormattedLine::AppendOrMerge(KTextObjectPtr object, const KMultiColumn& columns)
{
    KTextBase* previous = children.empty() ? nullptr : children.back().get();
    // Unless the merge is refused, the previous child has taken the content over, and the object
    // is destroyed on return.
    if (previous && columns.IsSameColumn(previous->GetBox(), object->GetBox()) &&
        previous->Merge(*object, MergeMode::Adjacent) != MergeResult::Refused)
        return;
    object->owner = this;
    children.push_back(std::move(object));
}
