#include "analysis/page/KTextPage.h"

#include "analysis/flow/KTextFormattedLine.h"
#include "layout/KTextContainer.h"
#include "layout/KTextRun.h"
#include "layout/KTextShapeLine.h"
#include "layout/KTextTable.h"
#include "layout/ObjectLists.h"
#include "shell/services/Log.h"

#include <utility>

namespace {

/// An object keeps at least this far from the edges of its container.
constexpr float kContainerInset = 0.5F;
/// A text is only split among containers that are wider and higher than this.
constexpr float kMinCrossedSize = 5;
/// A line joins a group that is nearer than this.
constexpr float kAttachDistance = 5;
/// Shapes within shapes are laid out and written by recursion, and XML parsers limit the depth of elements.
constexpr int kMaxNesting = 32;

/// Tells how deeply a shape could end up nested, from where all the shapes lay before any was moved.
class KNestingGauge {
public:
    explicit KNestingGauge(const KTextObjectList& shapes)
    {
        for (const KTextObjectPtr& shape : shapes) {
            m_index.Add(m_boxes.size(), shape->GetBox());
            m_boxes.push_back(shape->GetBox());
        }
    }

    bool IsTooDeep(const KTextBase& shape) const
    {
        const KTextRect box = shape.GetBox();
        int level = 0;
        const auto isOneTooMany = [&](std::size_t i) { return m_boxes[i].Contains(box) && ++level > kMaxNesting; };
        return m_index.FindFirst(GetTopLeftCorner(shape), isOneTooMany).has_value();
    }

private:
    std::vector<KTextRect> m_boxes;
    KTextBoxIndex m_index;
};

/// Gives an object, or null, back to a list of the class that it is known to have.
template <typename Object>
std::unique_ptr<Object> Downcast(KTextObjectPtr object)
{
    return std::unique_ptr<Object>(static_cast<Object*>(object.release()));
}

bool Encloses(const KTextBase& container, const KTextBase& object)
{
    return container.GetBox().Contains(object.GetBox(), -kContainerInset);
}

/// Of two containers neither of which lies in the other, the one painted later wins over one of its own kind.
bool IsBetterContainer(const KTextBase& candidate, const KTextBase& best)
{
    if (best.ContainsStrictly(candidate))
        return true;
    return !candidate.ContainsStrictly(best) && candidate.GetType() == best.GetType() && candidate.id > best.id;
}

/// The post pass gives links only to what is still on the page, so the object takes its link along. A refused object
/// goes without, and the post pass finds it again.
bool MoveInto(KTextBase& container, KTextObjectPtr& object, const KTextHyperLinkList& links)
{
    // A container may split or dissolve what it takes, so that the object cannot be asked afterwards.
    const int id = object->id;
    const std::u16string text = object->GetText();
    const std::u16string message = FormatLogW<256>("ShapeOrTable(%d) has label or image(%d)%s", container.id, id,
                                                   text.empty() ? object->GetDescription() : text);
    // What lies on the page has no link yet.
    object->url = links.GetHyperLink(object->GetBound());
    const std::u16string url = object->url;
    if (!container.AddRun(object)) {
        object->url.clear();
        return false;
    }
    if (!url.empty())
        KTextHyperLinkList::LogHyperLink(id, url);
    WriteLogW(u"KTextPage::MoveTextOnTheShapeOrTable", message);
    return true;
}

template <typename Object>
std::vector<KTextBase*> FindEnclosing(KListIndex<Object>& index, const KTextBase& object)
{
    const auto found = index.Find(object.GetBox(), [&](const Object& other) { return Encloses(other, object); });
    return {found.begin(), found.end()};
}

template <typename Object>
std::vector<KTextBase*> FindNear(KListIndex<Object>& index, const KTextBase& object)
{
    const auto found = index.Find(object.GetBox().Grown(kPositionTolerance));
    return {found.begin(), found.end()};
}

} // namespace

/// An object is out of its list while it looks for a container, and stays out once it has found one. So nothing can
/// move into itself, or into something that it holds.
struct KTextPage::ContainerSearch {
    ObjectIndex shapes;
    KListIndex<KTextTable> tables;
    KNestingGauge nesting;
    KOwnedList<KTextRun> refusedPieces{};
};

void KTextPage::MoveObjectsIntoContainers()
{
    MoveListOnTheShapeOrTable(m_texts);
    MoveListOnTheShapeOrTable(m_shapes);
    MoveListOnTheShapeOrTable(m_fixedObjects);
    MoveListOnTheShapeOrTable(m_lines);
}

