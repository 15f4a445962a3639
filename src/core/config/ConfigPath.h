// Remembers the settings store's current path and sets it back on leaving.
#pragma once

#include <wx/config.h>

class ConfigPathKeeper
{
public:
    explicit ConfigPathKeeper(wxConfigBase& config) : m_config(config), m_path(config.GetPath()) {}
    ~ConfigPathKeeper() { m_config.SetPath(m_path); }
    ConfigPathKeeper(const ConfigPathKeeper&) = delete;
    ConfigPathKeeper& operator=(const ConfigPathKeeper&) = delete;

private:
    wxConfigBase& m_config;
    wxString m_path;
};
