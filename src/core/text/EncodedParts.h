// Text parts of a message written in base64 or quoted-printable: munging
// decodes them to look for the user's addresses, and a part that holds one
// is put back as its decoded text (UTF-8), its headers changed to say so.
#pragma once

#include "core/text/MailHeaders.h"
#include "core/text/TextEdit.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class PartOutcome
{
    Decoded,        // held an address: replaced by its decoded text
    Undecodable,    // its transfer encoding is broken; left as it is
    UnknownCharset, // decoded, it holds an address, but its character set cannot be read; left as it is
};

struct EncodedPartNote
{
    PartOutcome outcome;
    size_t iLine = 0;     // the first line of the part's headers
    std::string encoding; // "base64" or "quoted-printable"
    std::string charset;  // as the part names it
};

struct EncodedPartPlan
{
    TextEdits edits; // in order, not overlapping
    std::vector<EncodedPartNote> notes;
};

// Walks the message's MIME structure (multipart parts, attached messages),
// decodes every encoded text part, and plans its replacement when
// holdsAddress says its decoded text gives an address away. Parts that are
// not text (attachments) are never touched.
EncodedPartPlan PlanEncodedPartDecoding(std::string_view message,
                                        const std::function<bool(std::string_view)>& holdsAddress);

// Calls visit with the header block of the message and of each of its parts
// and attached messages, in the order they are written.
void ForEachHeaderBlock(std::string_view message, const std::function<void(const HeaderBlock&)>& visit);

// Quoted-printable as RFC 2045 writes it; false when the text is not that.
bool DecodeQuotedPrintable(std::string_view text, std::string* decoded);
