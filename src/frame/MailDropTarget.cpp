#include "frame/MailDropTarget.h"

MailDropTarget::MailDropTarget(FilesDropped onFiles, TextDropped onText)
    : m_onFiles(std::move(onFiles)), m_onText(std::move(onText)), m_files(new wxFileDataObject)
{
    auto* composite = new wxDataObjectComposite;
    composite->Add(m_files, true);
    if (m_onText)
    {
        m_text = new wxTextDataObject;
        composite->Add(m_text);
    }
    SetDataObject(composite);
}

wxDragResult MailDropTarget::OnData(wxCoord WXUNUSED(x), wxCoord WXUNUSED(y), wxDragResult def)
{
    if (!GetData())
        return wxDragNone;
    const wxDataFormat format = static_cast<wxDataObjectComposite*>(GetDataObject())->GetReceivedFormat();
    // Text comes in more than one format (UTF-8, the platform's own).
    if (m_text && format != m_files->GetFormat())
    {
        m_onText(m_text->GetText());
        return wxDragCopy;
    }
    std::vector<std::string> paths;
    for (const wxString& wsPath : m_files->GetFilenames())
        paths.push_back(wsPath.utf8_string());
    if (paths.empty())
        return wxDragNone;
    m_onFiles(paths);
    return def == wxDragMove ? wxDragCopy : def; // the dropped files stay where they are
}
