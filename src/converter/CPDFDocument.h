#pragma once

#include "shell/services/HostCalls.h"

/// In points.
struct PageSize {
    float width = 0;
    float height = 0;
};

/// The pages of the host's document, which may be missing.
class CPDFDocument {
public:
    explicit CPDFDocument(HVDDoc document) : m_document(document) {}

    int GetPageCount() const;
    /// Null when the page cannot be parsed.
    HostPage LoadPDFPageObject(int pageIndex) const;
    static PageSize GetPageSize(HVDPage page);
    static void ReleasePageObject(HostPage page) { page.reset(); }

private:
    HVDDoc m_document;
};
