#pragma once

#include <QDialog>
#include <QPointer>

class CSkelvarView;
class QLabel;
class QPlainTextEdit;

// A box for pasting a mockup's XML text. Import adds its controls to the
// view's document and closes; text without controls keeps the dialog open
// with the text and a line that says why. Enter in the box is a line break.
class CImportMockupDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 326;
    static constexpr int IDC_MOCKUP_TEXT = 1003;

    explicit CImportMockupDlg(CSkelvarView* view);

    QPlainTextEdit* TextBox() const { return m_text; }
    // The reason of the last refused import; empty when there was none.
    QString Problem() const;
    // What the Import button does.
    void ApplyImport();

private:
    QPointer<CSkelvarView> m_view;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_problem = nullptr;
};
