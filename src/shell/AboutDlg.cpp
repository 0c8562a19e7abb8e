/*
 * Builds a fixed-size about box laid out in dialog units from the dialog font: icon, version line,
 * home-page link and OK. The link does not open a browser itself; activating it calls the caller's
 * openHome, and only OK closes the box.
 */
#include "shell/AboutDlg.h"

#include "shell/ShellResources.h"
#include "editor/DialogUnits.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

CAboutDlg::CAboutDlg(const QString& version, const QUrl& home, std::function<void()> openHome, QWidget* parent)
    : QDialog(parent) {
    // Runs before the icon is read from its ":/app" resource path below.
    EnsureShellResources();
    setWindowTitle(QStringLiteral("About Skelvar"));
    setFont(CDialogUnits::DialogFont());
    // Built from the font set just above, so every dialog-unit size and position follows that
    // font.
    const CDialogUnits units(font());
    // The template, in dialog units: 170 x 62.
    setFixedSize(units.ToPixelsX(170), units.ToPixelsY(62));

    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/app/skelvar-32.png")).pixmap(32, 32));
    icon->setGeometry(units.ToPixels(14, 14, 21, 20));

    m_version = new QLabel(QStringLiteral("Skelvar  Version ") + version, this);
    m_version->setTextFormat(Qt::PlainText);
    m_version->setGeometry(units.ToPixels(42, 14, 114, 8));

    m_homeLink = new QLabel(this);
    m_homeLink->setObjectName(QStringLiteral("homeLink"));
    m_homeLink->setTextFormat(Qt::RichText);
    // The href uses the fully encoded address and the visible text the readable one; both are
    // HTML-escaped so characters such as & or < in the address cannot break the markup.
    m_homeLink->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                            .arg(home.toString(QUrl::FullyEncoded).toHtmlEscaped(), home.toString().toHtmlEscaped()));
    m_homeLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The link goes through openHome, not straight to the browser, so that
    // the caller decides how pages open.
    m_homeLink->setOpenExternalLinks(false);
    m_homeLink->setGeometry(units.ToPixels(42, 26, 114, 8));
    // The activated URL is ignored; an empty openHome makes the click do nothing.
    connect(m_homeLink, &QLabel::linkActivated, this, [openHome = std::move(openHome)] {
        if (openHome) {
            openHome();
        }
    });

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    // As the default button, OK is the one Enter presses.
    m_ok->setDefault(true);
    m_ok->setGeometry(units.ToPixels(113, 41, 50, 14));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}
