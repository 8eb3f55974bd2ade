#pragma once

#include "layout/KTextRect.h"

#include <string>
#include <vector>

class KTextBase;

/// A box in the order of a PDF rectangle, but with y downward: `bottom` is the greater y.
struct KTextLinkBox {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

struct KTextHyperLink {
    KTextLinkBox box;
    std::u16string url;
};

/// The web links of one page.
class KTextHyperLinkList {
public:
    void AddHyperLink(const KTextLinkBox& box, std::u16string url);
    /// The URL of the first link that holds the box; empty when none does.
    std::u16string FindHyperLink(const KTextLinkBox& box) const;
    std::u16string GetHyperLink(const KTextRect& box) const;
    /// Gives the object the URL of the link that holds it, when there is one, and logs it.
    bool CheckHyperLink(KTextBase& object) const;
    /// The line that tells of an object's link.
    static void LogHyperLink(int objectId, const std::u16string& url);
    void Clear() { m_links.clear(); }

private:
    std::vector<KTextHyperLink> m_links;
};
