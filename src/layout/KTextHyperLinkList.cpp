/*
 * Keeps link boxes with their URLs in the order they were added and finds the first one around a
 * given box, so that CheckHyperLink can store its URL in an object.
 */
#include "layout/KTextHyperLinkList.h"

#include "layout/KTextBase.h"
#include "shell/services/Log.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kLinkSlack = 3;

KTextRect ToRect(const KTextLinkBox& box)
{
    return {box.left, box.top, box.right, box.bottom};
}

} // namespace

void KTextHyperLinkList::AddHyperLink(const KTextLinkBox& box, std::u16string url)
{
    m_links.push_back({box, std::move(url)});
}

std::u16string KTextHyperLinkList::FindHyperLink(const KTextLinkBox& box) const
{
    const auto found = std::ranges::find_if(m_links, [&](const KTextHyperLink& link) {
        // With a link that starts at left 100, a box at 97.5 still counts as inside, while one at
        // exactly 97 does not.
        return ToRect(link.box).ContainsStrictly(ToRect(box), kLinkSlack);
    });
    return found != m_links.end() ? found->url : std::u16string();
}

std::u16string KTextHyperLinkList::GetHyperLink(const KTextRect& box) const
{
    return FindHyperLink({box.left, box.bottom, box.right, box.top});
}

bool KTextHyperLinkList::CheckHyperLink(KTextBase& object) const
{
    std::u16string url = GetHyperLink(object.GetBound());
    // A link stored with an empty URL counts as no link.
    if (url.empty())
        return false;
    object.url = std::move(url);
    LogHyperLink(object.id, object.url);
    return true;
}

void KTextHyperLinkList::LogHyperLink(int objectId, const std::u16string& url)
{
    WriteLogW(u"KTextHyperLinkList::CheckHyperLink", FormatLogW<256>("Object(%d) has hyperlink %s", objectId, url));
}
