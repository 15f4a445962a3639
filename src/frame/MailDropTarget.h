// What is dropped on the main window: files and folders go to the queue;
// on the Message field, raw message text is taken as a paste is.
#pragma once

#include <wx/dnd.h>

#include <functional>
#include <string>
#include <vector>

class MailDropTarget : public wxDropTarget
{
public:
    using FilesDropped = std::function<void(const std::vector<std::string>& paths)>;
    using TextDropped = std::function<void(const wxString& text)>;

    // Without onText only files are taken.
    explicit MailDropTarget(FilesDropped onFiles, TextDropped onText = nullptr);

    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

private:
    FilesDropped m_onFiles;
    TextDropped m_onText;
    wxFileDataObject* m_files;          // owned by the composite
    wxTextDataObject* m_text = nullptr; // the same
};
