// Reading a WhoIs answer: plain-text occurrences, line numbers and the
// choice of the abuse address and of the place to scroll to.
#pragma once

#include "frame/MyFrame.h"

#include <wx/string.h>

#include <vector>

// Line numbers (from 0) of character positions in one text.
class LineIndex
{
public:
    explicit LineIndex(const wxString& text);
    int LineOf(size_t pos) const;

private:
    std::vector<size_t> m_lineStarts;
};

// Start positions of the occurrences of a pattern, each search resuming at
// the end of the previous occurrence; with bIgnoreCase both sides compare
// in lower case.
std::vector<size_t> FindPlainOccurrences(const wxString& text, const wxString& pattern, bool bIgnoreCase);

// The e-mail match that shares a line with an abuse match (the last such in
// the text), or -1.
int PickAbuseAddress(const MatchList& emails, const MatchList& abuseMatches);

// Where the view goes after a query: the abuse address, else the first
// e-mail address, else the first "postmaster", else the first "hostmaster", else 0.
int PickScrollTarget(const MatchList& emails, int iAbuse, int iFirstPostmaster, int iFirstHostmaster);
