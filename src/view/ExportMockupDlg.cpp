/*
 * Shows a fixed-size notice laid out in dialog units and converted to pixels through the dialog
 * font, so its geometry follows that font; its only button, OK, is the default and accepts.
 */
#include "view/ExportMockupDlg.h"

#include "editor/DialogUnits.h"

#include <QLabel>
#include <QPushButton>

CExportMockupDlg::CExportMockupDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Mockup Exported to Clipboard"));
    setFont(CDialogUnits::DialogFont());
    // The units are measured from the font set just above, so setFont must come first.
    const CDialogUnits units(font());
    setFixedSize(units.ToPixels(0, 0, 238, 90).size());

    auto* message = new QLabel(MessageText(), this);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message->setGeometry(units.ToPixels(7, 7, 224, 41));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    ok->setGeometry(units.ToPixels(181, 69, 50, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

QString CExportMockupDlg::MessageText() {
    return QStringLiteral("A XML text representation of your Mockup has been copied to the clipboard.\n\n"
                          "You can now paste it into \"Import Mockup\" window, or save it to a text file.");
}
