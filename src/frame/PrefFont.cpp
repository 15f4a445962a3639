#include "frame/PrefFont.h"

#include "core/config/Preferences.h"

#include <wx/fontenum.h>

wxFont FontFromPrefs(int ieName)
{
    // The four entries of a font follow each other: name, size, weight, style.
    const int iSize = PrefLong(ieName + 1);
    wxFont font(wxFontInfo(iSize > 0 ? iSize : 8).Family(wxFONTFAMILY_TELETYPE));
    // Setting a face the system lacks would spoil the font: the family stands in for it.
    if (wxFontEnumerator::IsValidFacename(PrefText(ieName)))
        font.SetFaceName(PrefText(ieName));
    const int iWeight = wxFont::ConvertFromLegacyWeightIfNecessary(PrefLong(ieName + 2));
    font.SetNumericWeight(iWeight >= 1 && iWeight <= 1000 ? iWeight : int(wxFONTWEIGHT_NORMAL));
    const int iStyle = PrefLong(ieName + 3);
    font.SetStyle(iStyle == wxFONTSTYLE_ITALIC || iStyle == wxFONTSTYLE_SLANT ? static_cast<wxFontStyle>(iStyle)
                                                                                : wxFONTSTYLE_NORMAL);
    return font;
}

void StoreFontPrefs(int ieName, const wxFont& font)
{
    SetPrefText(ieName, font.GetFaceName());
    SetPrefLong(ieName + 1, font.GetPointSize());
    SetPrefLong(ieName + 2, font.GetWeight());
    SetPrefLong(ieName + 3, font.GetStyle());
}
