#include "shell/services/Messages.h"

#include "shell/services/Strings.h"

#include <utility>

namespace {

platform::Message MakeMessage(std::u16string text, platform::MessageKind kind)
{
    return {LoadSystemString(StringId::ApplicationTitle), std::move(text), kind};
}

} // namespace

void ShowMessage(std::u16string text, platform::MessageKind kind)
{
    platform::GetDesktop().ShowMessage(MakeMessage(std::move(text), kind));
}

bool AskYesNo(std::u16string text, platform::MessageKind kind)
{
    return platform::GetDesktop().AskYesNo(MakeMessage(std::move(text), kind));
}
