#pragma once

#include "hwpx/CHwpxDocument.h"
#include "shell/services/CTemporaryPath.h"

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// The package being built: the template unpacked into a work folder, the document, and the list of the parts.
/// The work folder and the template file go with the container.
class CHWPXContainer {
public:
    /// Throws std::runtime_error, and then leaves no file behind.
    CHWPXContainer();

    CHwpxDocument& GetDocument() { return m_document; }
    /// The folder whose files make up the package once SaveXmlFiles has run.
    const std::filesystem::path& GetWorkFolder() const { return m_workFolder.Get(); }

    /// Lists the part of the next section, which the document must then add.
    void AddSectionFile();
    void AddNewSection(const PageSetup& setup);
    void SetPageSetup(const PageSetup& setup) { m_document.SetPageSetup(setup); }
    /// Writes a laid-out page as a section of its own; page 0 takes the template's.
    void AddPage(int pageIndex, const PageSetup& setup, KTextPage& page);
    void ClearTextSegments() { m_document.ClearTextSegments(); }

    /// Copies a picture into the package, where its id is its file name without the extension. A picture that could
    /// not be copied is not listed, and the answer is false.
    [[nodiscard]] bool AddBinaryItem(const std::filesystem::path& picture);

    /// Writes every edited part into the work folder, or throws std::runtime_error.
    void SaveXmlFiles() const;

    /// Unpacks a ZIP file; an empty entry gives at most its folder. Throws std::runtime_error.
    static void ExtractTemplate(const std::filesystem::path& templateFile, const std::filesystem::path& workFolder);
    /// Makes the folder and its missing parents, or throws std::runtime_error.
    static void CreateDirectories(const std::filesystem::path& folder);
    /// Makes the folder into which the template file unpacks, the file's path without its extension, and owns it from
    /// then on. Throws std::runtime_error, and then owns nothing: what stood in the folder's way is not removed.
    static CTemporaryPath CreateWorkFolder(const std::filesystem::path& templateFile);

private:
    void LoadPackagePart();
    void LoadMetadata();
    void LoadListedParts();
    void AddManifestItem(const std::string& id, const std::string& href, const char* mediaType);
    void AddBinaryManifestItem(const std::string& id, const std::string& href, const char* mediaType, bool embedded);

    CHwpxDocument m_document;
    CTemporaryPath m_workFolder;
    pugi::xml_document m_package;
    pugi::xml_node m_manifest;
    pugi::xml_node m_spine;
    std::filesystem::path m_packageFile;
    std::filesystem::path m_headerFile;
    std::vector<std::filesystem::path> m_sectionFiles; ///< In the order of the document's sections.
};

/// The name of a picture file inside the package.
std::string MakeBinDataPath(std::string_view name);

/// The folder of an entry name such as "Contents/header.xml": the text before the last "\", or else before the last
/// "/". Empty for an entry at the root.
std::string GetParentPath(std::string_view path);
