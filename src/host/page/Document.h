#pragma once

#include "host/engine/Budget.h"
#include "host/page/PageReader.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace halvo {

enum class OpenFailure { Missing, Unreadable, Empty, NoPdf, NeedsPassword };

class OpenError : public std::runtime_error {
public:
    explicit OpenError(OpenFailure failure) : std::runtime_error("cannot open the PDF"), m_failure(failure) {}
    OpenFailure GetFailure() const { return m_failure; }

private:
    OpenFailure m_failure;
};

enum class PageTrouble { Unreadable, PartlyRead, TooLarge, TextAlone, PictureLost };

/// The processor time that a document may take. Each step may use a share of what is left of the whole, so that any
/// number of endless pages ends in time, and the sound pages among them are still read.
struct TimeLimits {
    Seconds step{8};
    Seconds whole{25};
    Seconds wholePerMegabyte{10};
    Seconds textReserve{8}; ///< Follows the whole, for the text of the pages that are left.
};

/// An open PDF file.
class Document {
public:
    /// Is told the page's number, from 1; for one page, at most once in a row.
    using TroubleHandler = std::function<void(int page, PageTrouble)>;

    /// Throws OpenError.
    Document(std::filesystem::path path, TroubleHandler onTrouble, const TimeLimits& limits = {});

    const std::filesystem::path& GetPath() const { return m_path; }
    bool AllowsCopying() const { return m_allowsCopying; }
    int CountPages() const { return static_cast<int>(m_pages.size()); }
    /// Null beyond the last page.
    const PdfObject* GetPageDictionary(int index) const;
    /// -1 for what GetPageDictionary did not answer.
    int FindPage(const PdfObject* dictionary) const;

    /// A page that takes too much keeps its text alone. One that cannot be read is empty, or null when not even its
    /// size is known. The last one is kept.
    std::shared_ptr<const PageContent> LoadPage(int index);

    /// Runs a step that decodes or draws for the page loaded last, within a budget. Answers whether it succeeded.
    bool TryPicture(const std::function<void()>& step);

private:
    void Open();
    void Repair();
    void RunStep(Scope scope, const std::function<void()>& step);
    void ReadPage(Scope scope);
    void Report(PageTrouble trouble);

    std::filesystem::path m_path;
    TroubleHandler m_onTrouble;
    TimeLimits m_limits;
    Seconds m_deadline{};
    Seconds m_wasted{}; ///< By the steps that failed.
    DocumentRef m_document;
    bool m_allowsCopying = false;
    std::vector<PageEntry> m_pages;
    FontCache m_fonts;
    int m_loadedIndex = -1;
    std::shared_ptr<const PageContent> m_loaded;
    bool m_hasReported = false;
};

} // namespace halvo
