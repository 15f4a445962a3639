// The settings file: the toolkit's file store, with every write checked.
#pragma once

#include <wx/fileconf.h>

#include <functional>

class SettingsFile : public wxFileConfig
{
public:
    // Told the file's path and the system's reason when the settings could not
    // be written (a full or read-only disk): once, until a write succeeds again.
    using WriteFailure = std::function<void(const wxString& wsPath, const wxString& wsReason)>;

    SettingsFile(const wxString& wsAppName, const wxString& wsPath, WriteFailure onWriteFailure);
    ~SettingsFile() override;

    // Writes the changed settings to the file. False when they could not be
    // written: the file keeps its earlier contents and this store keeps the
    // changes, so they are still read back while the program runs.
    bool Flush(bool bCurrentOnly = false) override;

private:
    wxString m_wsPath;
    WriteFailure m_onWriteFailure;
    bool m_bFailing = false;
};
