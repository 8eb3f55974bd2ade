#pragma once

#include "platform/Desktop.h"

#include <deque>
#include <functional>
#include <vector>

/// The process's desktop while it lives: it answers from a script and records what it was shown.
class ScriptedDesktop : public platform::Desktop {
public:
    /// The answer of the save dialog; none cancels it.
    std::optional<std::filesystem::path> savePath;
    /// The answers to the questions, in turn; No when they have run out.
    std::deque<bool> answers;
    /// Runs before each question is answered.
    std::function<void()> onQuestion;
    /// What the user does in the next dialog. One that is still open after that is cancelled.
    std::vector<platform::DialogEvent> dialogEvents;
    /// Handed out once.
    std::unique_ptr<platform::EmbeddedControl> embeddedControl;
    platform::Language systemLanguage = platform::Language::English;

    std::vector<platform::SaveFileRequest> saveRequests;
    /// Messages and questions, in order.
    std::vector<platform::Message> messages;
    std::vector<std::filesystem::path> openedFiles;
    std::vector<platform::DialogTemplate> dialogs;
    int selectedRadioButton = 0;
    std::vector<platform::EmbeddedControlRequest> controlRequests;
    std::string debugOutput; ///< UTF-8

    /// The texts of `messages`, in UTF-8.
    std::vector<std::string> MessageTexts() const;

    std::optional<std::filesystem::path> AskSavePath(const platform::SaveFileRequest& request) override;
    void ShowMessage(const platform::Message& message) override;
    bool AskYesNo(const platform::Message& question) override;
    void OpenFile(const std::filesystem::path& file) override;
    int RunDialog(const platform::DialogTemplate& dialog, platform::DialogHandler& handler) override;
    std::unique_ptr<platform::EmbeddedControl>
    CreateEmbeddedControl(const platform::EmbeddedControlRequest& request) override;
    void WriteDebugOutput(std::u16string_view text) override;
    platform::Language GetSystemLanguage() override { return systemLanguage; }

private:
    platform::ScopedDesktop m_installation{*this};
};
