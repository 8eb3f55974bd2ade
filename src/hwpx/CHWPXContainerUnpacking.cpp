#include "hwpx/CHWPXContainer.h"

#include "hwpx/ZipReader.h"

#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr unsigned kNewestZipVersion = 63;

void WriteEntryFile(ZipEntryStream& entry, const fs::path& file)
{
    std::ofstream output(file, std::ios::binary);
    if (output)
        CopyStream(entry, output);
    output.close();
    if (!output)
        throw std::runtime_error("파일을 생성할 수 없습니다.");
}

} // namespace

std::string GetParentPath(std::string_view path)
{
    std::size_t separator = path.rfind('\\');
    if (separator == std::string_view::npos)
        separator = path.rfind('/');
    return separator == std::string_view::npos ? std::string() : std::string(path.substr(0, separator));
}

void CHWPXContainer::ExtractTemplate(const fs::path& templateFile, const fs::path& workFolder)
{
    const ZipReader archive(templateFile);
    CreateDirectories(workFolder);
    for (const ZipEntry& entry : archive.GetEntries()) {
        if (entry.versionNeeded > kNewestZipVersion)
            continue;
        ZipEntryStream stream = archive.Open(entry);
        CreateDirectories(workFolder / GetParentPath(entry.name));
        if (entry.size > 0)
            WriteEntryFile(stream, workFolder / entry.name);
    }
}

CTemporaryPath CHWPXContainer::CreateWorkFolder(const fs::path& templateFile)
{
    fs::path folder = fs::path(templateFile).replace_extension();
    CreateDirectories(folder);
    return CTemporaryPath(std::move(folder));
}

void CHWPXContainer::CreateDirectories(const fs::path& folder)
{
    std::error_code error;
    if (folder.empty() || fs::is_directory(folder, error))
        return;
    if (fs::exists(folder, error))
        throw std::runtime_error("Could not create directory because a file with the same name exists");

    CreateDirectories(folder.parent_path());
    fs::create_directory(folder, error);
    if (error)
        throw std::runtime_error("Could not create directory");
}
