#include "frame/ClipboardText.h"

#include "core/text/TextDecoding.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

bool ReadClipboardText(std::string& utf8)
{
    // The X selection targets of text, the ones that name UTF-8 first.
    static const char* const kTextTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8", "STRING", "TEXT",
                                               "text/plain"};
    for (const char* target : kTextTargets)
    {
        const wxDataFormat format(target);
        if (!wxTheClipboard->IsSupported(format))
            continue;
        wxCustomDataObject data(format);
        if (!wxTheClipboard->GetData(data))
            continue;
        utf8 = Utf8OrLatin1(std::string_view(static_cast<const char*>(data.GetData()), data.GetSize()));
        return true;
    }
    return false;
}
