/*
 * Builds and edits pugixml trees and moves them to and from files. Text enters through XmlValue,
 * which drops forbidden characters on construction, so the functions that write it into the tree
 * need no check of their own. Failures that pugixml reports by return value are turned into
 * exceptions here.
 */
#include "hwpx/XmlElement.h"

#include "platform/Text.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <stdexcept>

namespace {

constexpr char16_t kFirstNonCharacter = 0xFFFE;

/// Lone surrogates are not named here: the conversion to UTF-8 leaves them out.
bool IsForbidden(char16_t unit)
{
    return unit < u' ' ? unit != u'\t' && unit != u'\n' && unit != u'\r' : unit >= kFirstNonCharacter;
}

bool IsPrintableAscii(char byte)
{
    return byte >= ' ' && byte <= '~';
}

bool IsLineEnd(char byte)
{
    return byte == '\n' || byte == '\r';
}

std::string ToXmlText(std::u16string text)
{
    std::erase_if(text, IsForbidden);
    return platform::ToUtf8(text);
}

/// pugixml answers a failed allocation with an empty handle or with false.
void RequireMemory(bool allocated)
{
    if (!allocated)
        throw std::bad_alloc();
}

void AppendAttribute(pugi::xml_node element, const XmlAttribute& attribute)
{
    // One check covers both steps: a failed append gives an empty handle, and set_value on that
    // answers false.
    RequireMemory(element.append_attribute(attribute.name).set_value(attribute.value.Text().c_str()));
}

} // namespace

// Printable ASCII is the same in UTF-8 and holds nothing to drop, so it skips the detour through
// UTF-16. A single tab or line end sends the text the long way.
XmlValue::XmlValue(std::string_view text)
    : m_text(std::ranges::all_of(text, IsPrintableAscii) ? std::string(text) : ToXmlText(platform::ToUtf16(text)))
{
}

XmlValue::XmlValue(std::u16string_view text) : m_text(ToXmlText(std::u16string(text))) {}

pugi::xml_node AppendElement(pugi::xml_node parent, const char* name, XmlAttributes attributes)
{
    pugi::xml_node element = parent.append_child(pugi::node_element);
    RequireMemory(element.set_name(name));
    for (const XmlAttribute& attribute : attributes)
        AppendAttribute(element, attribute);
    return element;
}

void SetAttributes(pugi::xml_node element, XmlAttributes attributes)
{
    for (const XmlAttribute& attribute : attributes) {
        if (pugi::xml_attribute existing = element.attribute(attribute.name))
            RequireMemory(existing.set_value(attribute.value.Text().c_str()));
        else
            AppendAttribute(element, attribute);
    }
}

void AppendText(pugi::xml_node element, const XmlValue& text)
{
    std::string line = text.Text();
    if (line.empty())
        return;
    // Each byte is replaced on its own, so CR LF leaves two blanks.
    std::ranges::replace_if(line, IsLineEnd, ' ');
    RequireMemory(element.append_child(pugi::node_pcdata).set_value(line.c_str()));
}

pugi::xml_node LastChild(pugi::xml_node parent, const char* name)
{
    const pugi::xml_node last = parent.last_child();
    // The backward search starts before the node it is called on, so the last child has to be
    // tested by itself.
    return std::string_view(last.name()) == name ? last : last.previous_sibling(name);
}

void LoadXmlFile(pugi::xml_document& document, const std::filesystem::path& file)
{
    // Keeping the declaration as a node lets SaveXmlFile write it back; pugixml would otherwise
    // write a default one.
    const pugi::xml_parse_result result =
        document.load_file(file.c_str(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    if (!result)
        throw std::runtime_error("Could not load " + file.string() + ": " + result.description());
}

void SaveXmlFile(const pugi::xml_document& document, const std::filesystem::path& file)
{
    std::ofstream stream(file, std::ios::binary);
    document.save(stream, "", pugi::format_raw, pugi::encoding_utf8);
    // Closing flushes what is still buffered, so that a late write error shows in the state tested
    // next.
    stream.close();
    if (!stream)
        throw std::runtime_error("Could not save " + file.string());
}
