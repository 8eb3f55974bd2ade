#include "host/app/Terminal.h"

#include "platform/Text.h"

#include <unistd.h>

#include <iostream>

namespace halvo {
namespace {

constexpr int kBarLength = 30;
constexpr std::string_view kClearLine = "\r\033[K";

/// A job in the background would be stopped by reading.
bool CanRead()
{
    const pid_t foreground = tcgetpgrp(STDIN_FILENO);
    return isatty(STDIN_FILENO) && (foreground == -1 || foreground == getpgrp());
}

/// A file name may hold line ends and the terminal's control codes.
std::string ToOneLine(std::string_view text)
{
    std::string line(text);
    std::ranges::replace_if(
        line, [](unsigned char c) { return c < ' '; }, ' ');
    return line;
}

} // namespace

Terminal::Terminal() : m_isSeen(isatty(STDERR_FILENO)), m_isAnswered(m_isSeen && CanRead()) {}

void Terminal::Tell(std::string_view subject, std::string_view text)
{
    HideProgress();
    std::cerr << "halvopdf: " + ToOneLine(subject) + ": " + ToOneLine(text) + '\n';
}

bool Terminal::Ask(std::string_view question)
{
    if (!m_isAnswered)
        return false;
    HideProgress();
    std::cerr << ToOneLine(question) << " [y/N] ";
    std::string answer;
    if (!std::getline(std::cin, answer))
        std::cerr << '\n';
    // The last is what the Y key gives on a Korean keyboard.
    return std::ranges::any_of(std::initializer_list<std::string_view>{"y", "Y", "예", "네", "ㅛ"},
                               [&](std::string_view yes) { return answer.starts_with(yes); });
}

void Terminal::ShowProgress(std::u16string_view text, int percent)
{
    if (!m_isSeen)
        return;
    std::string bar(percent * kBarLength / 100, '#');
    bar.resize(kBarLength, '.');
    std::cerr << std::string(kClearLine) + platform::ToUtf8(text) + " [" + bar + "] " + std::to_string(percent) + '%';
    m_showsProgress = true;
}

void Terminal::HideProgress()
{
    if (std::exchange(m_showsProgress, false))
        std::cerr << kClearLine;
}

} // namespace halvo
