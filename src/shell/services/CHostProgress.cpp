/*
 * Shows progress in the host's bar as one percentage, worked out from the page number and the
 * progress within that page. Without a bar the numbers are still kept, but the host is not called.
 */
#include "shell/services/CHostProgress.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kComplete = 100;

} // namespace

void CHostProgress::Begin(const std::u16string& text)
{
    // A second Begin without an End reuses the bar and only resets its state.
    if (!m_handle)
        m_handle.reset(HVDProgressCreate(HVDAppGetMainFrameWnd(), 0));
    m_lastPercent = 0;
    if (!m_handle)
        return;
    HVDProgressSetRange(m_handle.get(), 0, kComplete);
    HVDProgressSetText(m_handle.get(), text.c_str());
}

void CHostProgress::SetPage(int page, int pageCount, int sub)
{
    m_page = page;
    m_pageCount = pageCount;
    SetSubPercent(sub);
}

void CHostProgress::SetSubPercent(int sub)
{
    // Page 3 of 8 with sub 50 gives 300 / 8 = 37 plus 50 / 8 = 6, so 43. The 64-bit product keeps
    // large page numbers from overflowing, and a page count of 0 is skipped because it is the
    // divisor.
    if (m_pageCount > 0)
        SetPercent(static_cast<int>(std::int64_t{m_page} * kComplete / m_pageCount) + std::max(sub, 0) / m_pageCount);
}

void CHostProgress::SetPercent(int percent)
{
    // Many small steps round to the same percentage, so the host is called only when it changes.
    if (percent == m_lastPercent)
        return;
    m_lastPercent = percent;
    if (m_handle)
        HVDProgressSetPos(m_handle.get(), percent);
}

void CHostProgress::End()
{
    m_handle.reset();
}
