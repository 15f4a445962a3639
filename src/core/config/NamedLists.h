// Lists kept as groups of the settings file, one subgroup per item.
#pragma once

#include <wx/arrstr.h>
#include <wx/config.h>

#include "core/config/SettingsKeys.h"

#include <cstddef>

// Subgroup names of a list group, in the store's enumeration order.
wxArrayString ListSubgroups(wxConfigBase& config, const wxString& group);

// Items of a numbered list ("/Subject/%s/Subject" and the like), read in
// numeric order of their group numbers; names that are not numbers follow
// in the store's order.
wxArrayString ReadNumberedList(wxConfigBase& config, const wxString& group, const wxString& key);

// Deletes the group and writes the items under 0, 1, 2, ..., then flushes.
void WriteNumberedList(wxConfigBase& config, const wxString& group, const wxString& key, const wxArrayString& items);

// The key of item n of a numbered list: "<group>/<n>/<key>".
wxString NumberedItemKey(const NumberedListKeys& list, size_t n);
