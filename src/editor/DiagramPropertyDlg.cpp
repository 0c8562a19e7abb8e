#include "editor/DiagramPropertyDlg.h"

#include "editor/DiagramEditor.h"
#include "editor/DialogUnits.h"
#include "editor/FieldText.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace {

// The template: the dialog and each control in dialog units.
constexpr int kDialogWidth = 209;
constexpr int kDialogHeight = 191;

struct ControlTemplate {
    int x, y, width, height;
};
constexpr ControlTemplate kTextLabel{3, 6, 16, 8};
constexpr ControlTemplate kSingleLineText{3, 15, 202, 13};
constexpr ControlTemplate kMultiLineText{3, 33, 202, 51};
constexpr ControlTemplate kHorizontalScrollBar{3, 92, 128, 10};
constexpr ControlTemplate kVerticalScrollBar{3, 102, 128, 10};

void Place(QWidget* control, const CDialogUnits& units, const ControlTemplate& at, int id) {
    control->setObjectName(QString::number(id));
    control->setGeometry(units.ToPixels(at.x, at.y, at.width, at.height));
    control->hide(); // the layout shows what the entity kind needs
}

int BottomOf(const QWidget* control) {
    return control->y() + control->height();
}

} // namespace

CDiagramPropertyDlg::CDiagramPropertyDlg() = default;

const CDiagramPropertyDlg* CDiagramPropertyDlg::Of(const CDiagramEntity& entity) {
    if (entity.m_record.hasProperties == 0) {
        return nullptr;
    }
    return dynamic_cast<const CDiagramPropertyDlg*>(entity.m_propertyDialog);
}

