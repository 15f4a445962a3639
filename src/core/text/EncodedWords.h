// Encoded words of mail headers ("=?utf-8?B?...?=", "=?iso-8859-1?Q?...?="),
// which carry text that is not ASCII, and the addressee of many a
// personalised spam: munging decodes them to look for the user's addresses.
#pragma once

#include "core/text/TextMatcher.h"

#include <string>
#include <string_view>
#include <vector>

struct EncodedWordRun
{
    ByteRange range;  // from the first word's "=?" to the last word's "?="
    std::string text; // the words decoded and joined, as UTF-8
    bool bCertain = true; // every word decoded by the rules and read in its character set
};

// The runs of encoded words in a header's text. Words with only blanks and
// line folds between them make one run, since those blanks are not part of
// the text they decode to. A word that does not decode (broken encoding, a
// character set that cannot be read) is passed over and ends a run.
std::vector<EncodedWordRun> FindEncodedWords(std::string_view text);

// The runs as a forgiving reader may show them, for munging: every word with
// only blanks and folds before the next is in the run. A word cut by a fold,
// whose encoding is broken, or whose character set cannot be read is decoded
// as far as it goes (bytes not UTF-8 read as Latin-1) and leaves its run
// uncertain.
std::vector<EncodedWordRun> FindEncodedWordsForgivingly(std::string_view text);

// The UTF-8 text as base64 encoded words, split between characters so that
// each word stays within 75 characters, blanks between them.
std::string EncodeWords(std::string_view utf8);
