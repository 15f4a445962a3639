#include "frame/ClipboardText.h"

#include "core/text/TextDecoding.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace
{
#ifdef __WXGTK__
// A text format's bytes exactly as the clipboard's owner sent them. Using the
// toolkit's own text formats keeps its tolerance of an empty text.
class ClipboardBytes : public wxDataObjectSimple
{
public:
    explicit ClipboardBytes(const wxDataFormat& format) : wxDataObjectSimple(format) {}

    size_t GetDataSize() const override { return m_bytes.size(); }
    bool GetDataHere(void* buf) const override
    {
        m_bytes.copy(static_cast<char*>(buf), m_bytes.size());
        return true;
    }
    bool SetData(size_t len, const void* buf) override
    {
        m_bytes.assign(static_cast<const char*>(buf), len);
        return true;
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};
#endif
} // namespace

bool ReadClipboardText(std::string& utf8)
{
#ifdef __WXGTK__
    // UTF8_STRING first; a Latin-1 STRING only when that is all there is.
    for (const wxDataFormat& format : {wxDataFormat(wxDF_UNICODETEXT), wxDataFormat(wxDF_TEXT)})
    {
        ClipboardBytes data(format);
        if (wxTheClipboard->IsSupported(format) && wxTheClipboard->GetData(data))
        {
            utf8 = Utf8OrLatin1(data.Bytes());
            return true;
        }
    }
    return false;
#else
    wxTextDataObject data;
    if ((!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && !wxTheClipboard->IsSupported(wxDF_TEXT)) ||
        !wxTheClipboard->GetData(data))
        return false;
    const wxScopedCharBuffer bytes = data.GetText().utf8_str();
    utf8.assign(bytes.data(), bytes.length());
    return true;
#endif
}
