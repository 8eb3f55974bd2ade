#pragma once

#include "platform/Desktop.h"

#include <string>

// Message boxes with the application's title as their caption.

void ShowMessage(std::u16string text, platform::MessageKind kind);
bool AskYesNo(std::u16string text, platform::MessageKind kind);
