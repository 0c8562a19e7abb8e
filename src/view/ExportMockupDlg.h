#pragma once

#include <QDialog>

// Tells the user that the mockup's XML text is on the clipboard; closes with OK.
class CExportMockupDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 324;

    explicit CExportMockupDlg(QWidget* parent = nullptr);

    static QString MessageText();
};
