#include "hwpx/CHwpxDocument.h"

#include "hwpx/XmlElement.h"
#include "platform/Files.h"
#include "shell/services/Resources.h"

#include <fstream>
#include <stdexcept>
#include <utility>

namespace {

constexpr int kPackageTemplateId = 12001;
constexpr int kSectionTemplateId = 12012;

CTemporaryPath WriteTemplateFile(std::string_view prefix, std::string_view bytes)
{
    CTemporaryPath file(MakeTempFileName(prefix));
    std::ofstream stream(file.Get(), std::ios::binary);
    stream << bytes;
    stream.close();
    if (bytes.empty() || !stream)
        throw std::runtime_error("Could not write a template to a temporary file");
    return file;
}

pugi::xml_node FindPagePr(pugi::xml_node section)
{
    static const pugi::xpath_query kLastPagePr("(//hp:pagePr)[last()]");
    return section.select_node(kLastPagePr).node();
}

} // namespace

std::filesystem::path MakeTempFileName(std::string_view prefix)
{
    try {
        return platform::CreateTemporaryFile(prefix);
    } catch (const std::filesystem::filesystem_error&) {
        return {};
    }
}

CHwpxDocument::CHwpxDocument() : m_templateFile(WriteTemplateFile("hwpx", FindResource("HWPX", kPackageTemplateId))) {}

void CHwpxDocument::LoadHeader(const std::filesystem::path& file)
{
    m_lists = {};
    LoadXmlFile(m_header, file);
    const pugi::xml_node lists = m_header.child("hh:head").child("hh:refList");
    m_lists = {.fontfaces = lists.child("hh:fontfaces"),
               .borderFills = lists.child("hh:borderFills"),
               .charProperties = lists.child("hh:charProperties"),
               .tabProperties = lists.child("hh:tabProperties"),
               .paraProperties = lists.child("hh:paraProperties")};
    ResetZOrder();
}

void CHwpxDocument::LoadSection(const std::filesystem::path& file)
{
    pugi::xml_document section;
    LoadXmlFile(section, file);
    m_sections.push_back(std::move(section));
}

void CHwpxDocument::SetPageSetup(const PageSetup& setup)
{
    const pugi::xml_node page = FindPagePr(LastSection());
    if (!page)
        return;

    // The format keeps the paper upright, and calls a turned one "NARROWLY".
    const bool turned = setup.width > setup.height;
    SetAttributes(page, {{"landscape", turned ? "NARROWLY" : "WIDELY"},
                         {"width", ToHwpUnit(turned ? setup.height : setup.width)},
                         {"height", ToHwpUnit(turned ? setup.width : setup.height)}});
    if (const pugi::xml_node margin = LastChild(page, "hp:margin"))
        SetAttributes(margin, {{"top", ToHwpUnit(setup.topMargin)},
                               {"left", ToHwpUnit(setup.leftMargin)},
                               {"right", ToHwpUnit(setup.rightMargin)},
                               {"bottom", ToHwpUnit(setup.bottomMargin)},
                               {"header", ToHwpUnit(setup.header)},
                               {"footer", ToHwpUnit(setup.footer)}});
}

void CHwpxDocument::AddSection(const PageSetup& setup)
{
    LoadSection(WriteTemplateFile("section", FindResource("SECTION", kSectionTemplateId)).Get());
    if (const pugi::xml_node head = m_header.document_element())
        SetAttributes(head, {{"secCnt", head.attribute("secCnt").as_int() + 1}});
    SetPageSetup(setup);
}

pugi::xml_node CHwpxDocument::LastSection() const
{
    return m_sections.empty() ? pugi::xml_node() : m_sections.back().child("hs:sec");
}
