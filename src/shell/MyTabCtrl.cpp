/*
 * Builds the palette tab control: one page per palette tab, buttons for the frame's insert actions
 * taken from the catalogue, and a filter field in the top-right corner. Typing ranks kinds through
 * one shared search, shows only the matches on every page, grays the tabs left empty and brings
 * the best match's tab forward. Return triggers the first shown button of the current tab, and
 * Escape empties the field. Pictures are drawn for a page when its tab becomes current, and the
 * control's height is refitted to the tallest page whenever the layout changes.
 */
#include "shell/MyTabCtrl.h"

#include "controls/ControlCatalogue.h"
#include "controls/KindSearch.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>

namespace {

// The order must follow the enum values 0 to 5: tabs are added in this order, yet a tab's enum
// value is used as both its widget index and its m_pages slot.
constexpr std::array kTabs = {PaletteTab::Common, PaletteTab::Desktop, PaletteTab::Web,
                              PaletteTab::Shape,  PaletteTab::Media,   PaletteTab::Markup};
// The filter field's fixed width, in pixels.
constexpr int kFilterWidth = 180;

} // namespace

CMyTabCtrl::CMyTabCtrl(const std::function<QAction*(int)>& actionFor, QWidget* parent) : QTabWidget(parent) {
    setDocumentMode(true);
    // The keyboard belongs to the canvas: clicking a tab or a button must not
    // take the focus away from it.
    setFocusPolicy(Qt::NoFocus);
    // The tab bar is a widget of its own and needs its own policy.
    tabBar()->setFocusPolicy(Qt::NoFocus);
    for (const PaletteTab tab : kTabs) {
        m_pages[static_cast<size_t>(tab)] = AddPage(tab);
    }
    // The catalogue lists the kinds in palette order.
    for (const ControlKind& kind : ControlCatalogue()) {
        QAction* action = actionFor(kind.commandId);
        // A kind whose command has no action gets no button.
        if (action == nullptr) {
            continue;
        }
        action->setToolTip(kind.Tooltip());
        Page(kind.tab)->AddButton(action, kind);
    }
    CreateFilterField();
    FitHeight();
    // The first addTab already made tab 0 current before this connection existed, so the next line
    // draws that page's pictures itself.
    connect(this, &QTabWidget::currentChanged, this, &CMyTabCtrl::DrawPictures);
    DrawPictures(currentIndex());
}

void CMyTabCtrl::CreateFilterField() {
    m_filter = new QLineEdit(this);
    m_filter->setPlaceholderText(QStringLiteral("Filter controls"));
    m_filter->setToolTip(QStringLiteral("Show only the controls whose names match"));
    m_filter->setClearButtonEnabled(true);
    m_filter->setFixedWidth(kFilterWidth);
    // Only a click puts the keyboard here; Tab and the canvas keep it otherwise.
    m_filter->setFocusPolicy(Qt::ClickFocus);
    setCornerWidget(m_filter, Qt::TopRightCorner);
    // textChanged also fires when the clear button or Escape empties the field, so every way of
    // clearing runs SetFilter.
    connect(m_filter, &QLineEdit::textChanged, this, &CMyTabCtrl::SetFilter);
    connect(m_filter, &QLineEdit::returnPressed, this, &CMyTabCtrl::ArmBestMatch);
}

void CMyTabCtrl::DrawPictures(int tabIndex) {
    // Ignores -1, which currentIndex reports when no tab is current.
    if (tabIndex >= 0 && tabIndex < static_cast<int>(kTabs.size())) {
        m_pages[static_cast<size_t>(tabIndex)]->DrawPictures();
    }
}

CPalettePage* CMyTabCtrl::AddPage(PaletteTab tab) {
    auto* page = new CPalettePage(this);
    addTab(page, TabLabel(tab));
    return page;
}

void CMyTabCtrl::SetLayout(PaletteLayout layout) {
    m_layout = layout;
    for (CPalettePage* page : m_pages) {
        page->SetLayout(layout);
    }
    FitHeight();
}

void CMyTabCtrl::FitHeight() {
    int tallest = 0;
    for (const CPalettePage* page : m_pages) {
        tallest = std::max(tallest, page->NeededHeight());
    }
    // For example, a tab bar 24 pixels high and a tallest page of 120 pixels fix the control at
    // 144.
    setFixedHeight(tabBar()->sizeHint().height() + tallest);
}

void CMyTabCtrl::SetFilter(const QString& text) {
    // Built once and shared by every palette.
    static const CKindSearch search;
    const std::vector<ControlKindId> found = search.Rank(text);
    // Indexed by kind id and starting all false, so any kind the search does not return is hidden.
    std::array<bool, static_cast<size_t>(ControlKindId::Count)> shown{};
    for (const ControlKindId id : found) {
        shown[static_cast<size_t>(id)] = true;
    }
    for (const PaletteTab tab : kTabs) {
        const int index = static_cast<int>(tab);
        const int count = Page(tab)->ShowOnly([&shown](ControlKindId id) { return shown[static_cast<size_t>(id)]; });
        setTabEnabled(index, count > 0);
        // With text, the label carries the page's match count, such as "Web (3)"; empty text
        // restores the plain label.
        setTabText(index, text.isEmpty() ? TabLabel(tab) : QStringLiteral("%1 (%2)").arg(TabLabel(tab)).arg(count));
    }
    if (!text.isEmpty() && !found.empty()) {
        // front() is the top-ranked kind; its catalogue entry is looked up by its id to find the
        // tab to show.
        setCurrentIndex(static_cast<int>(ControlCatalogue()[static_cast<size_t>(found.front())].tab));
    }
}

void CMyTabCtrl::ArmBestMatch() {
    // With no filter text, Return does nothing.
    if (m_filter->text().isEmpty()) {
        return;
    }
    // Triggering the button's action sends the command through the frame's routing, just as a
    // click would.
    if (QToolButton* button = Page(kTabs[static_cast<size_t>(currentIndex())])->FirstShownButton()) {
        button->defaultAction()->trigger();
    }
}

void CMyTabCtrl::keyPressEvent(QKeyEvent* event) {
    // Escape in the filter field, which passes it on, shows every kind again.
    if (event->key() == Qt::Key_Escape && !m_filter->text().isEmpty()) {
        m_filter->clear();
        event->accept();
        return;
    }
    // Every other key gets the tab widget's usual handling.
    QTabWidget::keyPressEvent(event);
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
    // Reached only for a value outside the six tabs.
    return QString();
}
