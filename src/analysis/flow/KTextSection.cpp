/*
 * Sorts incoming objects into a tree of sections and paragraphs, hands them out again and measures
 * the result. Text goes to the paragraph whose last line it continues, or starts a new one, while
 * other objects go into an enclosing shape or wait in the floating list. Objects travel as
 * references to owning pointers, and whoever takes one moves it out, so it must not be used after
 * a successful call. The children are kept in order of their tops, on which insertion and
 * GetBottom rely, and each insertion also sets the child's owner.
 */
#include "analysis/flow/KTextSection.h"

#include "analysis/flow/KTextParagraph.h"
#include "layout/KTextRun.h"
#include "layout/ObjectLists.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace {

// Only the last line counts, so an object beside an earlier line does not match. The last text run
// is the preferred measure, since another object on the line may be much taller than the text.
bool EndsOnLineOf(const KTextParagraph& paragraph, const KTextBase& object)
{
    if (paragraph.lines.empty() || paragraph.lines.back()->children.empty())
        return false;
    const KTextFormattedLine& line = *paragraph.lines.back();
    const KTextBase* lastRun = line.GetLastRun();
    const KTextBase& reference = lastRun ? *lastRun : *line.children.back();
    return reference.IsOnSameLineAs(object, reference.top, reference.height);
}

} // namespace

bool KTextSection::HasContent() const
{
    return std::ranges::any_of(children, &KTextBase::HasContent);
}

std::u16string KTextSection::GetText() const
{
    return JoinTexts(children);
}

void KTextSection::Dump() const
{
    WriteLog("KTextSection::Dump", FormatText("Section (ID=%d) has %d childs", id, children.size()));
    if (owner && columns.ranges.empty())
        WriteLog("KTextSection::Dump", FormatText("SectionId=%d, ColumnInfo=%d/%d, Y=%.2f, Height=%.2f", id,
                                                  columnIndex, columnCount, top, height));
    else if (owner)
        columns.Dump();
    std::ranges::for_each(children, &KTextBase::Dump);
    if (backgroundObject)
        backgroundObject->Dump();
    WriteLog("KTextSection::Dump", FormatText("Section (ID=%d) end of Dump", id));
}

void KTextSection::Clear()
{
    children.clear();
    floatingObjects.clear();
    backgroundObject.reset();
}

bool KTextSection::AddRun(KTextObjectPtr& object)
{
    if (object->GetType() == KTextObjectType::Text) {
        if (!FindParagraphFor(object)) {
            WriteLog("KTextSection::AddRun", FormatText("Failed object(%d)", object->id));
            // Text that lies away from the section still gets a paragraph of its own, so nothing
            // is dropped.
            StartParagraphWith(object);
        }
    } else if (!OfferToEnclosingShape(object)) {
        WriteLog("KTextSection::AddRun", FormatText("Shape(%d) has child or image(%d)", id, object->id));
        // The log entry comes first because the move empties `object`.
        floatingObjects.push_back(std::move(object));
    }
    return true;
}

bool KTextSection::OfferToEnclosingShape(KTextObjectPtr& object)
{
    const KTextRect box = object->GetBox();
    const auto shape = std::ranges::find_if(floatingObjects, [&](const auto& floating) {
        return floating->GetBox().Contains(box) && floating->CanContain();
    });
    // Only the first shape that fits is asked. When it refuses, the caller lets the object float.
    return shape != floatingObjects.end() && (*shape)->AddRun(object);
}

// Goes through the children from the bottom up. A nested section close to the object may take it
// at once, even if a matching paragraph has been seen. Among paragraphs the nearest top wins: for
// an object at 130, one at 140 beats one at 100. At equal distance the later child stays.
bool KTextSection::FindParagraphFor(KTextObjectPtr& object)
{
    const auto distanceTo = [&](const KTextBase& child) { return std::abs(child.top - object->top); };
    KTextParagraph* nearest = nullptr;
    for (const auto& child : children | std::views::reverse) {
        if (auto* section = ParaCast<KTextSection>(child.get())) {
            if (section->ContainsNear(*object) && section->FindParagraphFor(object))
                return true;
        } else if (auto* paragraph = ParaCast<KTextParagraph>(child.get())) {
            if ((!nearest || distanceTo(*paragraph) < distanceTo(*nearest)) && EndsOnLineOf(*paragraph, *object))
                nearest = paragraph;
        }
    }

    // An empty section has no content to compare with and takes any object.
    if (!nearest && !children.empty() && !ContainsNear(*object))
        return false;
    // Reached with no match too, so true means the object is placed, be it in an old or a new
    // paragraph.
    if (!nearest || !nearest->AddRun(object))
        StartParagraphWith(object);
    return true;
}

void KTextSection::StartParagraphWith(KTextObjectPtr& object)
{
    auto paragraph = std::make_unique<KTextParagraph>();
    // The object goes in before the paragraph is inserted, because the insertion sorts by the
    // paragraph's top.
    paragraph->AddRun(object);
    InsertChildByTop(std::move(paragraph));
}

void KTextSection::InsertChildByTop(std::unique_ptr<KTextParaBase> child)
{
    child->owner = this;
    // Searches from the end for the last child that starts higher, and base() is the place right
    // after it. Among tops 10, 30 and 50, a new 30 lands before the old one. If none starts
    // higher, the child goes to the front.
    const auto above =
        std::find_if(children.rbegin(), children.rend(), [&](const auto& other) { return other->top < child->top; });
    children.insert(above.base(), std::move(child));
}

