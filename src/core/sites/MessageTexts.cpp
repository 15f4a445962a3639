#include "core/sites/MessageTexts.h"

#include "core/text/TextDecoding.h"

#include "core/text/GmimeObjects.h"

namespace
{
// Text pasted without a mail's headers (a line such as "http://..." reads
// as a header to a parser) is searched as it is.
bool LooksLikeMail(GMimeMessage* message)
{
    for (const char* szHeader : {"From", "Received", "Content-Type", "MIME-Version", "Subject", "Date", "To"})
        if (g_mime_object_get_header(GMIME_OBJECT(message), szHeader))
            return true;
    return false;
}

struct Collected
{
    std::vector<MessageText> texts;
};

std::string DecodedContent(GMimePart* part)
{
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content)
        return {};
    GObjectPtr<GMimeStream> sink(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(content, sink.get());
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(sink.get()));
    return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

void CollectTextPart(GMimeObject* /*parent*/, GMimeObject* object, gpointer data)
{
    if (!GMIME_IS_PART(object) || GMIME_IS_MULTIPART(object))
        return;
    GMimeContentType* type = g_mime_object_get_content_type(object);
    if (!type || !g_mime_content_type_is_type(type, "text", "*"))
        return;
    const bool bHtml = g_mime_content_type_is_type(type, "text", "html");
    if (!bHtml && !g_mime_content_type_is_type(type, "text", "plain"))
        return;
    const std::string decoded = DecodedContent(GMIME_PART(object));
    const char* szCharset = g_mime_content_type_get_parameter(type, "charset");
    MessageText text;
    text.bHtml = bHtml;
    if (!ToUtf8(decoded, szCharset ? szCharset : "", &text.utf8))
        text.utf8 = Utf8OrLatin1(decoded);
    static_cast<Collected*>(data)->texts.push_back(std::move(text));
}
} // namespace

std::vector<MessageText> ReadMessageTexts(std::string_view message)
{
    InitialiseGmime();
    Collected collected;
    GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(message.data(), message.size()));
    GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    GObjectPtr<GMimeMessage> parsed(g_mime_parser_construct_message(parser.get(), nullptr));
    // Calls back for the top part too, and for every part of every multipart.
    if (parsed && LooksLikeMail(parsed.get()))
        g_mime_message_foreach(parsed.get(), CollectTextPart, &collected);
    if (collected.texts.empty())
        collected.texts.push_back({false, Utf8OrLatin1(message)});
    return collected.texts;
}
