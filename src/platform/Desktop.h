#pragma once

#include "platform/Dialog.h"
#include "platform/EmbeddedControl.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Language : std::uint16_t { English = 1033, Korean = 1042 };

struct SaveFileRequest {
    std::filesystem::path proposedPath;
    std::u16string defaultExtension; ///< With its dot; for a chosen name that has no extension.
    std::u16string filter;           ///< Descriptions and patterns in turn, each followed by "|".
    bool promptBeforeOverwrite = true;
};

enum class MessageKind { Information, Failure };

struct Message {
    std::u16string caption;
    std::u16string text;
    MessageKind kind = MessageKind::Information;
};

/// Everything that a person sees or answers. This class itself is a desktop at which nobody sits: it shows nothing,
/// cancels every dialog and says No. A program overrides what it can do better.
class Desktop {
public:
    virtual ~Desktop() = default;

    /// The full path of the chosen file; none when the dialog was cancelled.
    virtual std::optional<std::filesystem::path> AskSavePath(const SaveFileRequest& request);
    virtual void ShowMessage(const Message& message);
    virtual bool AskYesNo(const Message& question);
    /// Opens a file in the program that the user has chosen for its kind (see StartViewer).
    virtual void OpenFile(const std::filesystem::path& file);

    /// Shows a modal dialog, and answers the result with which it was ended.
    virtual int RunDialog(const DialogTemplate& dialog, DialogHandler& handler);
    /// Null when the system has no such control.
    virtual std::unique_ptr<EmbeddedControl> CreateEmbeddedControl(const EmbeddedControlRequest& request);

    virtual void WriteDebugOutput(std::u16string_view text);
    /// By default the language of the locale that LC_ALL, LC_MESSAGES or LANG names.
    virtual Language GetSystemLanguage();
};

/// The desktop that was installed last, or else the one at which nobody sits.
Desktop& GetDesktop();

/// Installs a desktop for the whole process while it lives.
class ScopedDesktop {
public:
    explicit ScopedDesktop(Desktop& desktop);
    ~ScopedDesktop();
    ScopedDesktop(const ScopedDesktop&) = delete;
    ScopedDesktop& operator=(const ScopedDesktop&) = delete;

private:
    Desktop* m_previous;
};

} // namespace platform
