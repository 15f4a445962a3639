// Readers of outside input, driven with arbitrary bytes: each fuzz target runs
// one of them, and the test program replays the saved inputs through them.
#pragma once

#include <wx/debug.h>
#include <wx/string.h>

#include <string>
#include <string_view>
#include <vector>

namespace norvex_fuzz
{
using InputReader = void (*)(std::string_view bytes);

struct NamedReader
{
    const char* name; // the fuzz target's name and its folder under corpus/ and regressions/
    InputReader read;
};

// Every reader, one per fuzz target.
const std::vector<NamedReader>& AllReaders();

// The reader of a target, or nullptr.
InputReader FindReader(std::string_view name);

// Reports an expectation the code under test broke: the fuzz targets abort
// (libFuzzer keeps the input), the test program fails the current test.
void Fail(const std::string& what);

// While one lives, assertions are passed over instead of reported. Only for the
// toolkit's settings file parser: it asserts on some malformed files (a key with
// an empty name, a group header given twice) and then reads them on regardless.
class ToolkitAssertionsPassedOver
{
public:
    ToolkitAssertionsPassedOver();
    ~ToolkitAssertionsPassedOver();
    ToolkitAssertionsPassedOver(const ToolkitAssertionsPassedOver&) = delete;
    ToolkitAssertionsPassedOver& operator=(const ToolkitAssertionsPassedOver&) = delete;

private:
    wxAssertHandler_t m_previous;
};

// Bytes as the program would see them in a wxString: UTF-8 when they are
// valid UTF-8, else one character per byte.
wxString TextOf(std::string_view bytes);

void ReadSettingsFile(std::string_view bytes);
void ReadRouteTable(std::string_view bytes);
void ReadReportNumber(std::string_view bytes);
void ReadHighlightText(std::string_view bytes);
void ReadMungeText(std::string_view bytes);
void ReadSmtpReplies(std::string_view bytes);
void ReadWhoIsRegistry(std::string_view bytes);
void ReadIpv6Registry(std::string_view bytes);
void ReadIpLog(std::string_view bytes);
void ReadWhoIsAnswer(std::string_view bytes);
void ReadVersionPage(std::string_view bytes);
void ReadReceivedChain(std::string_view bytes);
void ReadEncodedParts(std::string_view bytes);
void ReadHelpBook(std::string_view bytes);
void ReadWhoIsReferral(std::string_view bytes);
void ReadAbuseContacts(std::string_view bytes);
void ReadLookupCache(std::string_view bytes);
void ReadIpv6Text(std::string_view bytes);
void ReadRdapBootstrap(std::string_view bytes);
void ReadRdapAnswer(std::string_view bytes);
void ReadAdvertisedSites(std::string_view bytes);
void ReadHostForms(std::string_view bytes);
void ReadDomainRdapAnswer(std::string_view bytes);
void ReadDomainCache(std::string_view bytes);
void ReadMailboxBytes(std::string_view bytes);
void ReadSpoolFile(std::string_view bytes);
void ReadOAuthAnswer(std::string_view bytes);
void ReadReportShapes(std::string_view bytes);
} // namespace norvex_fuzz
