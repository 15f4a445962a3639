#include "whois/WhoIsResultScan.h"

#include <algorithm>
#include <unordered_set>

LineIndex::LineIndex(const wxString& text)
{
    m_lineStarts.push_back(0);
    size_t pos = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it, ++pos)
        if (*it == '\n')
            m_lineStarts.push_back(pos + 1);
}

int LineIndex::LineOf(size_t pos) const
{
    return static_cast<int>(std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), pos) - m_lineStarts.begin()) - 1;
}

std::vector<size_t> FindPlainOccurrences(const wxString& text, const wxString& pattern, bool bIgnoreCase)
{
    std::vector<size_t> found;
    if (pattern.empty())
        return found;
    const wxString haystack = bIgnoreCase ? text.Lower() : text;
    const wxString needle = bIgnoreCase ? pattern.Lower() : pattern;
    for (size_t from = haystack.find(needle); from != wxString::npos; from = haystack.find(needle, from + needle.length()))
        found.push_back(from);
    return found;
}

int PickAbuseAddress(const MatchList& emails, const MatchList& abuseMatches)
{
    std::unordered_set<int> abuseLines;
    for (const MatchRecord& abuse : abuseMatches)
        abuseLines.insert(abuse.iLine);
    int iAbuse = -1;
    for (size_t i = 0; i < emails.size(); ++i)
        if (abuseLines.count(emails[i].iLine))
            iAbuse = static_cast<int>(i);
    return iAbuse;
}

int PickScrollTarget(const MatchList& emails, int iAbuse, int iFirstPostmaster, int iFirstHostmaster)
{
    if (iAbuse >= 0)
        return emails[iAbuse].iStart;
    if (!emails.empty())
        return emails.front().iStart;
    if (iFirstPostmaster >= 0)
        return iFirstPostmaster;
    if (iFirstHostmaster >= 0)
        return iFirstHostmaster;
    return 0;
}
