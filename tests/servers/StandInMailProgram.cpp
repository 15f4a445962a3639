#include "servers/StandInMailProgram.h"

#include "support/TestFiles.h"

#include <cstdlib>
#include <sys/stat.h>

namespace norvex_test
{
namespace
{
// What makes xdg-email pick a desktop's own way, or a mailer of the user's.
const char* const kDesktopVariables[] = {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                         "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "MAILER",
                                         "BROWSER", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                         "DISPLAY"};

std::string Decoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '%' && i + 2 < text.size())
        {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
        else
            out += text[i];
    return out;
}
} // namespace

StandInMailProgram::StandInMailProgram(Kind kind) : m_dir(MakeTempDir("mailprogram"))
{
    for (const char* szName : kDesktopVariables)
        if (const char* szValue = std::getenv(szName))
            m_saved[szName] = szValue;
        else
            m_saved[szName + std::string("!")] = "";
    for (const char* szName : kDesktopVariables)
        if (std::string(szName) != "DISPLAY")
            unsetenv(szName);
    // The desktop hands links to programs only with a display; the stand-in needs none.
    setenv("DISPLAY", ":0", 0);
    setenv("XDG_CONFIG_HOME", (m_dir + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (m_dir + "/data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (m_dir + "/none").c_str(), 1);
    // No web browser either, should the desktop find no mail program.
    setenv("BROWSER", "false", 1);

    mkdir((m_dir + "/config").c_str(), 0700);
    mkdir((m_dir + "/data").c_str(), 0700);
    mkdir((m_dir + "/data/applications").c_str(), 0700);
    const std::string script = m_dir + "/mail-program.sh";
    std::string text = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + m_dir + "/given.txt'\n";
    if (kind == Kind::StaysOpen)
        text += "while [ ! -e '" + m_dir + "/close' ]; do sleep 0.1; done\n";
    WriteFile(script, text);
    chmod(script.c_str(), 0700);
    if (kind == Kind::None)
        return;
    WriteFile(m_dir + "/data/applications/norvex-test-mail.desktop",
              "[Desktop Entry]\nType=Application\nName=Test mail program\nExec=" + script +
                  " %u\nMimeType=x-scheme-handler/mailto;\n");
    WriteFile(m_dir + "/config/mimeapps.list",
              "[Default Applications]\nx-scheme-handler/mailto=norvex-test-mail.desktop\n");
}

StandInMailProgram::~StandInMailProgram()
{
    WriteFile(m_dir + "/close", "");
    for (const char* szName : kDesktopVariables)
    {
        const auto saved = m_saved.find(szName);
        if (saved != m_saved.end())
            setenv(szName, saved->second.c_str(), 1);
        else
            unsetenv(szName);
    }
}

std::vector<std::string> StandInMailProgram::Arguments() const
{
    std::vector<std::string> arguments;
    if (!FileExists(m_dir + "/given.txt"))
        return arguments;
    const std::string text = ReadFile(m_dir + "/given.txt");
    size_t iStart = 0;
    for (size_t iEnd; (iEnd = text.find('\n', iStart)) != std::string::npos; iStart = iEnd + 1)
        arguments.push_back(text.substr(iStart, iEnd - iStart));
    return arguments;
}

std::map<std::string, std::string> StandInMailProgram::Link() const
{
    std::map<std::string, std::string> link;
    const std::vector<std::string> arguments = Arguments();
    if (arguments.size() != 1 || arguments[0].rfind("mailto:", 0) != 0)
        return link;
    const std::string uri = arguments[0].substr(7);
    const size_t iQuery = uri.find('?');
    link["to"] = Decoded(uri.substr(0, iQuery));
    if (iQuery == std::string::npos)
        return link;
    const std::string query = uri.substr(iQuery + 1);
    size_t iStart = 0;
    while (iStart <= query.size())
    {
        size_t iEnd = query.find('&', iStart);
        if (iEnd == std::string::npos)
            iEnd = query.size();
        const std::string field = query.substr(iStart, iEnd - iStart);
        const size_t iEq = field.find('=');
        if (iEq != std::string::npos)
            link[field.substr(0, iEq)] += (link.count(field.substr(0, iEq)) ? "," : "") + Decoded(field.substr(iEq + 1));
        iStart = iEnd + 1;
    }
    return link;
}
} // namespace norvex_test
