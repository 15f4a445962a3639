// The file a save or open box was answered with.
#pragma once

#include <wx/filedlg.h>
#include <wx/filename.h>

// Folder and name asked for separately: GTK's chooser knows its full path
// only once it has been on screen.
inline wxFileName ChosenFile(const wxFileDialog& dialog)
{
    return wxFileName(dialog.GetDirectory(), dialog.GetFilename());
}
