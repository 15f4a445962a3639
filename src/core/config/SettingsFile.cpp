#include "core/config/SettingsFile.h"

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
}

SettingsFile::~SettingsFile()
{
    Flush();
}

bool SettingsFile::Flush(bool bCurrentOnly)
{
    bool bWritten = false;
    int iError = 0;
    {
        wxLogNull quiet; // the failure is reported below, once
        errno = 0;
        bWritten = wxFileConfig::Flush(bCurrentOnly);
        iError = errno;
    }
    if (!bWritten && !m_bFailing && m_onWriteFailure)
        m_onWriteFailure(m_wsPath, iError ? wxSysErrorMsgStr(iError) : wxString(_("the file could not be written")));
    m_bFailing = !bWritten;
    return bWritten;
}
