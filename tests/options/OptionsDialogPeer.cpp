#include "options/OptionsDialogPeer.h"

void Toggle(wxCheckBox* check, bool bValue)
{
    check->SetValue(bValue);
    wxCommandEvent event(wxEVT_CHECKBOX, check->GetId());
    event.SetEventObject(check);
    event.SetInt(bValue ? 1 : 0);
    check->GetEventHandler()->ProcessEvent(event);
}

int RunOptionsDialog::OnInvoked(MyDialogSrOptions* dialog) const
{
    dialog->TransferDataToWindow();
    OptionsDialogPeer peer(*dialog);
    const int answer = m_drive(peer);
    if (answer == wxID_OK && !dialog->TransferDataFromWindow())
        return wxID_CANCEL;
    return answer;
}
