// A mail program registered for mailto: links in a private desktop set-up
// (XDG_CONFIG_HOME and XDG_DATA_HOME of its own for this process), which
// writes what it was given to a file: what xdg-email hands over is read back.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace norvex_test
{
class StandInMailProgram
{
public:
    enum class Kind
    {
        Returns,   // records what it was given and returns
        StaysOpen, // records it and stays, as a mail program in front does, until this object ends
        None       // the desktop has no mail program for mailto: links
    };
    explicit StandInMailProgram(Kind kind = Kind::Returns);
    ~StandInMailProgram();
    StandInMailProgram(const StandInMailProgram&) = delete;
    StandInMailProgram& operator=(const StandInMailProgram&) = delete;

    // The arguments the mail program was started with; empty when it was not.
    std::vector<std::string> Arguments() const;

    // The mailto: link it was given, taken apart: "to" (the link's address),
    // "subject", "body", "attach", "bcc", each decoded.
    std::map<std::string, std::string> Link() const;

private:
    std::string m_dir;
    std::map<std::string, std::string> m_saved; // the environment variables as they were
};
} // namespace norvex_test
