/*
 * Collects pasted text and hands it to the view's ImportMockupText. On success the problem line is
 * cleared and the dialog accepts. On a refusal the returned reason goes into the red label, and
 * the dialog stays open with the text intact. All geometry is in dialog units converted through
 * the dialog font.
 */
#include "view/ImportMockupDlg.h"

#include "view/SkelvarView.h"
#include "editor/DialogUnits.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

CImportMockupDlg::CImportMockupDlg(CSkelvarView* view) : QDialog(view), m_view(view) {
    setWindowTitle(QStringLiteral("Import Mockup"));
    setFont(CDialogUnits::DialogFont());
    const CDialogUnits units(font());
    setFixedSize(units.ToPixels(0, 0, 316, 185).size());

    auto* prompt = new QLabel(QStringLiteral("Paste the XML text representation of your Mockup below"), this);
    prompt->setGeometry(units.ToPixels(7, 7, 302, 8));

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QString::number(IDC_MOCKUP_TEXT));
    m_text->setGeometry(units.ToPixels(7, 18, 302, 139));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab moves the focus out of the box instead of inserting a tab character.
    m_text->setTabChangesFocus(true);

    // Not in the template: where a refused import says why, beside the buttons.
    m_problem = new QLabel(this);
    m_problem->setGeometry(units.ToPixels(7, 161, 194, 20));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00000"));

    auto* import = new QPushButton(QStringLiteral("Import"), this);
    import->setObjectName(QStringLiteral("1"));
    import->setDefault(true);
    import->setGeometry(units.ToPixels(205, 164, 50, 14));
    connect(import, &QPushButton::clicked, this, &CImportMockupDlg::ApplyImport);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(units.ToPixels(259, 164, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_text->setFocus();
}

QString CImportMockupDlg::Problem() const {
    return m_problem->text();
}

void CImportMockupDlg::ApplyImport() {
    // The view is held through a QPointer, so a view destroyed while the dialog is up reads as
    // null and Import then does nothing.
    if (m_view == nullptr || m_view->GetDocument() == nullptr) {
        return;
    }
    QString reason;
    if (m_view->ImportMockupText(m_text->toPlainText(), &reason)) {
        m_problem->clear();
        accept();
    } else {
        m_problem->setText(reason);
    }
}
