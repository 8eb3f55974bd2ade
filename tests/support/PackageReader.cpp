/*
 * Reads a HWPX package and collects everything wrong with it as texts in m_faults. The constructor
 * does the work in a fixed order: it unpacks all entries, parses the XML ones, and then checks the
 * parts against each other. Reading the manifest fills m_items and m_sections, which the later
 * checks use. The free functions at the end select nodes and texts from the parsed trees for the
 * checks and for tests.
 */
#include "support/PackageReader.h"

#include "platform/Text.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace {

constexpr std::array kRequiredEntries{"mimetype",
                                      "version.xml",
                                      "settings.xml",
                                      "META-INF/container.xml",
                                      "Contents/content.hpf",
                                      "Contents/header.xml",
                                      "Contents/section0.xml",
                                      "Preview/PrvText.txt"};

/// Each attribute that refers to an entry of the header, and that entry's element.
constexpr auto kReferences = std::to_array<std::pair<const char*, const char*>>({
    {"charPrIDRef", "hh:charPr"},
    {"paraPrIDRef", "hh:paraPr"},
    {"tabPrIDRef", "hh:tabPr"},
    {"styleIDRef", "hh:style"},
    {"borderFillIDRef", "hh:borderFill"},
});

std::optional<std::string> ReadEntry(zip_t* archive, const zip_stat_t& entry)
{
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, entry.index, 0), zip_fclose);
    // The checksum is only compared by a read that meets the end.
    std::string bytes(entry.size + 1, '\0');
    // Asking for one byte more than the stated size shows an entry that is longer than it claims.
    // The second read has to return 0; a checksum that does not match makes it return -1. The
    // signed count needs cmp_not_equal, because a plain comparison would convert -1 to a huge
    // unsigned number.
    char beyond = 0;
    if (!file || std::cmp_not_equal(zip_fread(file.get(), bytes.data(), bytes.size()), entry.size) ||
        zip_fread(file.get(), &beyond, 1) != 0)
        return std::nullopt;
    bytes.pop_back();
    return bytes;
}

bool IsXmlText(std::string_view text)
{
    // Text that is not valid UTF-8 does not come back unchanged from the way to UTF-16 and back.
    // The range takes in surrogates, so characters beyond U+FFFF pass, while U+FFFE, U+FFFF and
    // the other control characters do not.
    const std::u16string units = platform::ToUtf16(text);
    return platform::ToUtf8(units) == text && std::ranges::all_of(units, [](char16_t unit) {
               return unit == u'\t' || unit == u'\n' || unit == u'\r' || (unit >= 0x20 && unit <= 0xFFFD);
           });
}

/// Whether the root declares the prefix of a name.
bool IsDeclared(std::string_view name, pugi::xml_node root)
{
    // A name such as "hp:run" needs xmlns:hp on the root element; a declaration further down does
    // not count. Names without a prefix pass, and so do the declarations themselves.
    const std::size_t colon = name.find(':');
    return colon == name.npos || name.starts_with("xmlns:") ||
           root.attribute(("xmlns:" + std::string(name.substr(0, colon))).c_str());
}

/// What a strict parser demands and pugixml does not. Values are looked at with their references resolved.
bool IsWellFormed(pugi::xml_node node, pugi::xml_node root)
{
    // The parser keeps an attribute that is given twice, so a repeated name shows up as a failed
    // insertion.
    std::set<std::string_view> names;
    for (const pugi::xml_attribute attribute : node.attributes())
        if (!names.insert(attribute.name()).second || !IsDeclared(attribute.name(), root) ||
            !IsXmlText(attribute.value()))
            return false;
    // A text node has an empty name, which counts as declared, so the same test serves elements
    // and text.
    return IsDeclared(node.name(), root) && IsXmlText(node.value()) &&
           std::all_of(node.begin(), node.end(), [&](pugi::xml_node child) { return IsWellFormed(child, root); });
}

std::multiset<std::string> AttributeValues(pugi::xml_node from, const std::string& xpath)
{
    // Duplicates are kept on purpose: callers need to see an id that is defined twice. The
    // expression has to select attributes, since any other node adds an empty text.
    std::multiset<std::string> values;
    for (const pugi::xpath_node& found : from.select_nodes(xpath.c_str()))
        values.insert(found.attribute().value());
    return values;
}

