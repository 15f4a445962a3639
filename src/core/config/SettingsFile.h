// The settings file: the toolkit's file store, with every write checked and
// made under the settings lock. Copies of the program running side by side
// share the file: a write keeps the report numbers another copy advanced
// since this store read them, unless this store changed them itself.
#pragma once

#include <wx/fileconf.h>

#include <functional>
#include <map>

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

    const wxString& Path() const { return m_wsPath; }

    // The report number of a sender as the file holds it now; the store's own
    // when it changed it and could not write it yet, or the file has none.
    // Call under the settings lock.
    wxString CurrentReportNmbr(const wxString& wsSender) const;

private:
    // The senders' report numbers: name -> number.
    static std::map<wxString, wxString> ReadReportNmbrs(wxConfigBase& config);
    // Takes the numbers the file holds now wherever this store still has
    // the ones it read.
    void KeepNumbersAdvancedElsewhere();

    std::map<wxString, wxString> m_numbersRead;
    wxString m_wsPath;
    WriteFailure m_onWriteFailure;
    bool m_bFailing = false;
};
