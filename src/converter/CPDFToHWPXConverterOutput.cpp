/*
 * Packs the work folder into an archive and puts that in the target's place. The archive is built
 * in a temporary file first, so a failure while packing does not touch an existing target. Only a
 * finished archive goes to CopyToTarget, which tries again for as long as the user agrees.
 */
#include "converter/CPDFToHWPXConverter.h"

#include "hwpx/ZipWriter.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "shell/services/FileUtilities.h"
#include "shell/services/Log.h"
#include "shell/services/Messages.h"
#include "shell/services/Strings.h"

#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

/// An empty file stays, and is packed over: it is what holds the name against other processes.
bool RemoveOldFile(const fs::path& path)
{
    std::error_code error;
    if (!PathFileExistsLong(path) || (fs::is_regular_file(path, error) && fs::is_empty(path, error)))
        return true;
    fs::remove(path, error);
    return !error;
}

bool AskToRetry(const fs::path& target)
{
    const std::string format = platform::ToUtf8(LoadSystemString(StringId::RetrySaving));
    return AskYesNo(FormatTextW(format.c_str(), platform::PathToText(target)), platform::MessageKind::Failure);
}

ConvertResult CopyToTarget(const fs::path& workingFile, const fs::path& target)
{
    // ReplaceFile answers something that counts as true when it fails, so the loop ends on success
    // or on the user's refusal.
    while (platform::ReplaceFile(workingFile, target))
        if (!AskToRetry(target))
            return ConvertResult::RetryDeclined;
    return ConvertResult::Success;
}

} // namespace

ConvertResult CPDFToHWPXConverter::WriteTarget(const fs::path& target)
{
    CTemporaryPath workingFile = makeTempFilePath(".pdf");
    // SaveFailed does not arrive here as a result: it is thrown, and passes through to ConvertTo.
    const ConvertResult saved = SaveHwpxFile(workingFile.Get());
    if (saved == ConvertResult::Success)
        return CopyToTarget(workingFile.Get(), target);
    // What is in the way is not this conversion's to delete.
    workingFile.Release();
    return saved;
}

ConvertResult CPDFToHWPXConverter::SaveHwpxFile(const fs::path& workingFile)
{
    try {
        // The XML files must be in the work folder before ZipFolder walks it.
        SaveXmlFiles();
        if (!RemoveOldFile(workingFile))
            return ConvertResult::WorkingFileNotRemoved;
        ZipWriter archive(workingFile);
        ZipFolder(archive, m_container.GetWorkFolder());
        archive.Close();
    } catch (const std::runtime_error& error) {
        // Errors from walking the folder end up here as well, since filesystem_error is a
        // runtime_error.
        throw CConvertError(ConvertResult::SaveFailed, error.what());
    }
    RemoveFolder(m_container.GetWorkFolder());
    return ConvertResult::Success;
}

void CPDFToHWPXConverter::ZipFolder(ZipWriter& archive, const fs::path& folder) const
{
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // A hidden folder is skipped together with all that is in it.
        if (IsHiddenFile(entry.path()))
            continue;
        // Entries are named relative to the work folder and not to the folder at hand, so nested
        // files keep their whole path in the archive.
        if (entry.is_directory())
            ZipFolder(archive, entry.path());
        else
            AddFileRelative(archive, entry.path(), m_container.GetWorkFolder());
    }
}
