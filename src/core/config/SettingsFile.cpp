/*
 * Keeps settings in memory over a file that several processes may write. The constructor takes a
 * snapshot of the report numbers in m_numbersRead; comparing memory and disk with it shows which
 * side moved. Flush takes the lock, merges numbers from disk, writes, then renews the snapshot.
 * The destructor flushes a last time.
 */
#include "core/config/SettingsFile.h"

#include "core/config/ConfigPath.h"
#include "core/config/SettingsKeys.h"
#include "core/config/SettingsLock.h"

#include <wx/convauto.h>
#include <wx/log.h>

#include <cerrno>

SettingsFile::SettingsFile(const wxString& wsAppName, const wxString& wsPath, WriteFailure onWriteFailure)
    : wxFileConfig(wsAppName, wxEmptyString, wsPath, wxEmptyString,
                   wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_RELATIVE_PATH, wxConvAuto()),
      m_wsPath(wsPath), m_onWriteFailure(std::move(onWriteFailure))
{
    // The toolkit's own last write would go unchecked.
    DisableAutoSave();
    m_numbersRead = ReadReportNmbrs(*this);
}

std::map<wxString, wxString> SettingsFile::ReadReportNmbrs(wxConfigBase& config)
{
    std::map<wxString, wxString> numbers;
    ConfigPathKeeper keep(config);
    config.SetPath(kSenderGroup);
    wxString wsName;
    long lIndex = 0;
    // Groups are listed under the current path, hence SetPath; a sender without the key gets an
    // empty number.
    for (bool bMore = config.GetFirstGroup(wsName, lIndex); bMore; bMore = config.GetNextGroup(wsName, lIndex))
        numbers[wsName] = config.Read(wsName + "/" + kSenderReportNmbrKey, wxString());
    return numbers;
}

wxString SettingsFile::CurrentReportNmbr(const wxString& wsSender) const
{
    const wxString wsKey = wxString(kSenderGroup) + "/" + wsSender + "/" + kSenderReportNmbrKey;
    const wxString wsOurs = Read(wsKey, wxString());
    const auto read = m_numbersRead.find(wsSender);
    // A number that differs from the snapshot is a change not yet written, so it wins over the
    // disk.
    if (read != m_numbersRead.end() && read->second != wsOurs)
        return wsOurs;
    wxLogNull quiet; // a file that cannot be read holds no newer number
    wxFileConfig disk(wxEmptyString, wxEmptyString, m_wsPath, wxEmptyString,
                      wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_RELATIVE_PATH, wxConvAuto());
    disk.SetRecordDefaults(false);
    wxString wsNmbr;
    return disk.Read(wsKey, &wsNmbr) ? wsNmbr : wsOurs;
}

void SettingsFile::KeepNumbersAdvancedElsewhere()
{
    wxLogNull quiet;
    wxFileConfig disk(wxEmptyString, wxEmptyString, m_wsPath, wxEmptyString,
                      wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_RELATIVE_PATH, wxConvAuto());
    const std::map<wxString, wxString> onDisk = ReadReportNmbrs(disk);
    const std::map<wxString, wxString> ours = ReadReportNmbrs(*this);
    for (const auto& [wsName, wsDisk] : onDisk)
    {
        const auto our = ours.find(wsName);
        const auto read = m_numbersRead.find(wsName);
        // Read as 7, still 7 here and 9 on disk: 9 is taken. Had this store gone to 8, 8 stays.
        if (our != ours.end() && read != m_numbersRead.end() && our->second == read->second && wsDisk != our->second)
            Write(wxString(kSenderGroup) + "/" + wsName + "/" + kSenderReportNmbrKey, wsDisk);
    }
}

SettingsFile::~SettingsFile()
{
    Flush();
}

bool SettingsFile::Flush(bool bCurrentOnly)
{
    bool bWritten = false;
    int iError = 0;
    const SettingsLock lock(m_wsPath);
    if (!lock.Held())
    {
        if (!m_bFailing && m_onWriteFailure)
            m_onWriteFailure(m_wsPath, lock.Error());
        m_bFailing = true;
        return false;
    }
    // Must run under the lock and before the write, or a number another process saved would be
    // overwritten.
    KeepNumbersAdvancedElsewhere();
    {
        wxLogNull quiet; // the failure is reported below, once
        // Cleared so that an older error is not given as the reason; if it stays 0, the general
        // text is used.
        errno = 0;
        bWritten = wxFileConfig::Flush(bCurrentOnly);
        iError = errno;
    }
    if (!bWritten && !m_bFailing && m_onWriteFailure)
        m_onWriteFailure(m_wsPath, iError ? wxSysErrorMsgStr(iError) : wxString(_("the file could not be written")));
    m_bFailing = !bWritten;
    // What was written becomes the new baseline; after a failure the old one stays, so unsaved
    // changes still show.
    if (bWritten)
        m_numbersRead = ReadReportNmbrs(*this);
    return bWritten;
}
