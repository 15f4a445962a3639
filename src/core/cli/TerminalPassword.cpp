#include "core/cli/TerminalPassword.h"

#include <cstdio>
#include <string>

#include <termios.h>
#include <unistd.h>

bool AskPasswordOnTerminal(const wxString& wsPrompt, wxString& wsPassword)
{
    if (!::isatty(STDIN_FILENO))
        return false;
    termios saved{};
    if (::tcgetattr(STDIN_FILENO, &saved) != 0)
        return false;
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ICANON;
    std::fputs(wsPrompt.utf8_str(), stderr);
    std::fflush(stderr);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::string typed;
    for (int c; (c = std::fgetc(stdin)) != EOF && c != '\n';)
        typed += static_cast<char>(c);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fputs("\n", stderr);
    wsPassword = wxString::FromUTF8(typed);
    std::fill(typed.begin(), typed.end(), '\0');
    return !wsPassword.empty();
}
