/*
 * Builds each site page's address from the configured base, adding a trailing slash when it lacks
 * one, so relative parts like help/ join as a subfolder.
 */
#include "shell/WebPages.h"

namespace {

QString SiteBase() {
    QString base = QStringLiteral(SKELVAR_SITE_URL);
    if (!base.endsWith(QLatin1Char('/'))) {
        base += QLatin1Char('/');
    }
    return base;
}

} // namespace

QUrl WebPageUrl(WebPage page) {
    switch (page) {
    case WebPage::Help: return QUrl(SiteBase() + QStringLiteral("help/"));
    case WebPage::Home: return QUrl(SiteBase());
    case WebPage::Contact: return QUrl(SiteBase() + QStringLiteral("contact.php"));
    }
    // Reached only for a value outside the three enumerators; the result is an empty, invalid
    // address.
    return QUrl();
}