void KTextSection::InsertAboveLowerChildren(std::unique_ptr<KTextParaBase> child)
{
    child->owner = this;
    // Copied beforehand, since the child is moved away in the same call that compares the tops.
    const float childTop = child->top;
    InsertBeforeFirst(children, std::move(child), [&](const KTextBase& other) { return other.top > childTop; });
}

// Does no sorting, so callers must append from top to bottom. The reference outlives a growth of
// the list, as the child itself does not move.
KTextParaBase& KTextSection::AppendChild(std::unique_ptr<KTextParaBase> child)
{
    child->owner = this;
    return *children.emplace_back(std::move(child));
}

void KTextSection::AppendObjects(KTextObjectPtr background)
{
    if (KTextSection* content = background->GetInnerSection()) {
        // Text that comes close to the background's edge is here already, and the rest must find its place around it.
        for (const KTextBase* object : content->GetObjects()) {
            // The loop runs over a list of pointers gathered beforehand, so taking objects out of
            // the content does not disturb it.
            KTextObjectPtr moved = content->RemoveObject(*object);
            AddRun(moved);
        }
        // Only emptied paragraphs and sections are left here. Floating objects are handed over as
        // they are, without a search for a paragraph.
        content->children.clear();
        MoveObjectsSorted(floatingObjects, content->floatingObjects, SortOrder::Append);
    }
    if (!backgroundObject) {
        backgroundObject = std::move(background);
        return;
    }
    background->layoutMode = KTextLayoutMode::FixedBehind;
    floatingObjects.push_back(std::move(background));
}

void KTextSection::CollectObjects(std::vector<KTextBase*>& objects) const
{
    for (const auto& child : children)
        child->CollectObjects(objects);
}

// Ownership passes to the caller, and null means that no child holds the object. The floating list
// and the background are not searched. A paragraph that loses its last object stays until
// RemoveEmptyParagraphs.
KTextObjectPtr KTextSection::RemoveObject(const KTextBase& object)
{
    for (const auto& child : children)
        if (KTextObjectPtr removed = child->RemoveObject(object))
            return removed;
    return nullptr;
}

void KTextSection::RemoveEmptyParagraphs()
{
    std::erase_if(children, [](const auto& child) {
        auto* paragraph = ParaCast<KTextParagraph>(child.get());
        // The test also acts: paragraphs that survive lose their empty lines. Nested sections are
        // neither deleted nor entered.
        return paragraph && paragraph->RemoveEmptyLines();
    });
}

std::vector<KTextParaBase*> KTextSection::CollectLeafObjects() const
{
    std::vector<KTextParaBase*> leaves;
    for (const auto& child : children) {
        if (const auto* section = ParaCast<KTextSection>(child.get()))
            std::ranges::copy(section->CollectLeafObjects(), std::back_inserter(leaves));
        else
            leaves.push_back(child.get());
    }
    return leaves;
}

// Answers the children's bound but leaves the section's own untouched, while correcting the block
// or columns around it as a side effect. The children are measured first, because the lines below
// read their refreshed edges.
KTextRect KTextSection::GetBound(unsigned)
{
    const KTextRect bound = GetChildrenBound(children);

    // A block starts where its first column does, and all its columns start at its top.
    auto* block = dynamic_cast<KTextSection*>(owner);
    if (block && block->columns.ranges.size() >= 2 && columnCount > 0 && columnIndex == 0)
        block->SetBound({left, block->top, block->GetRight(), block->top + block->height});
    // As many children as ranges marks a block whose children are its columns. Each keeps its
    // sides and its bottom: in a block at 100, a column from 120 to 320 becomes one from 100 to
    // 320.
    if (children.size() == columns.ranges.size())
        for (const auto& column : children)
            column->SetBound({column->left, top, column->GetRight(), column->top + column->height});
    return bound;
}

KTextRect KTextSection::GetChildrenBound(std::span<const std::unique_ptr<KTextParaBase>> list, unsigned flags)
{
    if (!list.empty() && (flags & BOUND_SKIP_FIRST))
        list = list.subspan(1);
    return list.empty() ? KTextRect() : UniteWithFilled(list.front()->GetBound(flags), list.subspan(1), flags);
}

KTextRect KTextSection::UniteWithFilled(KTextRect bound, std::span<const std::unique_ptr<KTextParaBase>> list,
                                        unsigned flags)
{
    for (const auto& child : list)
        if (const KTextRect childBound = child->GetBound(flags); !childBound.IsEmpty())
            bound.Unite(childBound);
    return bound;
}

float KTextSection::GetBottom() const
{
    // The last child stands for the lowest, without a comparison of the bottoms.
    return children.empty() ? top : children.back()->GetBottom();
}

float KTextSection::GetLineSpacing() const
{
    float sum = 0;
    for (const auto& child : children)
        sum += child->GetLineSpacing();
    // Each child weighs the same, however many lines it has: 1.6 and 1.2 give 1.4. No children
    // give 0 instead of a division by zero.
    return children.empty() ? 0 : sum / static_cast<float>(children.size());
}
