#include "core/update/VersionPage.h"

namespace
{
long ToNumber(const wxString& wsText)
{
    long lValue = 0;
    return wsText.ToLong(&lValue, 10) ? lValue : 0;
}
} // namespace

ProgramVersion ParseVersionPage(const wxString& wsPage)
{
    ProgramVersion version;
    const size_t nAt = wsPage.find("Latest Version");
    if (nAt == wxString::npos)
        return version;

    wxString wsText = wsPage.Mid(nAt).AfterFirst(':').BeforeFirst('<');
    wsText.Trim(true).Trim(false);

    const wxString wsRest = wsText.AfterFirst('.');
    version.lMajor = ToNumber(wsText.BeforeFirst('.'));
    version.lMinor = ToNumber(wsRest.BeforeFirst('.'));
    version.lBuild = ToNumber(wsRest.AfterFirst('.'));
    return version;
}

bool IsNewerVersion(const ProgramVersion& published, const ProgramVersion& own)
{
    if (published.lMajor != own.lMajor)
        return published.lMajor > own.lMajor;
    if (published.lMinor != own.lMinor)
        return published.lMinor > own.lMinor;
    return published.lBuild > own.lBuild;
}

wxString VersionPageUrl(const wxString& wsHost)
{
    return "http://" + wsHost + "/NorvexVer/Norvexversion.php";
}
