/*
 * Joins neighbouring paragraphs that are really lines of one paragraph. RegroupParagraphs moves
 * each paragraph that CanJoinParagraph accepts out of `children` into a group, and Flush merges
 * the group once a child does not fit. Deciding changes nothing; the joining is done in
 * MergeParagraphs, and what refuses there returns to the section after the walk.
 */
#include "analysis/flow/KTextSection.h"

#include "analysis/flow/KTextParagraph.h"
#include "layout/KTextPath.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <utility>

namespace {

void DeriveFormat(KTextParagraph& paragraph)
{
    paragraph.UpdateLineSpace();
    paragraph.UpdateFirstLineIndent();
}

// A paragraph that stayed alone still gets its format. A group without a first paragraph, left by
// another kind of child, needs nothing.
void Flush(KTextSection::ParagraphGroup group, KTextParaList& putBack)
{
    if (!group.waiting.empty())
        KTextSection::MergeParagraphs(std::move(group), putBack);
    else if (auto* paragraph = ParaCast<KTextParagraph>(group.first))
        DeriveFormat(*paragraph);
}

} // namespace

void KTextSection::MergeRuns()
{
    std::ranges::for_each(children, &KTextBase::MergeRuns);
}

void KTextSection::RegroupParagraphs()
{
    if (children.size() < 2)
        return;
    // The gaps are measured while all children are still in place, as CanJoinParagraph uses them
    // during the walk.
    UpdateGaps();

    ParagraphGroup group;
    KTextParaList putBack;
    for (auto child = children.begin(); child != children.end();) {
        (*child)->RegroupParagraphs();
        auto* paragraph = ParaCast<KTextParagraph>(child->get());
        // Asked while the paragraph is still in `children`, where GetMeanGapFrom looks for it.
        if (group.first && paragraph && CanJoinParagraph(group, *paragraph)) {
            group.waiting.push_back(std::move(*child));
            child = children.erase(child);
        } else {
            // The child starts the next group. If it is no paragraph, `first` is null, so nothing
            // can be joined across it.
            Flush(std::exchange(group, {paragraph, {}}), putBack);
            ++child;
        }
    }
    Flush(std::move(group), putBack);

    // Inserting during the walk would upset its iterator, so the refused paragraphs wait until
    // here.
    for (auto& paragraph : putBack)
        InsertAboveLowerChildren(std::move(paragraph));
    RemoveEmptyParagraphs();
}

void KTextSection::UpdateGaps()
{
    for (std::size_t i = 0; i + 1 < children.size(); ++i)
        children[i]->gapToNext = children[i + 1]->top - (children[i]->top + children[i]->height);
    // Nothing follows the last child, and GetMeanGapFrom stops at a gap of 0.
    children.back()->gapToNext = 0;
}

bool KTextSection::CanJoinParagraph(const ParagraphGroup& group, KTextParagraph& next) const
{
    auto* last = ParaCast<KTextParagraph>(group.waiting.empty() ? group.first : group.waiting.back().get());
    if (!last)
        return false;
    const KTextRect reference = UniteWithFilled(group.first->GetBound(BOUND_RUNS_ONLY), group.waiting, BOUND_RUNS_ONLY);
    // The mean distance between line tops: a first line at 100 and the second waiting one at 130
    // give 30 / 2 = 15. It is 0 while there is only one line.
    const float pitch =
        group.waiting.empty() ? 0 : (last->top - group.first->top) / static_cast<float>(group.waiting.size());
    return last->CanJoinLine(next, reference, pitch, GetMeanGapFrom(next), JoinMode::DecideOnly) &&
           !HasRoomForLine(*last, next);
}

bool KTextSection::HasRoomForLine(KTextParagraph& paragraph, KTextParagraph& next) const
{
    // The lines of a listing or of a chart's labels in a box are ended on purpose, though the first word of the next
    // line would often have fitted after them. A line that wrapped never leaves room for the whole of the next one.
    if (!ObjectCast<KTextPath>(owner) || next.lines.empty())
        return false;
    const float room = GetRight() - marginRight - paragraph.GetBound(BOUND_RUNS_ONLY).right;
    return room >= next.lines.front()->GetBound(BOUND_RUNS_ONLY).Width();
}

float KTextSection::GetMeanGapFrom(const KTextParaBase& start) const
{
    float sum = 0;
    float count = 0;
    for (const auto& child : children) {
        // The mean covers only the even stretch from `start` on; the first gap that differs from
        // it ends the count.
        if (child->gapToNext == 0 || (count > 0 && !IsAboutEqual(child->gapToNext, sum / count)))
            break;
        if (count > 0 || child.get() == &start) {
            sum += child->gapToNext;
            ++count;
        }
    }
    return count > 0 ? sum / count : 0;
}

void KTextSection::MergeParagraphs(ParagraphGroup group, KTextParaList& putBack)
{
    auto& first = dynamic_cast<KTextParagraph&>(*group.first);
    std::string ids;
    auto member = group.waiting.begin();
    for (; member != group.waiting.end(); ++member) {
        auto& next = dynamic_cast<KTextParagraph&>(**member);
        const bool joined = first.CanJoinLine(next, first.GetBound(BOUND_RUNS_ONLY), 0, 0, JoinMode::Perform);
        ids += FormatText(joined ? "%d, " : "%d(x)", next.id);
        // Everything after a refusal is put back too, because joining a later line would skip the
        // text between.
        if (!joined)
            break;
    }
    WriteLogW(u"KTextSection::MergeParagraphs", FormatLogW<256>("Merge : %d, %s", first.id, ids));
    DeriveFormat(first);
    std::move(member, group.waiting.end(), std::back_inserter(putBack));
}
