// Munging a whole message: the one order every caller uses (the window, the
// command line, the tests and the fuzz targets), on any text that can show
// its bytes and take edits.
#pragma once

#include "core/text/EncodedParts.h"
#include "core/text/Munging.h"
#include "core/text/OwnAddresses.h"
#include "core/text/TextEdit.h"

#include <wx/string.h>

#include <string>
#include <string_view>
#include <vector>

// The text being munged: the window's field edits in place (its colours stay
// outside the edits), the command line and the tests a plain string.
class MungeTarget
{
public:
    virtual ~MungeTarget() = default;
    virtual std::string_view Bytes() const = 0;
    virtual void Replace(const TextEdits& edits) = 0;
};

class StringMungeTarget : public MungeTarget
{
public:
    explicit StringMungeTarget(std::string text) : m_text(std::move(text)) {}
    std::string_view Bytes() const override { return m_text; }
    void Replace(const TextEdits& edits) override { m_text = ApplyEdits(m_text, edits); }
    std::string& Text() { return m_text; }

private:
    std::string m_text;
};

// What munging did, for the report log.
struct MungeNotes
{
    std::vector<EncodedPartNote> parts; // encoded text parts decoded or left
    std::vector<int> lines;             // the lines that were munged, in pass order
};

// The words munging writes and looks for, as the program shows them.
MungeWords DefaultMungeWords();

// Decodes the encoded text parts that hold an address to hide, then blanks
// the recipient headers, munges encoded header words, the "To: " mailbox
// name and the user's own addresses, in that order (each pass sees the text
// the one before left).
MungeNotes MungeMessage(MungeTarget& target, const MungeWords& words, const std::vector<OwnAddress>& own);

// The notes as report log lines, each ending in a line break.
wxString MungeNotesText(const MungeNotes& notes);
