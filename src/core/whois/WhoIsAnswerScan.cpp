#include "core/whois/WhoIsAnswerScan.h"

#include <map>
#include <vector>

namespace
{
const char* const kAbuseContactFor = "% abuse contact for '";
const char* const kNoAbuseContact = "% no abuse contact registered";

// Words that mark a value as withheld or made up.
const char* const kPlaceholders[] = {"redacted", "privacy", "withheld", "not disclosed", "notdisclosed",
                                     "placeholder", "please query", "no-reply", "noreply", "invalid"};

struct Field
{
    wxString wsKey;  // lower case
    wxString wsValue;
    int iRecord;     // records are separated by blank lines
};

// "key: value" lines, and the lines that start with "%".
void ReadLines(const wxString& wsAnswer, std::vector<Field>& fields, std::vector<wxString>& comments)
{
    int iRecord = 0;
    size_t start = 0;
    while (start <= wsAnswer.length())
    {
        size_t end = wsAnswer.find_first_of("\r\n", start);
        if (end == wxString::npos)
            end = wsAnswer.length();
        const wxString wsLine = wsAnswer.substr(start, end - start).Strip(wxString::both);
        start = end + 1;
        if (wsLine.empty())
        {
            ++iRecord;
            continue;
        }
        if (wsLine[0] == '%' || wsLine[0] == '#')
        {
            comments.push_back(wsLine);
            continue;
        }
        const int iColon = wsLine.Find(':');
        if (iColon <= 0)
            continue;
        fields.push_back({wsLine.Left(iColon).Strip(wxString::trailing).Lower(),
                          wsLine.Mid(iColon + 1).Strip(wxString::both), iRecord});
    }
}

void AddContact(WhoIsAnswerScan& scan, wxString wsAddress)
{
    wsAddress.Trim(true).Trim(false);
    if (IsUsableAbuseAddress(wsAddress) && scan.abuseContacts.Index(wsAddress, false) == wxNOT_FOUND)
        scan.abuseContacts.Add(wsAddress);
}

// The address of the record whose handle is wsHandle: its abuse mailbox, else its e-mail.
wxString HandleAddress(const std::vector<Field>& fields, const wxString& wsHandle)
{
    for (const Field& record : fields)
    {
        if ((record.wsKey != "nic-hdl" && record.wsKey != "nic-hdl-br") || record.wsValue.CmpNoCase(wsHandle) != 0)
            continue;
        wxString wsMail;
        for (const Field& field : fields)
        {
            if (field.iRecord != record.iRecord)
                continue;
            if (field.wsKey == "abuse-mailbox")
                return field.wsValue;
            if (field.wsKey == "e-mail" && wsMail.empty())
                wsMail = field.wsValue;
        }
        if (!wsMail.empty())
            return wsMail;
    }
    return wxString();
}

wxString RangeText(const Field& field)
{
    if (field.wsKey == "inetnum" || field.wsKey == "inet6num" || field.wsKey == "netrange")
        return field.wsValue;
    // rwhois: "network:IP-Network:192.0.2.0/24"
    wxString wsRest;
    if (field.wsKey == "network" && field.wsValue.Lower().StartsWith("ip-network:", &wsRest))
        return field.wsValue.Right(wsRest.length());
    return wxString();
}
} // namespace

bool IsUsableAbuseAddress(const wxString& wsAddress)
{
    const int iAt = wsAddress.Find('@');
    if (iAt <= 0 || wsAddress.Find('@', true) != iAt || wsAddress.length() > 254)
        return false;
    const wxString wsDomain = wsAddress.Mid(iAt + 1);
    if (wsDomain.Find('.') == wxNOT_FOUND || wsDomain.StartsWith(".") || wsDomain.EndsWith("."))
        return false;
    for (wxUniChar ch : wsAddress)
        if (ch <= ' ' || ch == '<' || ch == '>' || ch == '\'' || ch == '"' || ch == ',' || ch == ';')
            return false;
    const wxString wsLower = wsAddress.Lower();
    for (const char* placeholder : kPlaceholders)
        if (wsLower.Contains(placeholder))
            return false;
    return true;
}

WhoIsAnswerScan ScanWhoIsAnswer(const wxString& wsAnswer)
{
    WhoIsAnswerScan scan;
    std::vector<Field> fields;
    std::vector<wxString> comments;
    ReadLines(wsAnswer, fields, comments);

    for (const wxString& wsComment : comments)
    {
        const wxString wsLower = wsComment.Lower();
        wxString wsRest;
        if (wsLower.StartsWith(kNoAbuseContact))
            scan.bNoneRegistered = true;
        else if (wsLower.StartsWith(kAbuseContactFor, &wsRest))
        {
            wsRest = wsComment.Right(wsRest.length());
            // "... '<range>' is '<address>'": the address is the last quoted text.
            const int iClose = wsRest.Find('\'', true);
            const int iOpen = iClose > 0 ? wsRest.Left(iClose).Find('\'', true) : wxNOT_FOUND;
            if (iOpen != wxNOT_FOUND && wsRest.Left(iOpen).EndsWith("' is "))
                AddContact(scan, wsRest.SubString(iOpen + 1, iClose - 1));
        }
    }
    // Records run from the least to the most specific: the last ones first.
    for (auto field = fields.rbegin(); field != fields.rend(); ++field)
    {
        if (field->wsKey == "orgabuseemail" || field->wsKey == "rabuseemail" || field->wsKey == "abuse-mailbox")
            AddContact(scan, field->wsValue);
        else if (field->wsKey == "abuse-c")
            AddContact(scan, HandleAddress(fields, field->wsValue));
        else if (field->wsKey == "network" && field->wsValue.BeforeFirst(':').Lower().Contains("abuse"))
            AddContact(scan, field->wsValue.AfterFirst(':'));  // rwhois: "network:Abuse-Contact:<address>"
    }
    for (const Field& field : fields)
    {
        const wxString wsRange = RangeText(field);
        if (!wsRange.empty())
        {
            const NetworkRange range = ParseNetworkRange(wsRange);
            if (range.bValid)
                scan.range = range;
        }
    }
    return scan;
}
