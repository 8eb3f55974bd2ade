#include "host/page/PageTree.h"

#include "host/engine/Budget.h"

#include <algorithm>
#include <functional>
#include <set>

namespace halvo {
namespace {

/// A tree may name a page several times, but one with this many more pages than the file has objects is a bomb.
constexpr int kMostRepeatedPages = 1000;

PageAttributes Inherit(const PdfObject& node, const PageAttributes& above)
{
    const auto choose = [&](const char* key, const PdfObject& inherited) {
        const PdfObject own = node[key];
        return own.IsNull() ? inherited : own;
    };
    return {choose("Resources", above.resources), choose("MediaBox", above.mediaBox), choose("CropBox", above.cropBox),
            choose("Rotate", above.rotation)};
}

bool HasKids(const PdfObject& node)
{
    return node["Kids"].IsArray() && node["Type"].ToName() != "Page";
}

bool IsPage(const PageEntry& entry)
{
    const PdfObject& node = entry.dictionary;
    return node.IsDictionary() && (node["Type"].ToName() != "Pages" || !node["Contents"].IsNull());
}

// The engine looks each page up from the root and its attributes through its parents, and gives up at a loop or a
// wrong count.
std::vector<PageEntry> CollectLeaves(const PdfObject& root, std::size_t most)
{
    struct Branch {
        PdfObject kids;
        PageAttributes attributes;
        int next = 0;
    };
    std::vector<PageEntry> leaves;
    std::vector<Branch> path;
    std::set<const pdf_obj*> kidsOnPath;
    const auto visit = [&](const PdfObject& node, PageAttributes attributes) {
        if (!HasKids(node))
            leaves.push_back({node, std::move(attributes)});
        else if (const PdfObject kids = node["Kids"].Resolve(); kidsOnPath.insert(kids.Get()).second)
            path.push_back({kids, std::move(attributes)});
    };
    for (visit(root, Inherit(root, Inherit(root["Parent"], {}))); !path.empty() && leaves.size() < most;) {
        Budget::Check();
        Branch& branch = path.back();
        if (branch.next < branch.kids.GetLength()) {
            const PdfObject node = branch.kids.At(branch.next++);
            visit(node, Inherit(node, branch.attributes));
        } else {
            kidsOnPath.erase(branch.kids.Get());
            path.pop_back();
        }
    }
    return leaves;
}

} // namespace

std::optional<std::vector<PageEntry>> FindPages(pdf_document* document)
{
    const PdfObject root = PdfObject(Call(pdf_trailer, document))["Root"]["Pages"];
    const int objectCount = Call(pdf_xref_len, document);
    const int most = objectCount + kMostRepeatedPages;
    std::vector<PageEntry> pages = CollectLeaves(root, most);
    const int claimed = root["Count"].ToInt();
    if (std::ssize(pages) >= most || (std::ranges::none_of(pages, IsPage) && (claimed != 0 || !HasKids(root))))
        return std::nullopt;

    // Entries that are no pages count only where the tree claims them.
    if (std::ssize(pages) > claimed)
        std::erase_if(pages, std::not_fn(IsPage));
    // Viewers show as many pages as are claimed, whatever the tree holds.
    if (claimed > 0 && claimed <= objectCount && HasKids(root))
        pages.resize(claimed);
    return pages;
}

} // namespace halvo