QString CDiagramPropertyDlg::ToFieldText(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString CDiagramPropertyDlg::FromFieldText(QString text) {
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

CDiagramPropertyDlg::~CDiagramPropertyDlg() {
    if (m_window != nullptr) {
        m_window->disconnect(); // its destroyed signal must not reach this half-gone object
        delete m_window.data();
    }
}

bool CDiagramPropertyDlg::HasWindow() const {
    return m_window != nullptr;
}

QDialog* CDiagramPropertyDlg::GetWindow() const {
    return m_window.data();
}

bool CDiagramPropertyDlg::Create(int templateId, QWidget* parent) {
    if (HasWindow()) {
        return true;
    }
    if (templateId != IDD_PROPERTIES) {
        return false;
    }
    m_window = new QDialog(parent);
    m_window->setWindowTitle(QStringLiteral("Properties"));
    m_window->setModal(false);
    // The canvas takes the window with it when it goes first.
    QObject::connect(m_window, &QObject::destroyed, [this] {
        m_editor = nullptr;
        m_textLabel = nullptr;
        m_singleLineText = nullptr;
        m_multiLineText = nullptr;
        m_horizontalScrollBar = nullptr;
        m_verticalScrollBar = nullptr;
    });
    CreateControls();
    SetEditor(qobject_cast<CDiagramEditor*>(parent));
    Layout();
    return true;
}

void CDiagramPropertyDlg::CreateControls() {
    m_window->setFont(CDialogUnits::DialogFont());
    const CDialogUnits units(m_window->font());
    m_window->resize(units.ToPixelsX(kDialogWidth), units.ToPixelsY(kDialogHeight));

    m_textLabel = new QLabel(QStringLiteral("Text"), m_window);
    Place(m_textLabel, units, kTextLabel, IDC_TEXT_LABEL);

    m_singleLineText = new QLineEdit(m_window);
    Place(m_singleLineText, units, kSingleLineText, IDC_SINGLE_LINE_TEXT);

    m_multiLineText = new QPlainTextEdit(m_window);
    m_multiLineText->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_multiLineText->setTabChangesFocus(true);
    Place(m_multiLineText, units, kMultiLineText, IDC_MULTI_LINE_TEXT);

    m_horizontalScrollBar = new QCheckBox(QStringLiteral("Horizontal Scroll Bar"), m_window);
    Place(m_horizontalScrollBar, units, kHorizontalScrollBar, IDC_HORIZONTAL_SCROLLBAR);

    m_verticalScrollBar = new QCheckBox(QStringLiteral("Vertical Scroll Bar"), m_window);
    Place(m_verticalScrollBar, units, kVerticalScrollBar, IDC_VERTICAL_SCROLLBAR);

    QObject::connect(m_singleLineText, &QLineEdit::textChanged, m_window,
                     [this](const QString& text) { OnTextEdited(text); });
    // Return in the single-line field closes the dialog as OK does; the
    // multi-line field keeps Return for new lines.
    QObject::connect(m_singleLineText, &QLineEdit::returnPressed, m_window, [this] { CloseWithOk(); });
    QObject::connect(m_multiLineText, &QPlainTextEdit::textChanged, m_window,
                     [this] { OnTextEdited(FromFieldText(m_multiLineText->toPlainText())); });
    QObject::connect(m_horizontalScrollBar, &QCheckBox::clicked, m_window,
                     [this] { OnScrollBarClicked(IDC_HORIZONTAL_SCROLLBAR); });
    QObject::connect(m_verticalScrollBar, &QCheckBox::clicked, m_window,
                     [this] { OnScrollBarClicked(IDC_VERTICAL_SCROLLBAR); });
}

QWidget* CDiagramPropertyDlg::GetDlgItem(int id) const {
    if (!HasWindow()) {
        return nullptr;
    }
    switch (id) {
    case IDC_TEXT_LABEL: return m_textLabel;
    case IDC_SINGLE_LINE_TEXT: return m_singleLineText;
    case IDC_MULTI_LINE_TEXT: return m_multiLineText;
    case IDC_HORIZONTAL_SCROLLBAR: return m_horizontalScrollBar;
    case IDC_VERTICAL_SCROLLBAR: return m_verticalScrollBar;
    default: return nullptr;
    }
}

CDiagramEntity* CDiagramPropertyDlg::ShownEntity() const {
    if (m_entity != nullptr) {
        return m_entity;
    }
    return m_editor != nullptr ? m_editor->GetSelectedObject() : nullptr;
}

void CDiagramPropertyDlg::Layout() {
    if (!HasWindow()) {
        return;
    }
    const CDiagramEntity* entity = ShownEntity();
    const QString name = entity != nullptr ? entity->GetName() : QString();
    m_window->setWindowTitle(name.isEmpty() ? QStringLiteral("Properties")
                                            : name + QStringLiteral(" Properties"));

    int y = 8; // the running bottom of the shown controls, client pixels
    if (m_showSingleLineText || m_showMultiLineText) {
        m_textLabel->show();
    }
    if (m_showSingleLineText) {
        m_singleLineText->show();
        y = BottomOf(m_singleLineText);
    }
    if (m_showMultiLineText) {
        m_multiLineText->move(m_textLabel->x(), BottomOf(m_textLabel) + 2);
        m_multiLineText->show();
        y = BottomOf(m_multiLineText);
    }
    if (m_showHorizontalScrollBar) {
        m_horizontalScrollBar->move(m_horizontalScrollBar->x(), y + 4);
        m_horizontalScrollBar->show();
        y = BottomOf(m_horizontalScrollBar);
    }
    if (m_showVerticalScrollBar) {
        m_verticalScrollBar->move(m_verticalScrollBar->x(), y + 4);
        m_verticalScrollBar->show();
        y = BottomOf(m_verticalScrollBar);
    }
    m_window->resize(m_window->width(), y + 40);
    PlaceBesideEntity();
}

void CDiagramPropertyDlg::PlaceBesideEntity() {
    const CDiagramEntity* entity = ShownEntity();
    if (m_editor == nullptr || entity == nullptr) {
        return;
    }
    const QPoint canvasOrigin = m_editor->mapToGlobal(QPoint(0, 0));
    const CRect screen(canvasOrigin.x(), canvasOrigin.y(), canvasOrigin.x() + m_editor->width(),
                       canvasOrigin.y() + m_editor->height());
    const QPoint clientOrigin = m_editor->viewport()->mapToGlobal(QPoint(0, 0));
    const CRect window = m_editor->CanvasToWindow(entity->GetRect());
    const int left = SaturatedAdd(window.left, clientOrigin.x());
    const int right = SaturatedAdd(window.right, clientOrigin.x());
    const int width = m_window->width();
    const int height = m_window->height();

    // Beside the entity, on the side with room, so the dialog never covers it.
    int x = 0;
    if (left + (right - left) / 2 < width) {
        x = width + 8 < screen.right - right ? right + 8 : screen.right - width;
    } else {
        x = width + 8 < left ? left - width - 8 : 0;
    }
    const int y = screen.top + (screen.Height() - height) / 2;
    m_window->move(x, y);
}

void CDiagramPropertyDlg::Show() {
    if (!HasWindow()) {
        return;
    }
    if (!m_window->isVisible()) {
        m_stepEntity = nullptr; // a new showing, whose first change is a new undo step
    }
    m_window->show();
}

void CDiagramPropertyDlg::SetValues() {
    if (!HasWindow() || m_entity == nullptr) {
        return;
    }
    // Writing the entity's own values back must not count as an edit.
    const QSignalBlocker singleLine(m_singleLineText);
    const QSignalBlocker multiLine(m_multiLineText);
    if (m_showSingleLineText) {
        m_singleLineText->setText(m_entity->GetText());
    }
    if (m_showMultiLineText) {
        m_multiLineText->setPlainText(ToFieldText(m_entity->GetText()));
    }
    if (m_showHorizontalScrollBar) {
        m_horizontalScrollBar->setChecked(m_entity->m_record.horizontalScrollBar != 0);
    }
    if (m_showVerticalScrollBar) {
        m_verticalScrollBar->setChecked(m_entity->m_record.verticalScrollBar != 0);
    }
}

void CDiagramPropertyDlg::SetFocus() {
    if (!HasWindow()) {
        return;
    }
    m_window->raise();
    m_window->activateWindow();
    for (QWidget* field :
         {static_cast<QWidget*>(m_singleLineText), static_cast<QWidget*>(m_multiLineText),
          static_cast<QWidget*>(m_horizontalScrollBar), static_cast<QWidget*>(m_verticalScrollBar)}) {
        if (!field->isHidden()) {
            field->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void CDiagramPropertyDlg::CloseWithOk() {
    // Every edit already reached the entity, so OK only hides the window.
    if (HasWindow()) {
        m_window->accept();
    }
}

void CDiagramPropertyDlg::RedrawEditor() {
    if (m_editor != nullptr) {
        m_editor->Redraw();
    }
}

void CDiagramPropertyDlg::OnTextEdited(const QString& text) {
    if (!HasWindow() || m_entity == nullptr || text == m_entity->GetText()) {
        return;
    }
    BeforeChange();
    m_entity->SetText(text);
    MarkModified();
    RedrawEditor();
}

void CDiagramPropertyDlg::OnScrollBarClicked(int id) {
    if (!HasWindow() || m_entity == nullptr) {
        return;
    }
    const bool horizontal = id == IDC_HORIZONTAL_SCROLLBAR;
    const QCheckBox* box = horizontal ? m_horizontalScrollBar : m_verticalScrollBar;
    if (box->checkState() == Qt::PartiallyChecked) {
        return;
    }
    int& flag = horizontal ? m_entity->m_record.horizontalScrollBar : m_entity->m_record.verticalScrollBar;
    const int state = box->isChecked() ? 1 : 0;
    if (flag != state) {
        BeforeChange();
        flag = state;
        m_entity->NoteChanged();
        MarkModified();
    }
    RedrawEditor();
}

// Every change made while the dialog is shown is one undo step, which undo
// reverts as a whole: the first takes the snapshot, and the later ones join
// its step as long as it is the newest. After another edit, an undo or a
// redo in between, the next change takes a step of its own, so that undo
// never passes over it.
void CDiagramPropertyDlg::BeforeChange() {
    CDiagramEntityList* container = m_entity->m_container;
    if (container == nullptr ||
        (m_stepEntity == m_entity && m_stepRevision == container->GetUndoRevision())) {
        return;
    }
    if (m_editor != nullptr && m_editor->GetDiagramEntityContainer() == container) {
        m_editor->TakeSnapshot();
    } else {
        container->Snapshot();
    }
    m_stepEntity = m_entity;
    m_stepRevision = container->GetUndoRevision();
}

void CDiagramPropertyDlg::MarkModified() {
    // A live edit is a change to the document like any other: without this
    // the document could be closed without the question to save it.
    if (m_entity->m_container != nullptr) {
        m_entity->m_container->SetModified(true);
    }
}
