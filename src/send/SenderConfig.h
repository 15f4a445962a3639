// A sender configuration: the values a report is sent with, kept in the
// settings file as the group "/Sender/<name>".
#pragma once

#include <wx/config.h>
#include <wx/string.h>

struct SenderConfig
{
    wxString wsLabel;
    wxString wsSmtp;
    wxString wsPort;
    wxString wsFromAddress;
    wxString wsFromName;
    wxString wsBcc;
    wxString wsOrganization;
    wxString wsReportNmbr;
};

// Reads "/Sender/<name>/..." (missing keys read as empty text).
SenderConfig ReadSenderConfig(wxConfigBase& config, const wxString& wsName);

// Writes every key of "/Sender/<name>" and flushes the store.
void WriteSenderConfig(wxConfigBase& config, const wxString& wsName, const SenderConfig& sender);
