/*
 * Opens a PDF file, finds its pages and reads them one at a time, within limits of processor time.
 * RunStep gives each reading or drawing step a share of what is left and remembers the time lost
 * to failures. LoadPage keeps the last page and falls back to its text alone when the whole takes
 * too much. Trouble with a page goes to the handler, while trouble with opening is thrown as
 * OpenError.
 */
#include "host/page/Document.h"

#include <unistd.h>

namespace halvo {
namespace {

namespace fs = std::filesystem;

constexpr double kMegabyte = 1 << 20;
constexpr double kStepsPerRemainder = 4;
/// However much time was wasted before, a step gets this much while the document has it.
constexpr Seconds kShortStep{0.5};

std::uintmax_t GetReadableSize(const fs::path& path)
{
    std::error_code error;
    if (fs::status(path, error).type() == fs::file_type::not_found)
        throw OpenError(OpenFailure::Missing);
    const std::uintmax_t size = fs::file_size(path, error);
    // The size can be had without permission to read, so that is asked separately. A directory
    // already fails at its size.
    if (error || access(path.c_str(), R_OK) != 0)
        throw OpenError(OpenFailure::Unreadable);
    if (size == 0)
        throw OpenError(OpenFailure::Empty);
    return size;
}

} // namespace

Document::Document(fs::path path, TroubleHandler onTrouble, const TimeLimits& limits)
    : m_path(std::move(path)), m_onTrouble(std::move(onTrouble)), m_limits(limits)
{
    const double megabytes = static_cast<double>(GetReadableSize(m_path)) / kMegabyte;
    // Measured on the clock of Budget::Used. With the default limits, a file of 5 megabytes gets
    // 25 + 10 * 5 = 75 seconds from here.
    m_deadline = Budget::Used() + limits.whole + limits.wholePerMegabyte * megabytes;
    try {
        // Opening may take half of the time at most, which leaves the rest for the pages.
        const Budget budget((m_deadline - Budget::Used()) / 2);
        Open();
        Budget::Check();
    } catch (const EngineError&) {
        throw OpenError(OpenFailure::NoPdf);
    } catch (const BudgetSpent&) {
        throw OpenError(OpenFailure::NoPdf);
    }
}

void Document::Open()
{
    m_document = DocumentRef(Call(pdf_open_document, m_path.c_str()));
    if (Call(pdf_needs_password, m_document.Get()))
        throw OpenError(OpenFailure::NeedsPassword);
    m_allowsCopying = Call(pdf_has_permission, m_document.Get(), FZ_PERMISSION_COPY);
    std::optional<std::vector<PageEntry>> pages = FindPages(m_document.Get());
    if (!pages) {
        Repair();
        pages = FindPages(m_document.Get());
    }
    if (!pages)
        throw OpenError(OpenFailure::NoPdf);
    m_pages = std::move(*pages);
}

// The engine believes a table of objects that is well formed, however wrong it is.
void Document::Repair()
{
    for (const auto step : {pdf_repair_xref, pdf_repair_obj_stms, pdf_repair_trailer})
        Call(step, m_document.Get());
}

const PdfObject* Document::GetPageDictionary(int index) const
{
    return index >= 0 && index < CountPages() ? &m_pages[index].dictionary : nullptr;
}

int Document::FindPage(const PdfObject* dictionary) const
{
    const auto getAddress = [](const PageEntry& page) { return &page.dictionary; };
    // The entries lie in one vector, so their addresses rise with the index and can be searched by
    // halves. Pointers handed out stay valid only while m_pages is left unchanged.
    const auto page = std::ranges::lower_bound(m_pages, dictionary, {}, getAddress);
    return page != m_pages.end() && getAddress(*page) == dictionary ? static_cast<int>(page - m_pages.begin()) : -1;
}

// A large file gets more time for what it holds, but no more for steps that never end.
void Document::RunStep(Scope scope, const std::function<void()>& step)
{
    const Seconds start = Budget::Used();
    const Seconds left = m_deadline - start + (scope == Scope::TextAlone ? m_limits.textReserve : Seconds());
    // With the default 25 seconds and nothing wasted, this is 6.25 seconds; after 10 wasted
    // seconds it is 3.75. Successful steps do not lower it.
    const Seconds patience = std::max(kShortStep, (m_limits.whole - m_wasted) / kStepsPerRemainder);
    try {
        const Budget budget(std::min({m_limits.step, left / kStepsPerRemainder, patience}));
        step();
    } catch (const std::exception&) {
        m_wasted += Budget::Used() - start;
        throw;
    }
}

std::shared_ptr<const PageContent> Document::LoadPage(int index)
{
    if (!GetPageDictionary(index))
        return nullptr;
    if (index != m_loadedIndex) {
        m_loaded.reset();
        // Set before reading, so that a page that failed is not read again on the next call.
        m_loadedIndex = index;
        m_hasReported = false;
        ReadPage(Scope::Everything);
    }
    return m_loaded;
}

void Document::ReadPage(Scope scope)
{
    try {
        RunStep(scope, [&] {
            if (!m_pages[m_loadedIndex].dictionary.IsDictionary())
                throw EngineError("the page is missing");
            const PageReader reader(m_document.Get(), m_loadedIndex, m_pages[m_loadedIndex]);
            // An empty page of the right size stands in first, and remains if reading the content
            // throws.
            m_loaded = std::make_shared<PageContent>(PageContent{reader.GetBox()});
            m_loaded = std::make_shared<PageContent>(reader.Read(m_fonts, scope));
        });
        if (scope == Scope::TextAlone)
            Report(m_loaded->objects.empty() ? PageTrouble::TooLarge : PageTrouble::TextAlone);
        else if (m_loaded->isDamaged)
            Report(m_loaded->objects.empty() ? PageTrouble::Unreadable : PageTrouble::PartlyRead);
    } catch (const EngineError&) {
        Report(PageTrouble::Unreadable);
    } catch (const std::exception&) {
        // Tried again only once, as the second scope ends in a report.
        if (scope == Scope::Everything)
            ReadPage(Scope::TextAlone);
        else
            Report(PageTrouble::TooLarge);
    }
}

bool Document::TryPicture(const std::function<void()>& step)
{
    try {
        RunStep(Scope::Everything, [&] {
            step();
            // A step may return early once the budget is spent, and its half-done result must not
            // pass for success.
            Budget::Check();
        });
        return true;
    } catch (const std::exception&) {
        Report(PageTrouble::PictureLost);
        return false;
    }
}

void Document::Report(PageTrouble trouble)
{
    if (!std::exchange(m_hasReported, true))
        m_onTrouble(m_loadedIndex + 1, trouble);
}

} // namespace halvo
