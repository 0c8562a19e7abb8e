#pragma once

#include <QDialog>

class CRecoveryDialogModel;
class QTableView;

// The start-up question after a run that did not end cleanly: the autosaved
// documents, each checked to be recovered or unchecked to be discarded.
// Accepting carries out the choices; rejecting ("Decide Later") keeps every
// file for the next start. The model holds the choices, so a test sets them
// there and answers the dialog without showing it.
class CRecoveryDlg : public QDialog {
    Q_OBJECT

public:
    explicit CRecoveryDlg(CRecoveryDialogModel& model, QWidget* parent = nullptr);

    CRecoveryDialogModel& Model() const { return m_model; }
    QTableView* Table() const { return m_table; }

private:
    CRecoveryDialogModel& m_model;
    QTableView* m_table = nullptr;
};
