/*
 * Collects the web links of a page and adds them to m_page as hyperlinks. Each annotation of the
 * host's page view passes through ReadWebLink, which answers only for a link with a URI action and
 * an acceptable box. The box is then flipped from PDF space with the page height, which StartPage
 * must have set before.
 */
#include "converter/CPDFToHWPXConverter.h"

#include "converter/HostValues.h"
#include "shell/services/Log.h"

namespace {

struct WebLink {
    HVDRect box; ///< In PDF space.
    std::u16string url;
};

bool IsLink(HVDAnnot annotation)
{
    const HostByteString subtype(HVDByteStringNew());
    HVDAnnotGetSubtype(annotation, subtype.get());
    if (HVDByteStringIsEmpty(subtype.get()))
        return false;
    const HostByteString link(HVDByteStringNewFromText("Link", -1));
    return HVDByteStringCompare(subtype.get(), link.get()) == 0;
}

std::optional<WebLink> ReadWebLink(HVDAnnot annotation, HVDPDFDoc pdf)
{
    if (!IsLink(annotation))
        return std::nullopt;
    const HVDPDFAnnot pdfAnnotation = HVDAnnotGetPDFAnnot(annotation);
    // In a PDF annotation "A" holds the action. A link that names only a destination within the
    // document has no such entry and is left out.
    const HVDDict entry = HVDDictGetElement(HVDPDFAnnotGetDict(pdfAnnotation), "A");
    if (!entry)
        return std::nullopt;
    const HVDAction action = HVDActionFromDict(entry);
    if (HVDActionGetType(action) != HVD_ACTION_URI)
        return std::nullopt;

    const HostByteString uri(HVDByteStringNew());
    HVDActionGetURI(action, pdf, uri.get());
    HVDRect box;
    HVDPDFAnnotGetRect(&box, pdfAnnotation);
    const std::optional<HVDRect> limited = LimitBox(box);
    // Without a usable box there is no area to click on, so the link is dropped although its
    // address is known.
    if (!limited)
        return std::nullopt;
    return WebLink{.box = *limited, .url = ReadHostText(uri)};
}

} // namespace

void CPDFToHWPXConverter::GetAnnotations(int pageIndex)
{
    const HVDPDFDoc pdf = HVDDocGetPDFDoc(m_document);
    // The annotations come from the document's view and not from the loaded page object, so the
    // index is enough even for a page that could not be parsed.
    const HVDPageView view = HVDDocViewGetPageView(HVDDocGetDocView(m_document), pageIndex);
    const int count = HVDPageViewCountAnnots(view);
    for (int index = 0; index < count; ++index) {
        const std::optional<WebLink> link = ReadWebLink(HVDPageViewGetAnnot(view, index), pdf);
        if (!link)
            continue;
        const KTextRect box = FlipBox(link->box, m_page.GetPageHeight());
        m_page.AddHyperLink(box, link->url);
        WriteLogW(u"CPDFToHWPXConverter::GetAnnotations",
                  FormatLogW<128>("Annotation rect=(%.2f,%.2f,%.2f,%.2f), url=%s", box.top, box.right, box.bottom,
                                  box.left, link->url));
    }
}
