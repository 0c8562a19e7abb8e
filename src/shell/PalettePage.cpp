#include "shell/PalettePage.h"

#include "shell/PaletteIcon.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

namespace {

// A grid button is never narrower than this, so short names do not make
// a cramped row; a name wider than it is broken in two where it can be.
constexpr int kGridLabelRoom = 64;
constexpr int kListIconSize = 16;
constexpr int kListRows = 3;

// Stands in for a picture not drawn yet: a button without an icon is laid
// out as text alone, smaller than it becomes with its picture.
QIcon BlankPicture() {
    QPixmap blank(kPaletteIconSize, kPaletteIconSize);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

} // namespace

CPalettePage::CPalettePage(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    m_content = new QWidget(this);
    m_grid = new QGridLayout(m_content);
    m_grid->setContentsMargins(1, 1, 1, 1);
    m_grid->setSpacing(1);
    m_grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(m_content);
}

void CPalettePage::AddButton(QAction* action, const ControlKind& kind) {
    static const QIcon blank = BlankPicture();
    if (action->icon().isNull()) {
        action->setIcon(blank);
    }
    auto* button = new QToolButton(m_content);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    m_buttons.push_back({.button = button, .kind = &kind});
    SizeButton(m_buttons.back());
    Arrange();
}

void CPalettePage::SetLayout(PaletteLayout layout) {
    m_layout = layout;
    for (const Button& entry : m_buttons) {
        SizeButton(entry);
    }
    Arrange();
}

QString CPalettePage::Label(const QString& name, PaletteLayout layout, const QFontMetrics& metrics) {
    if (layout == PaletteLayout::List || metrics.horizontalAdvance(name) <= kGridLabelRoom) {
        return name;
    }
    QString best = name;
    int bestWidth = metrics.horizontalAdvance(name);
    for (qsizetype space = name.indexOf(u' '); space >= 0; space = name.indexOf(u' ', space + 1)) {
        const QString first = name.left(space);
        const QString second = name.mid(space + 1);
        const int width = std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        if (width < bestWidth) {
            best = first + u'\n' + second;
            bestWidth = width;
        }
    }
    return best;
}

void CPalettePage::SizeButton(const Button& entry) const {
    QToolButton* button = entry.button;
    const bool grid = m_layout == PaletteLayout::Grid;
    button->setToolButtonStyle(grid ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    const int icon = grid ? kPaletteIconSize : kListIconSize;
    button->setIconSize(QSize(icon, icon));
    // The button shows its action's icon text, which no menu uses.
    button->defaultAction()->setIconText(Label(entry.kind->name, m_layout, button->fontMetrics()));
    // What the style says the picture and the whole label need, and never less.
    const QSize needed = button->sizeHint();
    button->setMinimumSize(grid ? QSize(std::max(needed.width(), kGridLabelRoom), needed.height()) : needed);
    button->setSizePolicy(grid ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CPalettePage::Arrange() {
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item;
    }
    for (int column = 0; column < m_grid->columnCount(); ++column) {
        m_grid->setColumnStretch(column, 0);
    }
    int index = 0;
    for (const Button& entry : m_buttons) {
        if (!entry.shown) {
            continue;
        }
        if (m_layout == PaletteLayout::Grid) {
            m_grid->addWidget(entry.button, 0, index, Qt::AlignTop);
        } else {
            m_grid->addWidget(entry.button, index % kListRows, index / kListRows);
        }
        ++index;
    }
    // The room left over goes after the last column, keeping the buttons together.
    const int columns = m_layout == PaletteLayout::Grid ? index : (index + kListRows - 1) / kListRows;
    m_grid->setColumnStretch(columns, 1);
    m_content->adjustSize();
}

int CPalettePage::ShowOnly(const std::function<bool(ControlKindId)>& shown) {
    int count = 0;
    for (Button& entry : m_buttons) {
        entry.shown = shown(entry.kind->id);
        entry.button->setVisible(entry.shown);
        count += entry.shown ? 1 : 0;
    }
    Arrange();
    return count;
}

void CPalettePage::DrawPictures() {
    if (m_pictured) {
        return;
    }
    m_pictured = true;
    for (const Button& entry : m_buttons) {
        entry.button->defaultAction()->setIcon(QIcon(QPixmap::fromImage(RenderPaletteIcon(*entry.kind))));
    }
}

std::vector<QToolButton*> CPalettePage::Buttons() const {
    std::vector<QToolButton*> buttons;
    for (const Button& entry : m_buttons) {
        buttons.push_back(entry.button);
    }
    return buttons;
}

QToolButton* CPalettePage::ButtonFor(const QAction* action) const {
    const auto found =
        std::ranges::find_if(m_buttons, [action](const Button& entry) { return entry.button->defaultAction() == action; });
    return found != m_buttons.end() ? found->button : nullptr;
}

QToolButton* CPalettePage::FirstShownButton() const {
    const auto found = std::ranges::find_if(m_buttons, &Button::shown);
    return found != m_buttons.end() ? found->button : nullptr;
}

int CPalettePage::NeededHeight() const {
    // Room for the sideways scroll bar too, which a narrow window shows.
    return m_grid->minimumSize().height() + horizontalScrollBar()->sizeHint().height();
}

void CPalettePage::changeEvent(QEvent* event) {
    QScrollArea::changeEvent(event);
    // Another font or style measures the names anew, so none is ever cut.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        SetLayout(m_layout);
    }
}
