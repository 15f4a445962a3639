// The running program with helpers for the Message field: paste through the
// clipboard and the "Paste" button, find buttons and menu items by label.
#pragma once

#include "frame/MessageCtrl.h"
#include "support/AppFixture.h"
#include "support/TestSupport.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/menu.h>

#include <string>

namespace norvex_test
{

class WorkspaceFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(StartApp());
    }

    MessageCtrl* Field() const { return Frame()->GetMessageField(); }
    std::string FieldBytes() const { return std::string(Field()->GetBytes()); }

    void PutOnClipboard(const wxString& text)
    {
        wxClipboardLocker locker;
        wxTheClipboard->SetData(new wxTextDataObject(text));
    }

    void Paste(const wxString& text)
    {
        PutOnClipboard(text);
        Click(Frame()->FindWindow(ID_PASTE_MSG));
    }

    // Position of the n-th occurrence of a text in the field's bytes.
    int PosOf(const std::string& text, int n = 0) const
    {
        const std::string bytes = FieldBytes();
        size_t pos = bytes.find(text);
        while (n-- > 0 && pos != std::string::npos)
            pos = bytes.find(text, pos + 1);
        EXPECT_NE(pos, std::string::npos) << text;
        return static_cast<int>(pos);
    }

    wxWindow* Button(const wxString& label) const { return wxWindow::FindWindowByLabel(label, Frame()); }

    int MenuId(const wxString& menu, const wxString& item) const
    {
        return Frame()->GetMenuBar()->FindMenuItem(menu, item);
    }

    std::string LogPane() const { return std::string(Frame()->GetReportLogPane()->GetValue().utf8_str()); }
};

} // namespace norvex_test
