#include "core/intake/QueueFields.h"

#include "core/text/GmimeObjects.h"

#include <algorithm>
#include <cstring>

namespace
{
// A header block longer than this is cut there: a queue row shows a line.
constexpr size_t kMaxHeaderBlock = 1024 * 1024;

std::string_view HeaderBlock(std::string_view message)
{
    size_t iEnd = std::min(message.find("\n\n"), message.find("\r\n\r\n"));
    if (iEnd != std::string_view::npos)
        iEnd += message[iEnd] == '\n' ? 1 : 2;
    return message.substr(0, std::min(iEnd, kMaxHeaderBlock));
}

std::int64_t UnixTime(GDateTime* time)
{
    if (!time)
        return 0;
    const std::int64_t iTime = g_date_time_to_unix(time);
    g_date_time_unref(time);
    return iTime;
}

std::int64_t ReceivedTime(GMimeObject* message)
{
    const char* received = g_mime_object_get_header(message, "Received");
    if (received)
        if (const char* date = std::strrchr(received, ';'))
            if (const std::int64_t iTime = UnixTime(g_mime_utils_header_decode_date(date + 1)))
                return iTime;
    GDateTime* date = g_mime_message_get_date(GMIME_MESSAGE(message));
    return date ? g_date_time_to_unix(date) : 0; // owned by the message
}
} // namespace

QueueFields ReadQueueFields(std::string_view message)
{
    InitialiseGmime();

    const std::string_view head = HeaderBlock(message);
    GObjectPtr<GMimeStream> stream(
        g_mime_stream_mem_new_with_buffer(reinterpret_cast<const char*>(head.data()), head.size()));
    GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
    GObjectPtr<GMimeMessage> parsed(g_mime_parser_construct_message(parser.get(), nullptr));
    QueueFields fields;
    if (!parsed)
        return fields;
    if (const char* subject = g_mime_message_get_subject(parsed.get()))
        fields.subject = subject;
    if (InternetAddressList* from = g_mime_message_get_from(parsed.get()))
        if (char* text = internet_address_list_to_string(from, nullptr, FALSE))
        {
            fields.from = text;
            g_free(text);
        }
    fields.iReceived = ReceivedTime(GMIME_OBJECT(parsed.get()));
    return fields;
}
