#include "frame/PrefFont.h"

#include <wx/fontenum.h>

wxFont FontFromPrefs(const Preferences& prefs, const FontSettings& keys)
{
    const int iSize = prefs.Get(keys.size);
    wxFont font(wxFontInfo(iSize > 0 ? iSize : 8).Family(wxFONTFAMILY_TELETYPE));
    // Setting a face the system lacks would spoil the font: the family stands in for it.
    if (wxFontEnumerator::IsValidFacename(prefs.Get(keys.name)))
        font.SetFaceName(prefs.Get(keys.name));
    const int iWeight = wxFont::ConvertFromLegacyWeightIfNecessary(prefs.Get(keys.weight));
    font.SetNumericWeight(iWeight >= 1 && iWeight <= 1000 ? iWeight : int(wxFONTWEIGHT_NORMAL));
    const int iStyle = prefs.Get(keys.style);
    font.SetStyle(iStyle == wxFONTSTYLE_ITALIC || iStyle == wxFONTSTYLE_SLANT ? static_cast<wxFontStyle>(iStyle)
                                                                                : wxFONTSTYLE_NORMAL);
    return font;
}

void StoreFontPrefs(Preferences& prefs, const FontSettings& keys, const wxFont& font)
{
    prefs.Set(keys.name, font.GetFaceName());
    prefs.Set(keys.size, font.GetPointSize());
    prefs.Set(keys.weight, static_cast<int>(font.GetWeight()));
    prefs.Set(keys.style, static_cast<int>(font.GetStyle()));
}
