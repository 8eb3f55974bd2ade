#include "analysis/page/KReadingOrder.h"

#include "layout/KTextRun.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// More than any tolerance within which two objects count as being on one line.
constexpr float kClearance = 2;

std::ranges::minmax_result<float> GetRange(std::initializer_list<float> values)
{
    if (std::ranges::any_of(values, [](float value) { return std::isnan(value); }))
        return {-kInfinity, kInfinity};
    return std::ranges::minmax(values);
}

/// The range of every y by which the object may be compared with another.
std::ranges::minmax_result<float> GetComparedRange(const KTextBase& object)
{
    if (const KTextRun* run = ObjectCast<KTextRun>(&object))
        return GetRange({run->top, run->lineTop, run->lineBottom, run->GetBaseline()});
    return GetRange({object.top});
}

} // namespace

void KReadingOrder::Insert(KTextObjectPtr object, unsigned flags)
{
    const float clearlyAbove = GetComparedRange(*object).min - kClearance;
    auto place = std::ranges::lower_bound(m_entries, clearlyAbove, {}, &Entry::reach);
    for (; place != m_entries.end(); ++place) {
        const bool precedes = object->CompareOrder(*m_objects[place->object], flags) > 0;
        // A run that has just become a superscript has a lower baseline.
        if (flags & ORDER_MARK_SCRIPTS)
            UpdateReach(place);
        if (precedes)
            break;
    }

    const Entry entry{m_objects.size(), place == m_entries.begin() ? -kInfinity : std::prev(place)->reach};
    m_objects.push_back(std::move(object));
    UpdateReach(m_entries.insert(place, entry));
}

KTextObjectList KReadingOrder::TakeObjects()
{
    KTextObjectList ordered;
    for (const Entry& entry : m_entries)
        ordered.push_back(std::move(m_objects[entry.object]));
    *this = {};
    return ordered;
}

void KReadingOrder::UpdateReach(Place place)
{
    const float reach = GetComparedRange(*m_objects[place->object]).max;
    for (; place != m_entries.end() && place->reach < reach; ++place)
        place->reach = reach;
}
