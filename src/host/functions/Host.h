#pragma once

#include "host/page/Document.h"
#include "sdk/HostFunctionTable.h"
#include "sdk/HostRecords.h"

#include <deque>
#include <string>

namespace halvo {

/// Shows how far a plug-in's work has come. This one shows nothing.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    virtual void ShowProgress(std::u16string_view, int) {}
    virtual void HideProgress() {}
};

struct RibbonButton {
    std::string name;
    std::u16string title;
    HVDProc isEnabled = nullptr;
    HVDExecuteProc execute = nullptr;
};

/// The application as a plug-in sees it: one open document, and a ribbon of one panel. The host functions work on the
/// one Host that lives.
class Host {
public:
    Host(Document& document, ProgressView& progress, bool speaksKorean);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    static Host& Get();
    static HVDFunctionTableManager* GetFunctionTableManager();

    /// Takes away functions that every page needs, so that the plug-in gives up and cleans up behind itself. May be
    /// called from a signal handler.
    static void Cancel();

    Document& GetDocument() const { return m_document; }
    ProgressView& GetProgressView() const { return m_progress; }
    bool SpeaksKorean() const { return m_speaksKorean; }
    std::deque<RibbonButton>& GetButtons() { return m_buttons; }
    /// Keeps a dictionary that was looked up for the plug-in, until the next page's annotations are asked for.
    const PdfObject& Lend(PdfObject dictionary) { return m_lent.emplace_back(std::move(dictionary)); }
    /// The page whose annotations the plug-in sees; null when it cannot be read.
    const PageContent* ViewPage(int index);

private:
    static HVDEntry GetEntry(int category, int selector, PluginID plugin);

    Document& m_document;
    ProgressView& m_progress;
    bool m_speaksKorean;
    HVDFunctionTable m_functions;
    std::deque<RibbonButton> m_buttons;
    std::shared_ptr<const PageContent> m_viewedPage;
    std::deque<PdfObject> m_lent;
};

void RegisterApplicationFunctions(HVDFunctionTable& table);
void RegisterBitmapFunctions(HVDFunctionTable& table);
void RegisterDocumentFunctions(HVDFunctionTable& table);
void RegisterObjectFunctions(HVDFunctionTable& table);
void RegisterPageFunctions(HVDFunctionTable& table);
void RegisterTextFunctions(HVDFunctionTable& table);
void RegisterValueFunctions(HVDFunctionTable& table);

} // namespace halvo
