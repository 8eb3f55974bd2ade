/*
 * Answers for a desktop without a user, and keeps the process-wide pointer by which another
 * desktop takes its place. GetDesktop follows that pointer on each call. ScopedDesktop sets it and
 * later puts the former value back, so nested scopes must end in reverse order, and a desktop must
 * outlive its scope.
 */
#include "platform/Desktop.h"

#include <cstdlib>
#include <utility>

namespace platform {
namespace {

Desktop* installedDesktop = nullptr;

std::string_view GetLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    return {};
}

} // namespace

std::optional<std::filesystem::path> Desktop::AskSavePath(const SaveFileRequest&)
{
    return std::nullopt;
}

void Desktop::ShowMessage(const Message&) {}

bool Desktop::AskYesNo(const Message&)
{
    return false;
}

void Desktop::OpenFile(const std::filesystem::path&) {}

int Desktop::RunDialog(const DialogTemplate&, DialogHandler&)
{
    return kDialogCancel;
}

std::unique_ptr<EmbeddedControl> Desktop::CreateEmbeddedControl(const EmbeddedControlRequest&)
{
    return nullptr;
}

void Desktop::WriteDebugOutput(std::u16string_view) {}

Language Desktop::GetSystemLanguage()
{
    const std::string_view locale = GetLocaleName();
    // "ko_KR.UTF-8" is cut to "ko" and gives Korean. A name without a separator is compared whole,
    // and an empty one gives English.
    return locale.substr(0, locale.find_first_of("_.@")) == "ko" ? Language::Korean : Language::English;
}

Desktop& GetDesktop()
{
    static Desktop unattended;
    return installedDesktop ? *installedDesktop : unattended;
}

ScopedDesktop::ScopedDesktop(Desktop& desktop) : m_previous(std::exchange(installedDesktop, &desktop)) {}

ScopedDesktop::~ScopedDesktop()
{
    installedDesktop = m_previous;
}

} // namespace platform
