#include "core/whois/WhoIsAnswerScan.h"

#include <map>
#include <vector>

namespace
{
// wxString constants: comparing with a char literal converts it on every call,
// which counts on answers of megabytes.
const wxString kAbuseContactFor = "% abuse contact for '";
const wxString kNoAbuseContact = "% no abuse contact registered";

// Words that mark a value as withheld or made up.
const wxString kPlaceholders[] = {"redacted", "privacy", "withheld", "not disclosed", "notdisclosed",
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
        static const wxString kLineEnds = "\r\n";
        size_t end = wsAnswer.find_first_of(kLineEnds, start);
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

// Each record's handle (lower case) with the address it gives: its abuse
// mailbox, else its e-mail. Built once, so resolving handles stays linear.
std::map<wxString, wxString> HandleAddresses(const std::vector<Field>& fields)
{
    static const wxString kNicHdl = "nic-hdl", kNicHdlBr = "nic-hdl-br", kAbuseMailbox = "abuse-mailbox",
                          kEmail = "e-mail";
    std::map<int, wxString> handleOfRecord, mailboxOfRecord, emailOfRecord;
    for (const Field& field : fields)
    {
        if (field.wsKey == kNicHdl || field.wsKey == kNicHdlBr)
            handleOfRecord.emplace(field.iRecord, field.wsValue.Lower());
        else if (field.wsKey == kAbuseMailbox)
            mailboxOfRecord.emplace(field.iRecord, field.wsValue);
        else if (field.wsKey == kEmail)
            emailOfRecord.emplace(field.iRecord, field.wsValue);
    }
    std::map<wxString, wxString> addresses;
    for (const auto& [iRecord, wsHandle] : handleOfRecord)
    {
        const auto mailbox = mailboxOfRecord.find(iRecord);
        const auto email = emailOfRecord.find(iRecord);
        if (mailbox != mailboxOfRecord.end())
            addresses.emplace(wsHandle, mailbox->second);
        else if (email != emailOfRecord.end())
            addresses.emplace(wsHandle, email->second);
    }
    return addresses;
}

wxString RangeText(const Field& field)
{
    static const wxString kInetnum = "inetnum", kInet6num = "inet6num", kNetRange = "netrange", kNetwork = "network",
                          kIpNetwork = "ip-network:";
    if (field.wsKey == kInetnum || field.wsKey == kInet6num || field.wsKey == kNetRange)
        return field.wsValue;
    // rwhois: "network:IP-Network:192.0.2.0/24"
    wxString wsRest;
    if (field.wsKey == kNetwork && field.wsValue.Lower().StartsWith(kIpNetwork, &wsRest))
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
    for (const wxString& placeholder : kPlaceholders)
        if (wsLower.Contains(placeholder))
            return false;
    return true;
}

WhoIsAnswerScan ScanWhoIsAnswer(const wxString& wsAnswer, const IpBytes* pAsked)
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
    static const wxString kOrgAbuseEmail = "orgabuseemail", kRAbuseEmail = "rabuseemail",
                          kAbuseMailbox = "abuse-mailbox", kAbuseC = "abuse-c", kNetwork = "network", kAbuse = "abuse";
    std::map<wxString, wxString> handles;
    bool bHandlesRead = false;
    // Records run from the least to the most specific: the last ones first.
    for (auto field = fields.rbegin(); field != fields.rend(); ++field)
    {
        if (field->wsKey == kOrgAbuseEmail || field->wsKey == kRAbuseEmail || field->wsKey == kAbuseMailbox)
            AddContact(scan, field->wsValue);
        else if (field->wsKey == kAbuseC)
        {
            if (!bHandlesRead)
                handles = HandleAddresses(fields);
            bHandlesRead = true;
            const auto address = handles.find(field->wsValue.Lower());
            if (address != handles.end())
                AddContact(scan, address->second);
        }
        else if (field->wsKey == kNetwork && field->wsValue.BeforeFirst(':').Lower().Contains(kAbuse))
            AddContact(scan, field->wsValue.AfterFirst(':'));  // rwhois: "network:Abuse-Contact:<address>"
    }
    NetworkRange holding;
    for (const Field& field : fields)
    {
        const wxString wsRange = RangeText(field);
        if (wsRange.empty())
            continue;
        const NetworkRange range = ParseNetworkRange(wsRange);
        if (!range.bValid)
            continue;
        scan.range = range;
        if (pAsked && range.Contains(*pAsked) && (!holding.bValid || range.IsNarrowerThan(holding)))
            holding = range;
    }
    if (holding.bValid)
        scan.range = holding;
    return scan;
}
