#pragma once

#include <QDialog>

class CChildFrame;
class IDocumentWindows;
class QListWidget;
class QPushButton;

// Window > Windows...: the open document windows in a list, with Activate
// (the selected window, then the dialog closes), Save (the documents of the
// selected windows) and Close (the selected windows, each with the usual
// save question).
class CWindowsDlg : public QDialog {
    Q_OBJECT

public:
    CWindowsDlg(IDocumentWindows& windows, QWidget* parent);

    QListWidget* List() const { return m_list; }
    void SelectWindow(CChildFrame* frame);
    void ActivateSelected();
    void SaveSelected();
    void CloseSelected();

private:
    void FillList();
    QList<CChildFrame*> SelectedFrames() const;
    void UpdateButtons();

    IDocumentWindows& m_windows;
    QListWidget* m_list;
    QPushButton* m_activate;
    QPushButton* m_save;
    QPushButton* m_close;
};
