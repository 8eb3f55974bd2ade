#pragma once

#include "host/engine/PdfObject.h"

#include <optional>
#include <vector>

namespace halvo {

/// The entries that a page has itself, or takes from the nearest node above it that has them.
struct PageAttributes {
    PdfObject resources;
    PdfObject mediaBox;
    PdfObject cropBox;
    PdfObject rotation;
};

struct PageEntry {
    PdfObject dictionary; ///< Is no dictionary when the page is missing.
    PageAttributes attributes;
};

/// The pages in their order, as many as the tree claims if that number is credible. None when no page can be found.
/// Works within the living Budget, and throws BudgetSpent and EngineError.
std::optional<std::vector<PageEntry>> FindPages(pdf_document* document);

} // namespace halvo