bool CellsCoverGrid(pugi::xml_node table)
{
    // Marks each slot that a cell covers. In a grid of 2 rows and 3 columns, a cell at (0, 0)
    // spanning 2 rows and 2 columns takes four slots, so two single cells at (0, 2) and (1, 2)
    // complete it.
    const int rows = table.attribute("rowCnt").as_int();
    const int columns = table.attribute("colCnt").as_int();
    std::set<std::pair<int, int>> slots;
    for (const pugi::xml_node cell : SelectAll(table, "hp:tr/hp:tc")) {
        const int top = cell.child("hp:cellAddr").attribute("rowAddr").as_int(-1);
        const int left = cell.child("hp:cellAddr").attribute("colAddr").as_int(-1);
        const int bottom = top + cell.child("hp:cellSpan").attribute("rowSpan").as_int();
        const int right = left + cell.child("hp:cellSpan").attribute("colSpan").as_int();
        // A missing address reads as -1 and a missing span as 0, so both are refused here along
        // with cells that reach beyond the grid.
        if (top < 0 || left < 0 || bottom <= top || right <= left || bottom > rows || right > columns)
            return false;
        for (int row = top; row < bottom; ++row)
            for (int column = left; column < right; ++column)
                if (!slots.emplace(row, column).second)
                    return false;
    }
    // No slot lies outside the grid and none is taken twice, so an equal count means full cover. A
    // table without cells fails even if it states 0 rows.
    return !slots.empty() && std::ssize(slots) == rows * columns;
}

} // namespace

PackageReader::PackageReader(const std::filesystem::path& file)
{
    ReadEntries(file);
    // Further checks on a damaged archive would only report the results of that damage.
    if (!m_faults.empty())
        return;
    for (const std::string& name : m_entryNames)
        if (name.ends_with(".xml") || name.ends_with(".hpf"))
            ParseEntry(name);
    CheckFixedEntries();
    // This has to precede the checks below, which look at m_items and m_sections.
    ReadManifest();
    CheckPictures();
    CheckCounts();
    CheckReferences();
    for (const pugi::xml_node section : m_sections)
        CheckSection(section);
}

pugi::xml_node PackageReader::Root(const std::string& name) const
{
    const auto found = m_trees.find(name);
    // An unknown name gives a null node. pugixml answers queries on it with empty results, so
    // checks can go on without a test of their own.
    return found == m_trees.end() ? pugi::xml_node() : found->second.document_element();
}

std::vector<std::string> PackageReader::Paragraphs() const
{
    std::vector<std::string> texts;
    for (const pugi::xml_node section : m_sections)
        std::ranges::move(ParagraphTexts(section), std::back_inserter(texts));
    return texts;
}

void PackageReader::ReadEntries(const std::filesystem::path& file)
{
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(file.c_str(), ZIP_RDONLY, nullptr),
                                                                 zip_discard);
    if (!archive) {
        m_faults.push_back(file.string() + " is no ZIP file");
        return;
    }
    zip_stat_t entry;
    // The loop ends at the first index that the archive does not have. m_entryNames keeps the
    // archive's order, which the check of the first entry needs.
    for (zip_uint64_t index = 0; zip_stat_index(archive.get(), index, 0, &entry) == 0; ++index) {
        m_entryNames.emplace_back(entry.name);
        std::optional<std::string> bytes = ReadEntry(archive.get(), entry);
        if (!bytes || !m_entries.emplace(entry.name, std::move(*bytes)).second)
            m_faults.push_back(m_entryNames.back() + " is doubled or damaged");
    }
}

void PackageReader::ParseEntry(const std::string& name)
{
    const std::string& bytes = m_entries.at(name);
    pugi::xml_document& tree = m_trees[name];
    // By default pugixml drops text that consists of white space only, so a run holding a single
    // space would vanish without parse_ws_pcdata. The raw bytes are checked as well as the tree,
    // because the tree shows characters written as references, such as a control character.
    const bool parsed = tree.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed || !IsXmlText(bytes) || !IsWellFormed(tree.document_element(), tree.document_element()))
        m_faults.push_back(name + " is not well-formed");
}

void PackageReader::CheckFixedEntries()
{
    for (const std::string name : kRequiredEntries)
        if (!m_entries.contains(name))
            m_faults.push_back(name + " is missing");
    // A missing mimetype has already been reported above. The content has to match exactly, so
    // even a line feed at its end is a fault.
    if (m_entries.contains("mimetype") &&
        (m_entryNames.front() != "mimetype" || Entry("mimetype") != "application/hwp+zip"))
        m_faults.emplace_back("the mimetype is wrong or not the first entry");
}

void PackageReader::ReadManifest()
{
    const pugi::xml_node package = Root("Contents/content.hpf");
    for (const pugi::xml_node item : package.child("opf:manifest").children("opf:item")) {
        const std::string href = item.attribute("href").value();
        // The id is the key: a second item with the same id is a fault, and the first one's href
        // stays in force.
        if (!m_items.emplace(item.attribute("id").value(), href).second || !m_entries.contains(href))
            m_faults.push_back(href + " is listed twice, or listed and missing");
    }
    for (const pugi::xml_node reference : package.child("opf:spine").children("opf:itemref")) {
        const std::string id = reference.attribute("idref").value();
        // Sections are collected in the order of the spine, which decides the order of Paragraphs.
        // Ids that do not start with "section" are only looked up in the manifest.
        if (!m_items.contains(id))
            m_faults.push_back(id + " is in the spine and not in the manifest");
        else if (id.starts_with("section"))
            m_sections.push_back(Root(m_items.at(id)));
    }
}

