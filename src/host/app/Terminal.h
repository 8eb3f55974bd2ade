#pragma once

#include "host/functions/Host.h"

#include <string_view>

namespace halvo {

/// Standard error, and standard input for the answers when both are a terminal.
class Terminal : public ProgressView {
public:
    Terminal();

    /// One line: the program's name, what it is about, and the text.
    void Tell(std::string_view subject, std::string_view text);
    /// No, without a word, when nobody can answer.
    bool Ask(std::string_view question);

    void ShowProgress(std::u16string_view text, int percent) override;
    void HideProgress() override;

private:
    bool m_isSeen;
    bool m_isAnswered;
    bool m_showsProgress = false;
};

} // namespace halvo