template <typename Object>
void KTextPage::MoveListOnTheShapeOrTable(KOwnedList<Object>& list)
{
    ContainerSearch search{{m_shapes, GetObjectBox}, {m_tables, GetObjectBox}, KNestingGauge(m_shapes)};
    for (auto& entry : list) {
        KTextObjectPtr object = std::move(entry);
        if (!MoveTextOnTheShapeOrTable(object, search))
            entry = Downcast<Object>(std::move(object));
    }
    std::erase(list, nullptr);
    MoveObjectsSorted(m_texts, search.refusedPieces, SortOrder::Append);
}

bool KTextPage::MoveTextOnTheShapeOrTable(KTextObjectPtr& object, ContainerSearch& search)
{
    if (object->CanContain() && search.nesting.IsTooDeep(*object))
        return false;
    KTextBase* const shape = FindInnermostContainer(FindEnclosing(search.shapes, *object), nullptr, *object);
    if (KTextBase* container = FindInnermostContainer(FindEnclosing(search.tables, *object), shape, *object))
        return MoveInto(*container, object, m_hyperLinks);
    if (object->GetType() != KTextRun::kType)
        return false;

    std::vector<KTextBase*> crossed;
    CollectCrossedContainers(FindNear(search.shapes, *object), *object, crossed);
    CollectCrossedContainers(FindNear(search.tables, *object), *object, crossed);
    if (crossed.size() < 2)
        return false;
    m_hyperLinks.CheckHyperLink(*object);
    SplitTextAmong(crossed, *object, search.refusedPieces);
    object.reset();
    return true;
}

void KTextPage::SplitTextAmong(std::span<KTextBase* const> containers, const KTextBase& text,
                               KOwnedList<KTextRun>& refusedPieces) const
{
    KTextFormattedLine pieces;
    pieces.SplitRunIntoChars(text);
    for (KTextObjectPtr& piece : pieces.children) {
        piece->owner = nullptr;
        KTextBase* container = FindInnermostContainer(containers, nullptr, *piece);
        if (!container) {
            WriteLogW(u"KTextPage::MoveTextOnTheShapeOrTable",
                      FormatLogW<256>("No candate found for text : %s", piece->GetText()));
            container = containers.front();
        }
        if (!container->AddRun(piece))
            refusedPieces.push_back(Downcast<KTextRun>(std::move(piece)));
    }
}

bool KTextPage::MayTakeContent(const KTextBase& container) const
{
    // A shape that reaches into the margins is a background, but a table without its text is of no use anywhere.
    return container.GetType() == KTextTable::kType || IsFlowObject(container);
}

KTextBase* KTextPage::FindInnermostContainer(std::span<KTextBase* const> candidates, KTextBase* best,
                                             const KTextBase& object) const
{
    for (KTextBase* candidate : candidates) {
        if (candidate == &object || !Encloses(*candidate, object) || !MayTakeContent(*candidate) ||
            !candidate->CanContain())
            continue;
        if (!best || IsBetterContainer(*candidate, *best))
            best = candidate;
    }
    return best;
}

void KTextPage::CollectCrossedContainers(std::span<KTextBase* const> candidates, const KTextBase& text,
                                         std::vector<KTextBase*>& crossed)
{
    for (KTextBase* candidate : candidates)
        if (candidate != &text && candidate->GetWidth() > kMinCrossedSize && candidate->GetHeight() > kMinCrossedSize &&
            candidate->ContainsVertically(text) && candidate->CanContain())
            crossed.push_back(candidate);
}

void KTextPage::SplitTableCells()
{
    for (const auto& table : m_tables)
        table->SplitCells();
}

void KTextPage::AttachLinesToContainers()
{
    KTextSection::MakeContainerWithOverlappings(m_shapes);

    ObjectIndex shapes(m_shapes, GetObjectBox);
    for (KTextLinePtr& line : m_lines) {
        const auto place = shapes.FindFirstPlace(line->GetBox().Grown(kAttachDistance), [&](const KTextBase& shape) {
            return shape.GetType() == KTextContainer::kType && shape.OverlapsBy(*line, -kAttachDistance);
        });
        if (!place)
            continue;
        KTextBase& group = *m_shapes[*place];
        group.AddObject(std::move(line), MemberOrder::Append);
        shapes.Extend(*place, group.GetBox());
    }
    std::erase(m_lines, nullptr);

    for (const auto& table : m_tables)
        table->GroupCellObjects();
}
