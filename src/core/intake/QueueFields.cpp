/*
 * Picks four headers out of a message and decodes them for display with GMime's small decoders.
 * FirstHeaders collects the raw unfolded values; ReceivedTime and FirstMailbox turn them into a
 * time and a sender. Both public functions initialise GMime before they decode, and both take the
 * time the same way, so a row's date agrees whichever was called.
 */
#include "core/intake/QueueFields.h"

#include "core/text/MailHeaders.h"

#include "core/text/GmimeObjects.h"

#include <cstring>
#include <memory>

#include <strings.h>

namespace
{
struct FreeString
{
    void operator()(char* text) const { g_free(text); }
};
using OwnedText = std::unique_ptr<char, FreeString>;

// The first header of each name, unfolded.
struct RawFields
{
    std::string received, date, from, subject;
};

RawFields FirstHeaders(std::string_view message)
{
    RawFields raw;
    const HeaderBlock block = ReadHeaderBlock(message);
    // A field is filled only while it is empty, so the topmost header with a value wins. Lengths
    // are compared before the letters, or "Date" would also match a longer name that begins with
    // it.
    for (const MailHeader& header : block.headers)
        for (auto [name, field] : {std::pair{"Received", &raw.received}, std::pair{"Date", &raw.date},
                                   std::pair{"From", &raw.from}, std::pair{"Subject", &raw.subject}})
            if (field->empty() && header.name.size() == std::strlen(name) &&
                strncasecmp(header.name.data(), name, header.name.size()) == 0)
                *field = UnfoldedValue(message, header);
    return raw;
}

// Gives 0 for an empty text or one GMime cannot read as a date, which callers take as no date.
std::int64_t UnixTime(const std::string& text)
{
    GDateTime* time = text.empty() ? nullptr : g_mime_utils_header_decode_date(text.c_str());
    if (!time)
        return 0;
    const std::int64_t iTime = g_date_time_to_unix(time);
    g_date_time_unref(time);
    return iTime;
}
// "Name <address>" of the first address, as written: the address is not
// turned into Unicode (a spammer's look-alike domain shows as it is sent).
std::string FirstMailbox(InternetAddressList* list)
{
    if (internet_address_list_length(list) < 1)
        return {};
    InternetAddress* first = internet_address_list_get_address(list, 0);
    std::string address;
    // An address group has no address of its own, so the text stays empty and the group's name
    // alone is returned.
    if (INTERNET_ADDRESS_IS_MAILBOX(first))
        address = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(first));
    const char* name = internet_address_get_name(first);
    if (!name || !*name)
        return address;
    return address.empty() ? std::string(name) : std::string(name) + " <" + address + ">";
}
std::int64_t ReceivedTime(const RawFields& raw)
{
    // The date of a Received header follows its last semicolon: "by host; Mon, 1 Jan 2024 00:00:00
    // +0000" leaves the part from " Mon" on. Searching from the end passes over semicolons in
    // earlier comments. Without a semicolon or a readable date the Date header is used.
    const size_t iSemicolon = raw.received.rfind(';');
    const std::int64_t iReceived = iSemicolon == std::string::npos ? 0 : UnixTime(raw.received.substr(iSemicolon + 1));
    return iReceived ? iReceived : UnixTime(raw.date);
}

} // namespace

std::int64_t ReadReceivedTime(std::string_view message)
{
    InitialiseGmime();
    return ReceivedTime(FirstHeaders(message));
}

// Building a whole message object for each row costs many times more than
// these few decoders on the four headers a row shows.
QueueFields ReadQueueFields(std::string_view message)
{
    InitialiseGmime();
    const RawFields raw = FirstHeaders(message);
    QueueFields fields;
    fields.iReceived = ReceivedTime(raw);
    if (!raw.subject.empty())
        if (OwnedText subject{g_mime_utils_header_decode_text(nullptr, raw.subject.c_str())})
            fields.subject = subject.get();
    if (!raw.from.empty())
        if (InternetAddressList* from = internet_address_list_parse(nullptr, raw.from.c_str()))
        {
            // The text is copied out before the list is released, as the names and addresses
            // belong to the list.
            fields.from = FirstMailbox(from);
            g_object_unref(from);
        }
    return fields;
}
