/*
 * Answers desktop requests from the members a test has filled in and records each request for
 * later checks. Nothing is shown and nothing waits: RunDialog plays its events straight through
 * the handler and returns.
 */
#include "support/ScriptedDesktop.h"

#include "platform/Text.h"

#include <utility>

namespace {

// Lives on the stack of RunDialog, so its handle is valid only until that returns. The radio
// button is kept in the desktop, where a test can still read it.
struct ScriptedWindow : platform::DialogWindow {
    explicit ScriptedWindow(ScriptedDesktop& owner) : desktop(owner) {}

    void* GetHandle() override { return this; }
    void SelectRadioButton(int controlId) override { desktop.selectedRadioButton = controlId; }
    // Only notes the code; the handler's current call runs on to its end.
    void End(int code) override { result = code; }

    ScriptedDesktop& desktop;
    std::optional<int> result;
};

} // namespace

std::vector<std::string> ScriptedDesktop::MessageTexts() const
{
    std::vector<std::string> texts;
    for (const platform::Message& message : messages)
        texts.push_back(platform::ToUtf8(message.text));
    return texts;
}

std::optional<std::filesystem::path> ScriptedDesktop::AskSavePath(const platform::SaveFileRequest& request)
{
    saveRequests.push_back(request);
    return savePath;
}

void ScriptedDesktop::ShowMessage(const platform::Message& message)
{
    messages.push_back(message);
}

bool ScriptedDesktop::AskYesNo(const platform::Message& question)
{
    messages.push_back(question);
    // The question is already recorded here, and the answers are looked at afterwards, so the
    // callback can still add one.
    if (onQuestion)
        onQuestion();
    if (answers.empty())
        return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

void ScriptedDesktop::OpenFile(const std::filesystem::path& file)
{
    openedFiles.push_back(file);
}

int ScriptedDesktop::RunDialog(const platform::DialogTemplate& dialog, platform::DialogHandler& handler)
{
    dialogs.push_back(dialog);
    ScriptedWindow window(*this);
    handler.OnOpen(window);
    // Taking the events out leaves none for the next dialog. Those after End are dropped.
    for (const platform::DialogEvent& event : std::exchange(dialogEvents, {}))
        if (!window.result)
            handler.OnEvent(window, event);
    handler.OnClose();
    // Read after OnClose, so an End called from there still counts.
    return window.result.value_or(platform::kDialogCancel);
}

std::unique_ptr<platform::EmbeddedControl>
ScriptedDesktop::CreateEmbeddedControl(const platform::EmbeddedControlRequest& request)
{
    controlRequests.push_back(request);
    // Moving empties the member, so a second request gets null.
    return std::move(embeddedControl);
}

void ScriptedDesktop::WriteDebugOutput(std::u16string_view text)
{
    debugOutput += platform::ToUtf8(text);
}