void PackageReader::CheckPictures()
{
    std::set<std::string> listed;
    for (const auto& [id, href] : m_items)
        listed.insert(href);
    for (const auto& [name, bytes] : m_entries)
        if (name.starts_with("BinData/") && !(listed.contains(name) && bytes.starts_with("\x89PNG")))
            m_faults.push_back(name + " is no listed PNG file");
}

void PackageReader::CheckCounts()
{
    // The count is compared as text, so a missing attribute or one with a leading zero is a fault
    // too.
    if (Header().attribute("secCnt").value() != std::to_string(m_sections.size()))
        m_faults.emplace_back("secCnt is not the number of sections");
    // In XPath a comparison with a missing attribute is false even with !=, so elements without a
    // count are not selected. An itemCnt of 2 over three children is.
    for (const pugi::xml_node list : SelectAll(Header(), "//*[@itemCnt != count(*) or @fontCnt != count(*)]"))
        m_faults.push_back(std::string(list.name()) + " does not count its entries");
}

void PackageReader::CheckReferences()
{
    std::map<std::string, std::multiset<std::string>> known;
    for (const auto& [attribute, element] : kReferences)
        known[attribute] = AttributeValues(Header(), std::string("//") + element + "/@id");
    // A border fill with id 0 in the header would bring this id to two entries, and each reference
    // to it would then be reported.
    known["borderFillIDRef"].insert("0"); // Stands for no border fill.
    auto& itemIds = known["binaryItemIDRef"];
    for (const auto& [id, href] : m_items)
        itemIds.insert(id);

    for (const auto& [name, tree] : m_trees)
        for (const auto& [attribute, ids] : known)
            for (const std::string& id : AttributeValues(tree, "//@" + attribute))
                if (ids.count(id) != 1)
                    m_faults.push_back(name + ": " + attribute + " " + id + " does not refer to exactly one entry");
}

void PackageReader::CheckSection(pugi::xml_node section)
{
    // An expression that starts with // searches from the root of the document, whichever node it
    // is given. Here that is the section's own tree.
    if (!SelectAll(section, "//hp:t[contains(., '\n')]").empty())
        m_faults.emplace_back("a line feed stands inside text");
    if (!std::ranges::all_of(SelectAll(section, "//hp:tbl"), CellsCoverGrid))
        m_faults.emplace_back("a table's cells do not cover its grid exactly once");
    // The multisets are equal if each id begins as often as it ends. The order of the two marks is
    // not checked.
    if (AttributeValues(section, "//hp:fieldBegin/@id") != AttributeValues(section, "//hp:fieldEnd/@beginIDRef"))
        m_faults.emplace_back("hyperlink fields do not begin and end in pairs");
}

std::vector<pugi::xml_node> SelectAll(pugi::xml_node from, const std::string& xpath)
{
    pugi::xpath_node_set found = from.select_nodes(xpath.c_str());
    // A node set need not come in document order, and the callers rely on that order for texts. An
    // expression that selects attributes gives null nodes here.
    found.sort();
    std::vector<pugi::xml_node> nodes;
    std::ranges::transform(found, std::back_inserter(nodes), &pugi::xpath_node::node);
    return nodes;
}

std::string SelectText(pugi::xml_node from, const std::string& xpath)
{
    // A node set turns into the text of its first node, and into an empty text if nothing matches.
    // Expressions that give a number or a string work as well.
    return pugi::xpath_query(xpath.c_str()).evaluate_string(from);
}

std::string OwnText(pugi::xml_node paragraph)
{
    std::string text;
    // The path takes only text directly in the paragraph's own runs, so paragraphs of a table
    // nested in a run are left out. Any element inside the text counts as a tab.
    for (const pugi::xml_node piece : SelectAll(paragraph, "hp:run/hp:t/node()"))
        text += piece.type() == pugi::node_element ? "\t" : piece.value();
    return text;
}

std::vector<std::string> ParagraphTexts(pugi::xml_node root)
{
    std::vector<std::string> texts;
    // Paragraphs at any depth are found, so those in table cells appear as entries of their own
    // after the paragraph that holds the table. Paragraphs without text are left out, so positions
    // in the result are not paragraph numbers.
    for (const pugi::xml_node paragraph : SelectAll(root, ".//hp:p"))
        if (std::string text = OwnText(paragraph); !text.empty())
            texts.push_back(std::move(text));
    return texts;
}
