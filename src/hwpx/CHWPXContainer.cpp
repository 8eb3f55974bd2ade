#include "hwpx/CHWPXContainer.h"

#include "hwpx/XmlElement.h"
#include "platform/Text.h"

#include <charconv>
#include <system_error>

namespace fs = std::filesystem;

namespace {

/// The number after the last "n" of a name such as "section12"; 0 when there is none.
int GetSectionNumber(std::string_view name)
{
    if (const std::size_t letter = name.rfind('n'); letter != std::string_view::npos)
        name.remove_prefix(letter + 1);
    int number = 0;
    std::from_chars(name.data(), name.data() + name.size(), number);
    return number;
}

} // namespace

std::string MakeBinDataPath(std::string_view name)
{
    return "BinData/" + std::string(name);
}

CHWPXContainer::CHWPXContainer() : m_workFolder(CreateWorkFolder(m_document.GetTemplatePath()))
{
    ExtractTemplate(m_document.GetTemplatePath(), GetWorkFolder());
    LoadPackagePart();
    LoadMetadata();
    LoadListedParts();
}

void CHWPXContainer::AddSectionFile()
{
    const fs::path last = m_sectionFiles.back();
    const std::string id = "section" + std::to_string(GetSectionNumber(last.stem().string()) + 1);
    const std::string name = id + last.extension().string();
    m_sectionFiles.push_back(last.parent_path() / name);
    AddManifestItem(id, "Contents/" + name, "application/xml");
}

void CHWPXContainer::AddNewSection(const PageSetup& setup)
{
    AddSectionFile();
    m_document.AddSection(setup);
}

bool CHWPXContainer::AddBinaryItem(const fs::path& picture)
{
    const std::string href = MakeBinDataPath(picture.filename().string());
    const fs::path copy = GetWorkFolder() / href;
    std::error_code error;
    if (!fs::copy_file(picture, copy, fs::copy_options::overwrite_existing, error)) {
        // Half a picture would be packed like any other file.
        if (fs::is_regular_file(copy, error))
            fs::remove(copy, error);
        return false;
    }

    // Readers tell a picture's format from its bytes, and may rely on this media type also for PNG.
    AddBinaryManifestItem(picture.stem().string(), href, "image/jpeg", /*embedded=*/true);
    return true;
}

void CHWPXContainer::SaveXmlFiles() const
{
    SaveXmlFile(m_package, m_packageFile);
    SaveXmlFile(m_document.GetHeader(), m_headerFile);
    for (std::size_t index = 0; index < m_sectionFiles.size(); ++index)
        SaveXmlFile(m_document.GetSection(index), m_sectionFiles[index]);
}

void CHWPXContainer::LoadPackagePart()
{
    pugi::xml_document rootFiles;
    LoadXmlFile(rootFiles, GetWorkFolder() / "META-INF" / "container.xml");
    const pugi::xpath_node fullPath =
        rootFiles.select_node("//ocf:rootfile[@media-type='application/hwpml-package+xml']/@full-path");
    m_packageFile = GetWorkFolder() / fullPath.attribute().value();

    LoadXmlFile(m_package, m_packageFile);
    m_manifest = m_package.select_node("//opf:manifest").node();
    m_spine = m_package.select_node("//opf:spine").node();
}

void CHWPXContainer::LoadMetadata()
{
    for (const pugi::xml_node meta : m_package.select_node("//opf:metadata").node().children("opf:meta"))
        if (meta.text())
            m_document.SetMetadata(platform::ToUtf16(meta.attribute("name").value()),
                                   platform::ToUtf16(meta.text().get()));
}

void CHWPXContainer::LoadListedParts()
{
    for (const pugi::xml_node item : m_manifest.children()) {
        const std::string_view id = item.attribute("id").value();
        const fs::path file = GetWorkFolder() / item.attribute("href").value();
        if (id == "header") {
            m_headerFile = file;
            m_document.LoadHeader(file);
        } else if (id.find("section") != std::string_view::npos) {
            m_sectionFiles.push_back(file);
            m_document.LoadSection(file);
        }
    }
}

void CHWPXContainer::AddManifestItem(const std::string& id, const std::string& href, const char* mediaType)
{
    AppendElement(m_manifest, "opf:item", {{"id", id}, {"href", href}, {"media-type", mediaType}});
    AppendElement(m_spine, "opf:itemref", {{"idref", id}});
}

void CHWPXContainer::AddBinaryManifestItem(const std::string& id, const std::string& href, const char* mediaType,
                                           bool embedded)
{
    // "isEmbeded" is the format's spelling.
    AppendElement(m_manifest, "opf:item",
                  {{"id", id}, {"href", href}, {"media-type", mediaType}, {"isEmbeded", embedded}});
}
