#pragma once

#include "hwpx/CHwpxBorderFill.h"
#include "hwpx/CHwpxCharPr.h"
#include "hwpx/CHwpxParaPr.h"
#include "hwpx/PageSetup.h"
#include "hwpx/Shapes.h"
#include "shell/services/CTemporaryPath.h"

#include <pugixml.hpp>

#include <array>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class KTextPage;

/// The document being written: its header, its sections, and the registries through which equal properties are
/// written once. CHWPXContainer builds it and loads its parts; until then nothing can be registered.
class CHwpxDocument {
public:
    /// Writes the template package to a temporary file, which goes with the document, or throws std::runtime_error.
    CHwpxDocument();
    CHwpxDocument(const CHwpxDocument&) = delete;
    CHwpxDocument& operator=(const CHwpxDocument&) = delete;

    const std::filesystem::path& GetTemplatePath() const { return m_templateFile.Get(); }

    /// Both throw std::runtime_error when the file is missing or malformed.
    void LoadHeader(const std::filesystem::path& file);
    void LoadSection(const std::filesystem::path& file);

    const pugi::xml_document& GetHeader() const { return m_header; }
    const pugi::xml_document& GetSection(std::size_t index) const { return m_sections.at(index); }

    void SetMetadata(const std::u16string& key, const std::u16string& value) { m_metadata[key] = value; }
    void ClearTextSegments() { m_textSegments.clear(); }
    /// Goes into the character properties that are registered from now on.
    void SetUseFontSpace(bool use) { m_useFontSpace = use; }
    void ResetZOrder() { m_nextZOrder = 0; }

    /// Sets the page of the last section.
    void SetPageSetup(const PageSetup& setup);
    /// Throws std::runtime_error when the section template cannot be brought in.
    void AddSection(const PageSetup& setup);
    /// Writes a laid-out page into the last section; false when that has no paragraph to anchor it.
    bool WritePage(KTextPage& page);

    /// The font id of a combination, counting from 0 in order of first use. A new one is written into the header.
    int GetFontID(const CHwpxCharPr& charPr);
    /// What a run with this font id refers to; 0 for a negative or unknown one.
    int GetCharPrIDRef(int fontId) const;
    std::optional<int> FindCharPr(const CHwpxCharPr& charPr) const;
    /// Gives the combination a font id without writing anything.
    int RegisterCharPr(const CHwpxCharPr& charPr);
    /// Writes a face and a character property for the font id, and answers the property's id.
    int AddCharPr(int fontId, const CHwpxCharPr& charPr);
    void FreeCharPrs() { m_charPrs.clear(); }

    /// The id of an equal paragraph property, or of a new one.
    int GetParaPrID(const CHwpxParaPr& paraPr);
    std::optional<int> FindParaPr(const CHwpxParaPr& paraPr) const;
    /// Writes a paragraph property without registering it.
    int AddParaPr(const CHwpxParaPr& paraPr);
    void AddParaPrRecord(int id, const CHwpxParaPr& paraPr) { m_paraPrs.emplace(paraPr, id); }
    void ClearParaPrs() { m_paraPrs.clear(); }
    void FreeParaPrs() { ClearParaPrs(); }

    /// The id of an equal tab property, or of a new one. Positions are in points.
    int GetTabPrID(const std::vector<float>& positions);
    /// Writes a tab property without registering it.
    int AddTabPr(const std::vector<float>& positions);

    /// The id of an equal border fill, or of a new one.
    int GetBorderFillID(const CHwpxBorderFill& fill);
    std::optional<int> FindBorderFill(const CHwpxBorderFill& fill) const;
    /// Writes a border fill without registering it.
    int AddBorderFill(const CHwpxBorderFill& fill);
    void AddBorderFillRecord(int id, const CHwpxBorderFill& fill) { m_borderFills.emplace(fill, id); }
    void ClearBorderFills() { m_borderFills.clear(); }
    void FreeBorderFills() { ClearBorderFills(); }
    static void SetBorderLine(pugi::xml_node element, const CHwpxLineStyle& style);

    /// `itemId` is the id under which the package lists the picture; an `opacity` of 255 is opaque.
    static void InsertPicture(pugi::xml_node parent, const HwpBox& box, std::u16string_view itemId, int opacity,
                              const ShapePlacement& placement);
    /// The outline is always written; one of LineType::None is invisible. Its width is in points, as in every style.
    void InsertPolygon(pugi::xml_node parent, std::span<const HwpPoint> points, std::optional<ColorRef> fill,
                       const CHwpxLineStyle& outline, const ShapePlacement& placement, const ShapeText& text = {});
    static void InsertLine(pugi::xml_node parent, HwpPoint start, HwpPoint end, const CHwpxLineStyle& style,
                           const ShapePlacement& placement);
    /// A rectangle without a border that holds one line of text.
    void InsertTextBox(pugi::xml_node parent, const HwpBox& box, int fontId, std::u16string_view text,
                       const ShapePlacement& placement) const;
    /// The text block of a shape; nothing when the section has no content.
    void InsertDrawText(pugi::xml_node shape, const KTextLayoutContext& context, KTextSection& section);

    /// The head and the tail of an hp:container, whose members the caller appends between the two calls.
    void SetShapeCommon(pugi::xml_node container, const HwpBox& box, WriterFlags flags);
    static void SetShapePosition(pugi::xml_node container, const HwpBox& box, WriterFlags flags);

    /// Appends an hp:run with the default character property.
    static pugi::xml_node InsertRun(pugi::xml_node paragraph);
    /// Opens a hyperlink field and answers its id, which is greater than 0.
    static int InsertHyperlinkBegin(pugi::xml_node run, std::u16string_view url);
    static void InsertHyperlinkEnd(pugi::xml_node run, int fieldId);

private:
    struct _TextSegment {
        int number = 0;
        std::array<std::u16string, 5> texts;
    };

    /// The header's lists that grow; a list that the header lacks is an empty node.
    struct HeaderLists {
        pugi::xml_node fontfaces;
        pugi::xml_node borderFills;
        pugi::xml_node charProperties;
        pugi::xml_node tabProperties;
        pugi::xml_node paraProperties;
    };

    /// The root of the last section, or an empty node.
    pugi::xml_node LastSection() const;

    CTemporaryPath m_templateFile;
    bool m_useFontSpace = false;
    int m_nextZOrder = 0;

    pugi::xml_document m_header;
    HeaderLists m_lists;
    std::deque<pugi::xml_document> m_sections;
    std::map<std::u16string, std::u16string> m_metadata;
    std::vector<_TextSegment> m_textSegments;

    std::map<CHwpxCharPr, int> m_charPrs; ///< To the font id.
    std::map<int, int> m_charPrIds;       ///< From the font id to the id in the header.
    std::map<CHwpxParaPr, int> m_paraPrs;
    std::map<CHwpxTabPr, int> m_tabPrs;
    std::map<CHwpxBorderFill, int> m_borderFills;
};

/// Makes a new, empty file in the temporary folder; an empty path when that fails.
std::filesystem::path MakeTempFileName(std::string_view prefix);
