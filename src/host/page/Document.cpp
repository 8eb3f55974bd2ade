#include "host/page/Document.h"

#include <unistd.h>

#include <unordered_set>

namespace halvo {
namespace {

namespace fs = std::filesystem;

constexpr double kMegabyte = 1 << 20;
constexpr double kStepsPerRemainder = 4;

std::uintmax_t GetReadableSize(const fs::path& path)
{
    std::error_code error;
    if (fs::status(path, error).type() == fs::file_type::not_found)
        throw OpenError(OpenFailure::Missing);
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || access(path.c_str(), R_OK) != 0)
        throw OpenError(OpenFailure::Unreadable);
    if (size == 0)
        throw OpenError(OpenFailure::Empty);
    return size;
}

} // namespace

Document::Document(fs::path path, TroubleHandler onTrouble, const TimeLimits& limits)
    : m_path(std::move(path)), m_onTrouble(std::move(onTrouble)), m_stepLimit(limits.step)
{
    const double megabytes = static_cast<double>(GetReadableSize(m_path)) / kMegabyte;
    m_deadline = Budget::Used() + limits.whole + limits.wholePerMegabyte * megabytes;
    try {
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
    CollectPages();
}

// The engine looks each page up from the root, and gives up on a tree with a loop or a wrong count.
void Document::CollectPages()
{
    const PdfObject root = PdfObject(Call(pdf_trailer, m_document.Get()))["Root"]["Pages"];
    if (!root["Kids"].IsArray() && root["Type"].ToName() != "Page")
        throw OpenError(OpenFailure::NoPdf);

    std::unordered_set<int> visited;
    const auto isNew = [&](const PdfObject& object) {
        return object.GetObjectNumber() == 0 || visited.insert(object.GetObjectNumber()).second;
    };
    for (std::vector<PdfObject> waiting{root}; !waiting.empty(); Budget::Check()) {
        const PdfObject node = std::move(waiting.back());
        waiting.pop_back();
        const PdfObject kids = node["Kids"];
        if (!kids.IsArray() || node["Type"].ToName() == "Page")
            m_pages.push_back(node);
        else if (isNew(node) && isNew(kids))
            for (int i = kids.GetLength(); i-- > 0;)
                waiting.push_back(kids.At(i));
    }
    // Entries that are no pages count only where the tree claims them.
    const int claimed = root["Count"].ToInt();
    if (CountPages() > claimed)
        std::erase_if(m_pages, std::not_fn(&PdfObject::IsDictionary));
    const bool hasLostAll = claimed != 0 && std::ranges::none_of(m_pages, &PdfObject::IsDictionary);
    if (hasLostAll || CountPages() > Call(pdf_xref_len, m_document.Get()))
        throw OpenError(OpenFailure::NoPdf);
}

const PdfObject* Document::GetPageDictionary(int index) const
{
    return index >= 0 && index < CountPages() ? &m_pages[index] : nullptr;
}

int Document::FindPage(const PdfObject* dictionary) const
{
    const bool isPage =
        !std::less()(dictionary, m_pages.data()) && std::less()(dictionary, m_pages.data() + CountPages());
    return isPage ? static_cast<int>(dictionary - m_pages.data()) : -1;
}

Seconds Document::GetAllowance() const
{
    return std::min(m_stepLimit, (m_deadline - Budget::Used()) / kStepsPerRemainder);
}

std::shared_ptr<const PageContent> Document::LoadPage(int index)
{
    if (!GetPageDictionary(index))
        return nullptr;
    if (index != m_loadedIndex) {
        m_loaded.reset();
        m_loadedIndex = index;
        m_hasReported = false;
        m_loaded = ReadPage(index);
    }
    return m_loaded;
}

std::shared_ptr<const PageContent> Document::ReadPage(int index)
{
    std::shared_ptr<PageContent> content;
    try {
        const Budget budget(GetAllowance());
        if (!m_pages[index].IsDictionary())
            throw EngineError("the page is missing");
        const PageReader reader(m_document.Get(), index, m_pages[index]);
        content = std::make_shared<PageContent>(PageContent{reader.GetBox()});
        *content = reader.Read(m_fonts);
        if (content->isDamaged)
            Report(content->objects.empty() ? PageTrouble::Unreadable : PageTrouble::PartlyRead);
    } catch (const EngineError&) {
        Report(PageTrouble::Unreadable);
    } catch (const std::exception&) {
        Report(PageTrouble::TooLarge);
    }
    return content;
}

bool Document::TryPicture(const std::function<void()>& step)
{
    try {
        const Budget budget(GetAllowance());
        step();
        Budget::Check();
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
