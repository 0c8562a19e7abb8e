#include "shell/MyTabCtrl.h"

#include "shell/PaletteIcon.h"
#include "controls/ControlCatalogue.h"

#include <QAction>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr std::array kTabs = {PaletteTab::Common, PaletteTab::Desktop, PaletteTab::Web,
                              PaletteTab::Shape,  PaletteTab::Media,   PaletteTab::Markup};

} // namespace

CMyTabCtrl::CMyTabCtrl(const std::function<QAction*(int)>& actionFor, QWidget* parent) : QTabWidget(parent) {
    setDocumentMode(true);
    setFixedHeight(kHeight);
    // The keyboard belongs to the canvas: clicking a tab or a button must not
    // take the focus away from it.
    setFocusPolicy(Qt::NoFocus);
    tabBar()->setFocusPolicy(Qt::NoFocus);
    for (const PaletteTab tab : kTabs) {
        m_pages[static_cast<size_t>(tab)] = AddPage(tab);
    }
    // The catalogue lists the kinds in palette order.
    for (const ControlKind& kind : ControlCatalogue()) {
        QAction* action = actionFor(kind.commandId);
        if (action == nullptr) {
            continue;
        }
        action->setToolTip(kind.Tooltip());
        m_buttons[static_cast<size_t>(kind.tab)].push_back({action, &kind});
        QToolBar* page = Page(kind.tab);
        page->addAction(action);
        page->widgetForAction(action)->setFixedSize(kPaletteButtonSize, kPaletteButtonSize);
    }
    connect(this, &QTabWidget::currentChanged, this, &CMyTabCtrl::DrawPictures);
    DrawPictures(currentIndex());
}

void CMyTabCtrl::DrawPictures(int tabIndex) {
    if (tabIndex < 0 || tabIndex >= static_cast<int>(kTabs.size()) || m_pictured[static_cast<size_t>(tabIndex)]) {
        return;
    }
    m_pictured[static_cast<size_t>(tabIndex)] = true;
    for (const auto& [action, kind] : m_buttons[static_cast<size_t>(tabIndex)]) {
        action->setIcon(QIcon(QPixmap::fromImage(RenderPaletteIcon(*kind))));
    }
}

QToolBar* CMyTabCtrl::AddPage(PaletteTab tab) {
    auto* page = new QToolBar(this);
    page->setMovable(false);
    page->setFloatable(false);
    page->setIconSize(QSize(kPaletteIconSize, kPaletteIconSize));
    page->setToolButtonStyle(Qt::ToolButtonIconOnly);
    page->setContentsMargins(0, 0, 0, 0);
    page->setFocusPolicy(Qt::NoFocus);
    addTab(page, TabLabel(tab));
    return page;
}

QString CMyTabCtrl::TabLabel(PaletteTab tab) {
    switch (tab) {
    case PaletteTab::Common: return QStringLiteral("Common");
    case PaletteTab::Desktop: return QStringLiteral("Desktop");
    case PaletteTab::Web: return QStringLiteral("Web");
    case PaletteTab::Shape: return QStringLiteral("Shape");
    case PaletteTab::Media: return QStringLiteral("Media");
    case PaletteTab::Markup: return QStringLiteral("Markup");
    }
    return QString();
}
