#pragma once

#include "shell/services/HostCalls.h"

#include <string>

/// The host's progress bar, which ends with this object at the latest. The host hears only of changes, and of nothing
/// before Begin.
class CHostProgress {
public:
    void Begin(const std::u16string& text);
    /// `sub` is the percentage done of the page with this index.
    void SetPage(int page, int pageCount, int sub);
    /// The same for the page that was named last.
    void SetSubPercent(int sub);
    void SetPercent(int percent);
    void End();

private:
    HostProgress m_handle;
    int m_lastPercent = 0;
    int m_page = 0;
    int m_pageCount = 0;
};
