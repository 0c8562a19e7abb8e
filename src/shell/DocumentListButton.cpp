/*
 * Places a small menu button at the right end of the document area's tab bar; its menu lists every
 * document window and checks the active one. Event filters on the area and the tab bar, together
 * with window activation, call FollowTabBar. FollowTabBar moves the button and narrows the tab bar
 * so the tabs end where the button starts.
 */
#include "shell/DocumentListButton.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>

CDocumentListButton::CDocumentListButton(QMdiArea* area) : QToolButton(area), m_area(area) {
    setObjectName(QStringLiteral("documentListButton"));
    setToolTip(QStringLiteral("Open documents"));
    setArrowType(Qt::UpArrow);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setPopupMode(QToolButton::InstantPopup);
    setMenu(new QMenu(this));
    connect(menu(), &QMenu::aboutToShow, this, &CDocumentListButton::FillMenu);
    // The area lays out its tab bar whenever it changes size or windows.
    area->installEventFilter(this);
    connect(area, &QMdiArea::subWindowActivated, this, [this] { FollowTabBar(); });
    hide();
    FollowTabBar();
}

void CDocumentListButton::FillMenu() {
    menu()->clear();
    const QMdiSubWindow* active = m_area->activeSubWindow();
    // The menu is rebuilt each time it opens, so it matches the windows open at that moment; the
    // titles lose their [*] mark.
    for (QMdiSubWindow* window : m_area->subWindowList()) {
        QAction* item = menu()->addAction(window->windowTitle().remove(QStringLiteral("[*]")));
        item->setCheckable(true);
        item->setChecked(window == active);
        connect(item, &QAction::triggered, m_area, [area = m_area, window] { area->setActiveSubWindow(window); });
    }
}

void CDocumentListButton::FollowTabBar() {
    // The area may have no tab bar yet; until one is found the button stays hidden and nothing is
    // placed.
    if (m_tabBar == nullptr) {
        m_tabBar = m_area->findChild<QTabBar*>();
        if (m_tabBar == nullptr) {
            return;
        }
        m_tabBar->installEventFilter(this);
        // Tabs as wide as their titles, left-aligned, as document tabs usually are.
        m_tabBar->setExpanding(false);
    }
    // Resizing the tab bar below fires its Resize event, which comes back here through the filter;
    // m_placing stops that second pass.
    if (m_placing) {
        return;
    }
    m_placing = true;
    const QRect bar = m_tabBar->geometry();
    const int side = bar.height();
    setVisible(m_tabBar->isVisible() && side > 0);
    // A square as tall as the bar, at the area's right edge: an area 800 wide with a bar 30 high
    // puts it at x 770, and a bar reaching 770 or beyond is cut to 770 minus its left edge.
    setGeometry(m_area->width() - side, bar.top(), side, side);
    // The area lays its tab bar over the whole width; the tabs end where
    // the button begins.
    if (bar.right() >= x()) {
        m_tabBar->setGeometry(bar.left(), bar.top(), x() - bar.left(), bar.height());
    }
    raise();
    m_placing = false;
}

bool CDocumentListButton::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_tabBar || watched == m_area) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show ||
         event->type() == QEvent::Hide)) {
        FollowTabBar();
    }
    return QToolButton::eventFilter(watched, event);
}
