/*
 * Gives access to the pages of the host's document by index. A missing document counts as one with
 * no pages, so a loop up to GetPageCount does not run at all.
 */
#include "converter/CPDFDocument.h"

#include "shell/services/Log.h"

int CPDFDocument::GetPageCount() const
{
    return m_document ? HVDPDFDocCountPages(HVDDocGetPDFDoc(m_document)) : 0;
}

HostPage CPDFDocument::LoadPDFPageObject(int pageIndex) const
{
    if (!m_document)
        return nullptr;
    const HVDPDFDoc pdf = HVDDocGetPDFDoc(m_document);
    HostPage page(HVDPageNew());
    HVDPageLoad(page.get(), pdf, HVDPDFDocGetPageDict(pdf, pageIndex), 0);
    HVDPageParse(page.get(), 0);
    if (HVDPageIsParsed(page.get()))
        return page;
    // The page object still belongs to the local owner here and is freed on return.
    WriteLog("CPDFDocument::LoadPDFPageObject", FormatText("ParsePage Failed(%d)", pageIndex));
    return nullptr;
}

PageSize CPDFDocument::GetPageSize(HVDPage page)
{
    return {.width = HVDPageGetWidth(page), .height = HVDPageGetHeight(page)};
}
