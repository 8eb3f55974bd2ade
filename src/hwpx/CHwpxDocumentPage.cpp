// The members of the package and of the document that take a whole page, and so depend on the analysis.

#include "analysis/page/KTextPage.h"
#include "hwpx/CHWPXContainer.h"
#include "hwpx/CHwpxDocument.h"

void CHWPXContainer::AddPage(int pageIndex, const PageSetup& setup, KTextPage& page)
{
    if (pageIndex == 0)
        SetPageSetup(setup);
    else
        AddNewSection(setup);
    m_document.WritePage(page);
    ClearTextSegments();
}

bool CHwpxDocument::WritePage(KTextPage& page)
{
    const pugi::xml_node section = LastSection();
    if (!section.child("hp:p"))
        return false;
    page.Convert(*this, section);
    return true;
}
