// Replacing the local registry file by a newer web copy.
#include "frame/MyFrame.h"

#include "app/Norvex.h"
#include "core/config/DataDir.h"
#include "core/config/Preferences.h"
#include "core/net/StopSignal.h"
#include "core/whois/IanaLookupFiles.h"
#include "core/whois/RegistryUpdate.h"
#include "frame/WorkWithProgress.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace
{
// A download the transfer removed already is no error.
void RemoveDownload(const wxString& wsPath)
{
    if (wxFileExists(wsPath))
        wxRemoveFile(wsPath);
}
} // namespace

// Returns the name of the registry file in use afterwards, the same as before if nothing was
// installed.
wxString MyFrame::CheckRegistryNow()
{
    CheckIanaUpdate(false);
    return m_prefs.Get(Pref::IanaDataFile);
}

// Downloads first, then compares dates, and installs only if the user agrees. bQuiet holds back
// two boxes: "you have the latest" and "not a registry". The question about a missing file, the
// update question and download errors appear regardless.
void MyFrame::CheckIanaUpdate(bool bQuiet)
{
    const wxString wsDataDir = DataDir();
    // The download gets a name of its own, so the registry in use stays untouched until
    // InstallIanaUpdate renames the new file.
    const wxString wsDownloadPath = wsDataDir + wxFILE_SEP_PATH + "latest.xml";
    const wxString wsCurrentFile = m_prefs.Get(Pref::IanaDataFile);
    const wxString wsCurrentPath = wsDataDir + wxFILE_SEP_PATH + wsCurrentFile;

    SetStatus(_("Checking for IANA updates"), 1);

    wxString wsCurrentDate;
    if (wxFileExists(wsCurrentPath))
        ReadRegistryUpdated(wsCurrentPath, wsCurrentDate);
    else
    {
        if (wxMessageBox(_("Can't find file: \n") + wsDataDir + wxFILE_SEP_PATH + "\n    " + wsCurrentFile +
                             _("\nWill try to obtain the latest version from IANA"),
                         _("Notice"), wxOK | wxCANCEL | wxICON_INFORMATION, this) != wxOK)
            return;
        // An early date in place of the missing file's own, so that a registry dated, say,
        // 2024-05-01 counts as newer and the update question follows.
        wsCurrentDate = "0000-01-01";
    }

    wxString wsNewDate;
    bool bRegistry = false;
    // On false, FetchIanaRegistry has already told the user why.
    if (!FetchIanaRegistry(wsDownloadPath, wsNewDate, bRegistry))
        return;
    if (bRegistry)
    {
        if (IsRegistryDateEarlier(wsCurrentDate, wsNewDate))
        {
            const int iAnswer = wxMessageBox(_("A new version of the IANA data file is available!\n") + wsCurrentDate +
                                                 _(" - Current file date\n") + wsNewDate + _(" - New file date\n\n   Update?"),
                                             _("Notice!"), wxYES_NO | wxICON_QUESTION, this);
            if (iAnswer == wxYES)
                InstallIanaUpdate(wsDownloadPath, wsNewDate);
        }
        else
        {
            RemoveDownload(wsDownloadPath);
            if (!bQuiet)
                wxMessageBox(_("You have the latest IANA data file!\n"), _("Notice!"), wxOK | wxICON_INFORMATION, this);
        }
    }
    else
    {
        // A web page or an error answer instead of the registry: nothing of it is kept.
        RemoveDownload(wsDownloadPath);
        const wxString wsNotRegistry = wxString::Format(
            _("The file downloaded from %s is not IANA's registry; it was removed."), m_prefs.Get(Pref::IanaUrl));
        GetReportLogPane()->AppendText(wsNotRegistry + "\n");
        if (!bQuiet)
            wxMessageBox(wsNotRegistry, _("Error"), wxOK | wxICON_ERROR, this);
        SetStatus(wsNotRegistry, 1);
        // Returns early so that the message just set in the status bar is not cleared by the last
        // line.
        return;
    }
    SetStatus(wxEmptyString, 1);
}

