// Test access to the History window's controls.
#pragma once

#include "gui/ReportListCtrl.h"
#include "history/HistoryDialog.h"

class HistoryDialogPeer
{
public:
    static wxTextCtrl* Address(HistoryDialog* d) { return d->m_textAddress; }
    static wxTextCtrl* Network(HistoryDialog* d) { return d->m_textNetwork; }
    static wxTextCtrl* Contact(HistoryDialog* d) { return d->m_textContact; }
    static wxDatePickerCtrl* From(HistoryDialog* d) { return d->m_dateFrom; }
    static wxDatePickerCtrl* To(HistoryDialog* d) { return d->m_dateTo; }
    static wxButton* Search(HistoryDialog* d) { return d->m_buttonSearch; }
    static ReportListCtrl* List(HistoryDialog* d) { return d->m_listReports; }
    static wxChoice* Chart(HistoryDialog* d) { return d->m_choiceChart; }
    static wxButton* ExportCsv(HistoryDialog* d) { return d->m_buttonExportCsv; }
    static wxButton* SavePng(HistoryDialog* d) { return d->m_buttonSavePng; }
    static wxStaticText* Count(HistoryDialog* d) { return d->m_staticCount; }
};
