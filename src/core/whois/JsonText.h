// Reading JSON from outside (a downloaded file, a server's answer) without
// exceptions escaping: every failure is a reason the user can be shown.
#pragma once

#include <wx/string.h>

#include <nlohmann/json_fwd.hpp>

#include <string_view>

bool ParseJsonText(std::string_view text, nlohmann::json& doc, wxString& wsError);

// Reads a file of at most llMaxBytes and parses it.
bool ReadJsonFile(const wxString& wsPath, long long llMaxBytes, nlohmann::json& doc, wxString& wsError);

// The text of a member that is a string; empty for anything else.
std::string JsonString(const nlohmann::json& object, const char* szKey);
