#include "frame/PrefFont.h"

#include "config/Preferences.h"

#include <wx/fontenum.h>

wxFont FontFromPrefs(int ieName)
{
    const IniPrefEntry* d = g_iniPrefs.data + ieName;
    wxFont font(wxFontInfo(d[1].dataCurrent.lVal > 0 ? d[1].dataCurrent.lVal : 8).Family(wxFONTFAMILY_TELETYPE));
    // Setting a face the system lacks would spoil the font: the family stands in for it.
    if (wxFontEnumerator::IsValidFacename(d[0].dataCurrent.wsVal))
        font.SetFaceName(d[0].dataCurrent.wsVal);
    const int iWeight = wxFont::ConvertFromLegacyWeightIfNecessary(d[2].dataCurrent.lVal);
    font.SetNumericWeight(iWeight >= 1 && iWeight <= 1000 ? iWeight : int(wxFONTWEIGHT_NORMAL));
    const int iStyle = d[3].dataCurrent.lVal;
    font.SetStyle(iStyle == wxFONTSTYLE_ITALIC || iStyle == wxFONTSTYLE_SLANT ? static_cast<wxFontStyle>(iStyle)
                                                                                : wxFONTSTYLE_NORMAL);
    return font;
}

void StoreFontPrefs(int ieName, const wxFont& font)
{
    IniPrefEntry* d = g_iniPrefs.data + ieName;
    d[0].dataCurrent.wsVal = font.GetFaceName();
    d[1].dataCurrent.lVal = font.GetPointSize();
    d[2].dataCurrent.lVal = font.GetWeight();
    d[3].dataCurrent.lVal = font.GetStyle();
}
