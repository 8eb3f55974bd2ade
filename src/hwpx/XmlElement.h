#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

/// An attribute's value or an element's text, in UTF-8 and without the characters that XML 1.0 forbids.
class XmlValue {
public:
    XmlValue(const char* text) : XmlValue(std::string_view(text)) {}
    XmlValue(const std::string& text) : XmlValue(std::string_view(text)) {}
    XmlValue(std::string_view text);
    XmlValue(const char16_t* text) : XmlValue(std::u16string_view(text)) {}
    XmlValue(const std::u16string& text) : XmlValue(std::u16string_view(text)) {}
    XmlValue(std::u16string_view text);
    XmlValue(int number) : m_text(std::to_string(number)) {}
    XmlValue(unsigned number) : m_text(std::to_string(number)) {}
    XmlValue(bool flag) : m_text(flag ? "1" : "0") {}
    /// Any other pointer would pass as a flag.
    XmlValue(const void*) = delete;

    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

struct XmlAttribute {
    const char* name;
    XmlValue value;
};

using XmlAttributes = std::initializer_list<XmlAttribute>;

/// Appends an element with its attributes in the given order. Throws std::bad_alloc rather than leave anything out.
pugi::xml_node AppendElement(pugi::xml_node parent, const char* name, XmlAttributes attributes = {});

/// An attribute that the element has keeps its place; the others are appended.
void SetAttributes(pugi::xml_node element, XmlAttributes attributes);

/// A line end becomes a blank: a word processor breaks lines by elements, and a parser would not give a CR back.
void AppendText(pugi::xml_node element, const XmlValue& text);

/// The last child element of that name, or an empty node.
pugi::xml_node LastChild(pugi::xml_node parent, const char* name);

/// Drops the indentation between elements. Throws std::runtime_error when the file is missing or malformed.
void LoadXmlFile(pugi::xml_document& document, const std::filesystem::path& file);

/// Adds no white space. Throws std::runtime_error unless every byte was written.
void SaveXmlFile(const pugi::xml_document& document, const std::filesystem::path& file);