// True means the download ended with an answer, not that the answer is a registry; bRegistry says
// that. An HTTP error page gives true with bRegistry false, and the caller then has to remove the
// file. On a stop or a failed transfer it informs the user itself and returns false.
bool MyFrame::FetchIanaRegistry(const wxString& wsDownloadPath, wxString& wsNewDate, bool& bRegistry)
{
    // Preferences are read before the work starts, so the worker uses these copies and never
    // touches m_prefs.
    const wxString wsUrl = m_prefs.Get(Pref::IanaUrl);
    const wxString wsBootstrapUrl = m_prefs.Get(Pref::RdapBootstrapUrl);
    const wxString wsIpv6Url = m_prefs.Get(Pref::IanaIpv6Url);
    const wxString wsDataDir = DataDir();
    RegistryDownload download;
    std::vector<LookupFileRefresh> refreshed;
    // Off the window's thread: the window stays drawn, and Cancel stops it.
    const bool bFinished = RunWithProgress(
        this, _("IANA registry"), _("Downloading IANA's registry and the lookup files ..."),
        [&](const StopSignal& stop) {
            // The work fills these locals by reference, so it must not outlive this call. The
            // lookup files are refreshed only after the registry was fetched and no stop was
            // raised.
            download = DownloadRegistry(wsUrl, wsDownloadPath, &stop);
            if (download.bFetched && !stop.Raised())
                refreshed = RefreshLookupFiles(wsDataDir, wsBootstrapUrl, wsIpv6Url, &stop);
        });
    if (!bFinished)
    {
        RemoveDownload(wsDownloadPath);
        SetStatus(_("Download of IANA's registry stopped"), 1);
        return false;
    }
    if (!download.bFetched)
    {
        wxMessageBox(wxString::Format(_("%s in URL: %s"), download.wsErrorText, wsUrl) + _("\nCannot continue"),
                     _("Error"), wxOK | wxICON_ERROR, this);
        return false;
    }
    // A lookup file that failed is only noted in the pane; it does not change the result for the
    // registry.
    for (const LookupFileRefresh& refresh : refreshed)
        GetReportLogPane()->AppendText(
            refresh.bInstalled ? wxString::Format(_("Updated %s\n"), refresh.wsFileName)
                               : wxString::Format(_("%s was not updated: %s\n"), refresh.wsFileName, refresh.wsError));

    // Only a file that reads as a registry may replace the current one.
    bRegistry = !download.bHttpError && ReadRegistryUpdated(wsDownloadPath, wsNewDate);
    return true;
}

// True only if a registry was downloaded and installed. Refusal, a stop, an error or a wrong file
// all give false.
bool MyFrame::OfferRegistryDownload()
{
    // Nothing is downloaded without the user's word.
    if (wxMessageBox(_("IANA's registry of address blocks, which names the WHOIS server for an address, is "
                       "missing or unreadable.\nDownload IANA's registry now?"),
                     _("Notice"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return false;
    SetStatus(_("Checking for IANA updates"), 1);
    const wxString wsDownloadPath = DataDir() + wxFILE_SEP_PATH + "latest.xml";
    wxString wsNewDate;
    bool bRegistry = false;
    const bool bFetched = FetchIanaRegistry(wsDownloadPath, wsNewDate, bRegistry);
    // Cleared before the results are looked at, so the "checking" text does not outlast the
    // download on any way out.
    SetStatus(wxEmptyString, 1);
    if (!bFetched)
        return false;
    if (!bRegistry)
    {
        RemoveDownload(wsDownloadPath);
        wxMessageBox(_("The downloaded file is not IANA's registry."), _("Error"), wxOK | wxICON_ERROR, this);
        return false;
    }
    return InstallIanaUpdate(wsDownloadPath, wsNewDate);
}

// The order matters: rename, then set the preference, then save. If the rename fails, the
// preference still names the old file. A registry already in place under another name is not
// deleted.
bool MyFrame::InstallIanaUpdate(const wxString& wsDownloadPath, const wxString& wsNewDate)
{
    wxFileName newPath(DataDir(), DatedRegistryFileName(wsNewDate));
    newPath.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    // The last argument allows overwriting, so installing a registry of the same date again
    // replaces the file instead of failing.
    if (!wxRenameFile(wsDownloadPath, newPath.GetFullPath(), true))
    {
        wxMessageBox(_("Can't create: ") + newPath.GetFullPath(), _("Error"), wxOK | wxICON_ERROR, this);
        return false;
    }
    // Only the file name is stored, without its directory, because CheckIanaUpdate puts the data
    // directory in front of it.
    m_prefs.Set(Pref::IanaDataFile, newPath.GetFullName());
    SavePreferences(m_prefs, wxConfigBase::Get(false));

    SetStatus(_("Updated IANA data"), 1);
    StartStatusTimer();
    GetReportLogPane()->AppendText(_("Updated IANA data") + "\n");
    wxMessageBox(_("Updated IANA data"), _("Notice"), wxOK, this);
    return true;
}
