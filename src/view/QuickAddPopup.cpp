/*
 * Puts a raised frame on the canvas holding a search field and a ranked list of control kinds.
 * Each edit of the field refills the list through one shared CKindSearch and resizes the frame to
 * the matches. The field keeps the focus, and its event filter turns navigation, Enter and Escape
 * keys into list moves, a choice or a cancel. A real focus loss also cancels. Choose and Cancel go
 * through Close, which clears m_open first; Choose emits chosen after finished.
 */
#include "view/QuickAddPopup.h"

#include "controls/ControlCatalogue.h"
#include "controls/KindSearch.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kWidth = 220;
constexpr int kVisibleRows = 8;

// Built on first use and shared by every popup.
const CKindSearch& Search() {
    static const CKindSearch search;
    return search;
}

} // namespace

CQuickAddPopup::CQuickAddPopup(QWidget* canvas, QPoint at, const QString& typed) : QFrame(canvas) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(QStringLiteral("Add a control..."));
    m_field->installEventFilter(this);
    layout->addWidget(m_field);

    m_list = new QListWidget(this);
    // The field keeps the focus, so typing goes on while the list is clicked.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setUniformItemSizes(true);
    layout->addWidget(m_list);

    connect(m_field, &QLineEdit::textChanged, this, &CQuickAddPopup::FillList);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        m_list->setCurrentItem(item);
        Choose();
    });

    // setText fills the list only when the text changes, so an empty typed string needs the
    // explicit FillList.
    m_field->setText(typed);
    FillList(typed);
    const QSize room = canvas->size();
    // Placed after filling, when the size is known: a canvas 400 wide, a popup 220 wide and x 300
    // give x 180.
    move(std::clamp(at.x(), 0, std::max(0, room.width() - width())),
         std::clamp(at.y(), 0, std::max(0, room.height() - height())));
    show();
    raise();
    m_field->setFocus(Qt::OtherFocusReason);
}

void CQuickAddPopup::FillList(const QString& query) {
    m_list->clear();
    for (const ControlKindId id : Search().Rank(query)) {
        auto* item = new QListWidgetItem(ControlCatalogue()[static_cast<size_t>(id)].name, m_list);
        item->setData(Qt::UserRole, static_cast<int>(id));
    }
    // The best match becomes current so that Enter takes it; no match leaves no current row, and
    // Chosen is then empty.
    m_list->setCurrentRow(m_list->count() > 0 ? 0 : -1);
    // As tall as the matches, up to a screenful of rows.
    const int rows = std::clamp(m_list->count(), 1, kVisibleRows);
    // An empty list has no row 0, so the font's height stands in for the row height.
    const int rowHeight = m_list->sizeHintForRow(0) > 0 ? m_list->sizeHintForRow(0) : m_list->fontMetrics().height();
    m_list->setFixedHeight(rows * rowHeight + 2 * m_list->frameWidth());
    adjustSize();
    resize(kWidth, height());
}

std::optional<ControlKindId> CQuickAddPopup::Chosen() const {
    const QListWidgetItem* item = m_list->currentItem();
    if (item == nullptr) {
        return std::nullopt;
    }
    return static_cast<ControlKindId>(item->data(Qt::UserRole).toInt());
}

void CQuickAddPopup::Step(int rows) {
    if (m_list->count() > 0) {
        // Kept inside the list: PageUp from row 2 goes to row 0, not to -6.
        m_list->setCurrentRow(std::clamp(m_list->currentRow() + rows, 0, m_list->count() - 1));
    }
}

void CQuickAddPopup::Choose() {
    const std::optional<ControlKindId> kind = Chosen();
    if (!m_open || !kind) {
        return;
    }
    Close();
    emit chosen(*kind);
}

void CQuickAddPopup::Cancel() {
    Close();
}

void CQuickAddPopup::Close() {
    if (!m_open) {
        return;
    }
    m_open = false; // hiding moves the focus, and a focus that leaves cancels
    hide();
    emit finished();
}

bool CQuickAddPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_field) {
        return QFrame::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            Cancel();
        }
        // Returning false lets the field handle its own focus event as well.
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up: Step(-1); return true;
    case Qt::Key_Down: Step(1); return true;
    case Qt::Key_PageUp: Step(-kVisibleRows); return true;
    case Qt::Key_PageDown: Step(kVisibleRows); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: Choose(); return true;
    case Qt::Key_Escape: Cancel(); return true;
    // Any other key reaches the field and edits the query.
    default: return false;
    }
}
