#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

/// A written HWPX package, opened as a reader would open it. Texts are UTF-8; nodes live as long as the reader.
class PackageReader {
public:
    /// Never throws for a bad or missing file: see Faults.
    explicit PackageReader(const std::filesystem::path& file);

    /// What is wrong with the package; empty for a sound one.
    const std::vector<std::string>& Faults() const { return m_faults; }

    /// In the order of the archive.
    const std::vector<std::string>& EntryNames() const { return m_entryNames; }
    const std::string& Entry(const std::string& name) const { return m_entries.at(name); }

    /// The root element of an XML entry, or an empty node.
    pugi::xml_node Root(const std::string& name) const;
    pugi::xml_node Header() const { return Root("Contents/header.xml"); }
    /// The hs:sec elements in the order of the spine.
    const std::vector<pugi::xml_node>& Sections() const { return m_sections; }
    pugi::xml_node Section(std::size_t index) const { return m_sections.at(index); }

    /// The ParagraphTexts of all sections.
    std::vector<std::string> Paragraphs() const;

private:
    void ReadEntries(const std::filesystem::path& file);
    void ParseEntry(const std::string& name);
    void ReadManifest();
    void CheckFixedEntries();
    void CheckPictures();
    void CheckCounts();
    void CheckReferences();
    void CheckSection(pugi::xml_node section);

    std::vector<std::string> m_entryNames;
    std::map<std::string, std::string> m_entries;
    std::map<std::string, pugi::xml_document> m_trees;
    std::map<std::string, std::string> m_items; ///< The manifest, from id to entry name.
    std::vector<pugi::xml_node> m_sections;
    std::vector<std::string> m_faults;
};

/// The nodes that an XPath expression finds, in document order.
std::vector<pugi::xml_node> SelectAll(pugi::xml_node from, const std::string& xpath);

/// The value of an XPath expression, such as "//hp:pagePr/@width" or "count(//hp:pic)".
std::string SelectText(pugi::xml_node from, const std::string& xpath);

/// The text of a paragraph's own runs, with "\t" for a tab, and without that of the tables and shapes in it.
std::string OwnText(pugi::xml_node paragraph);

/// The OwnText of every paragraph below a node that has any, in document order, also in cells and shapes.
std::vector<std::string> ParagraphTexts(pugi::xml_node root);
