#pragma once

#include "host/page/PageRecorder.h"
#include "host/page/PageTree.h"

#include <vector>

namespace halvo {

class Device;

struct Annotation {
    PdfObject dictionary;
    fz_rect box{};
};

/// A page in the form in which the plug-in gets it.
struct PageContent {
    fz_rect box{}; ///< Starts at the origin.
    PageObjects objects{};
    std::vector<Annotation> annotations{};
    bool isDamaged = false; ///< The page holds more than could be read.
};

/// Reads one page. Works within the living Budget, and throws BudgetSpent and EngineError.
class PageReader {
public:
    PageReader(pdf_document* document, int index, PageEntry page);

    const fz_rect& GetBox() const { return m_box; }
    PageContent Read(FontCache& fonts, Scope scope) const;

private:
    std::vector<Annotation> ReadAnnotations() const;
    void RunContents(const Device& device) const;
    void RunAppearances(const Device& device) const;

    pdf_document* m_document;
    int m_index;
    PageEntry m_page;
    fz_rect m_box{};
    fz_matrix m_fromEngine{}; ///< From the engine's upright page, whose y runs downward.
    fz_matrix m_toPage{};     ///< From the PDF's own space.
};

} // namespace halvo
