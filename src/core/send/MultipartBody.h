// The body of a multipart message (RFC 2046) from its parts, with a boundary
// that no line of any part holds.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

struct MimePart
{
    wxArrayString headers;
    // The part's lines; the line break before the next boundary belongs to
    // the boundary, so a part that ends in a line break ends with "".
    wxArrayString lines;
};

struct MultipartMessage
{
    wxString wsContentType; // the value of the message's Content-Type header
    wxArrayString lines;    // the message's body, line by line
};

// wsType is "multipart/mixed" or the like with its own parameters
// ("multipart/report; report-type=..."); the boundary parameter is added.
// The preface is what a reader without MIME sees first.
MultipartMessage ComposeMultipart(const wxString& wsType, const wxString& wsPreface,
                                  const std::vector<MimePart>& parts);

// A text/plain part of these lines, in us-ascii or utf-8 as they need.
MimePart TextPart(const wxArrayString& lines);

// A message/rfc822 part holding the original; its first line is left out
// when it is an mbox separator ("From ..."), which is no part of the message.
MimePart MessagePart(const wxArrayString& original, const wxString& wsDisposition);
