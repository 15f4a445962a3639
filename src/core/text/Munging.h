// Hiding the victim's mailbox in a message: the recipient headers are blanked
// and the mailbox name of the "To: " address is replaced everywhere by a marker.
// Works on UTF-8 bytes; lines end in LF, CR LF or a lone CR and count from 0.
#pragma once

#include "core/text/OwnAddresses.h"
#include "core/text/TextEdit.h"

#include <string>
#include <string_view>
#include <vector>

struct MungeWords
{
    std::string marker;               // "**Deleted**"
    std::string toHeader;             // "To: "
    std::vector<std::string> others;  // "Cc: ", "X-Envelope-To: ", ... "Delivered-To: "
};

struct MungePlan
{
    TextEdits edits;
    // For each edit, the line it is noted under in "Munged line %d".
    std::vector<int> lines;
};

// The header block (line 0 up to the first empty line): each "To: " header that
// holds an e-mail address and each other recipient header gets the marker as its
// value, a folded header becoming one line. `mailbox` receives the name before
// "@" of the last "To: " address found (empty when none).
MungePlan PlanHeaderMunge(std::string_view text, const MungeWords& words, std::string* mailbox);

// Every occurrence of the mailbox name, case-sensitive, in the whole text.
MungePlan PlanMailboxMunge(std::string_view text, std::string_view mailbox, std::string_view marker);

// Every place where one of the user's own addresses is written (see
// FindOwnAddresses), in the whole text.
MungePlan PlanOwnAddressMunge(std::string_view text, const std::vector<OwnAddress>& addresses, std::string_view marker);

// The text with every occurrence of the mailbox name (when not empty) and
// every place one of the user's addresses is written replaced by the marker.
std::string MungedText(std::string_view text, std::string_view mailbox, const std::vector<OwnAddress>& addresses,
                       std::string_view marker);

// The encoded words of every header block (the message's, its parts' and
// attached messages'): a run of words whose decoded text holds the mailbox
// name or one of the user's addresses is replaced by that text munged, written
// as it is when it is printable ASCII, else as UTF-8 encoded words. Damaged
// words (a broken encoding, a character set that cannot be read, a word cut by
// a fold) are decoded as far as they go, so that no mail program finds an
// address in what is left; where the words cannot be told apart, the marker
// replaces all of them.
MungePlan PlanEncodedWordMunge(std::string_view text, std::string_view mailbox, const std::vector<OwnAddress>& addresses,
                               std::string_view marker);
