#include "host/functions/Host.h"

namespace halvo {
namespace {

Host* livingHost = nullptr;

} // namespace

Host::Host(Document& document, ProgressView& progress, bool speaksKorean)
    : m_document(document), m_progress(progress), m_speaksKorean(speaksKorean)
{
    RegisterApplicationFunctions(m_functions);
    RegisterBitmapFunctions(m_functions);
    RegisterDocumentFunctions(m_functions);
    RegisterObjectFunctions(m_functions);
    RegisterPageFunctions(m_functions);
    RegisterTextFunctions(m_functions);
    RegisterValueFunctions(m_functions);
    livingHost = this;
}

Host::~Host()
{
    livingHost = nullptr;
}

Host& Host::Get()
{
    return *livingHost;
}

HVDFunctionTableManager* Host::GetFunctionTableManager()
{
    static HVDFunctionTableManager manager{.GetEntry = GetEntry};
    return &manager;
}

HVDEntry Host::GetEntry(int category, int selector, PluginID)
{
    // The document's view is asked for once on each page, after its objects were read.
    const auto isFor = [&](const auto& row) {
        return category == static_cast<int>(row.category) && selector == row.selector;
    };
    if (!livingHost || (Budget::IsCancelled() && (isFor(HVDPageNew) || isFor(HVDDocGetDocView))))
        return nullptr;
    return livingHost->m_functions.Find(category, selector);
}

void Host::Cancel()
{
    Budget::Cancel();
}

const PageContent* Host::ViewPage(int index)
{
    m_lent.clear();
    m_viewedPage = m_document.LoadPage(index);
    return m_viewedPage.get();
}

} // namespace halvo
