/*
 * Saves, packs and prints for the tests. Reopen writes the document to the work folder, zips that
 * folder and opens the archive, while the other functions turn elements into strings that can be
 * compared.
 */
#include "hwpx/HwpxFixture.h"

#include "hwpx/ZipWriter.h"

#include <sstream>

PackageReader HwpxFixture::Reopen()
{
    // Packing reads the files on disk, so the document has to be written there first.
    container.SaveXmlFiles();
    PackFolder(sandbox.Path("result.hwpx"), container.GetWorkFolder());
    return PackageReader(sandbox.Path("result.hwpx"));
}

std::string HwpxFixture::HeaderMarkup(const std::string& xpath) const
{
    return Markup(document.GetHeader().select_node(xpath.c_str()).node());
}

void PackFolder(const std::filesystem::path& archive, const std::filesystem::path& folder)
{
    ZipWriter writer(archive);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            AddFileRelative(writer, entry.path(), folder);
    // Closed explicitly so that the archive is complete before a caller opens it.
    writer.Close();
}

std::string Markup(pugi::xml_node element)
{
    std::ostringstream stream;
    element.print(stream, "", pugi::format_raw | pugi::format_attribute_single_quote);
    return stream.str();
}

std::string MarkupWithoutIds(pugi::xml_node element)
{
    // The ids are replaced in a copy, which leaves the document under test unchanged.
    pugi::xml_document copy;
    copy.append_copy(element);
    // An empty id is not random and stays visible in the result.
    for (const pugi::xpath_node& id : copy.select_nodes("//@id[. != ''] | //@instid | //@beginIDRef"))
        id.attribute().set_value("#");
    return Markup(copy);
}

std::string ChildNames(pugi::xml_node element)
{
    std::string names;
    for (const pugi::xml_node child : element.children())
        names += (names.empty() ? "" : " ") + std::string(child.name());
    return names;
}
