/*
 * Lists the child frames that the shared IDocumentWindows reports and keeps a guarded pointer in
 * each row, so a frame destroyed meanwhile is skipped rather than used. Each action reads the
 * selection again through SelectedFrames, which checks every row's frame against the current open
 * list. Save and Close then rebuild the list, and rebuilding runs UpdateButtons again. Activate
 * needs exactly one selected window; Save and Close take any number.
 */
#include "shell/WindowsDlg.h"

#include "shell/ChildFrame.h"
#include "shell/DocumentWindows.h"
#include "document/SkelvarDoc.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

CWindowsDlg::CWindowsDlg(IDocumentWindows& windows, QWidget* parent)
    : QDialog(parent), m_windows(windows), m_list(new QListWidget(this)),
      m_activate(new QPushButton(QStringLiteral("&Activate"), this)),
      m_save(new QPushButton(QStringLiteral("&Save"), this)),
      m_close(new QPushButton(QStringLiteral("&Close Window(s)"), this)) {
    setWindowTitle(QStringLiteral("Windows"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_activate, m_save, m_close}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Vertical, this);
    buttons->addWidget(ok);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_activate, &QPushButton::clicked, this, &CWindowsDlg::ActivateSelected);
    connect(m_save, &QPushButton::clicked, this, &CWindowsDlg::SaveSelected);
    connect(m_close, &QPushButton::clicked, this, &CWindowsDlg::CloseSelected);
    connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CWindowsDlg::UpdateButtons);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CWindowsDlg::ActivateSelected);
    // The rows must exist before one can be selected; the selection change then updates the
    // buttons.
    FillList();
    SelectWindow(m_windows.ActiveChildFrame());
}

void CWindowsDlg::FillList() {
    m_list->clear();
    for (CChildFrame* frame : m_windows.ChildFrames()) {
        // Qt's "[*]" placeholder for the modified mark is removed so that only the plain title
        // shows; only the returned copy is changed.
        auto* item = new QListWidgetItem(frame->windowTitle().remove(QStringLiteral("[*]")), m_list);
        // A QPointer reads as null once its frame is destroyed, which SelectedFrames relies on.
        item->setData(Qt::UserRole, QVariant::fromValue(QPointer<CChildFrame>(frame)));
    }
    UpdateButtons();
}

void CWindowsDlg::SelectWindow(CChildFrame* frame) {
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        // Selects only the matching row and deselects every other one; a null frame, or one that
        // is not listed, leaves nothing selected.
        item->setSelected(item->data(Qt::UserRole).value<QPointer<CChildFrame>>() == frame);
    }
}

QList<CChildFrame*> CWindowsDlg::SelectedFrames() const {
    QList<CChildFrame*> frames;
    const QList<CChildFrame*> open = m_windows.ChildFrames();
    for (QListWidgetItem* item : m_list->selectedItems()) {
        CChildFrame* frame = item->data(Qt::UserRole).value<QPointer<CChildFrame>>();
        // The null test catches a destroyed frame; contains catches one that still exists but is
        // no longer among the child frames.
        if (frame != nullptr && open.contains(frame)) {
            frames << frame;
        }
    }
    return frames;
}

void CWindowsDlg::UpdateButtons() {
    const qsizetype selected = m_list->selectedItems().size();
    m_activate->setEnabled(selected == 1);
    m_save->setEnabled(selected > 0);
    m_close->setEnabled(selected > 0);
}

void CWindowsDlg::ActivateSelected() {
    const QList<CChildFrame*> frames = SelectedFrames();
    if (frames.size() == 1) {
        m_windows.ActivateFrame(frames.first());
        accept();
    }
}

void CWindowsDlg::SaveSelected() {
    QList<CSkelvarDoc*> saved;
    for (CChildFrame* frame : SelectedFrames()) {
        // Two windows on one document save it once: three selected windows on two documents give
        // two saves.
        if (!saved.contains(&frame->Document())) {
            saved << &frame->Document();
            frame->Document().DoFileSave();
        }
    }
    // Saving can change a document's name, so the captions are refreshed before the list is
    // rebuilt from them.
    m_windows.UpdateCaptions();
    FillList();
}

void CWindowsDlg::CloseSelected() {
    for (CChildFrame* frame : SelectedFrames()) {
        // A frame whose close is refused stays listed, because FillList reads the frames again.
        frame->close();
    }
    FillList();
}
