/*
 * Runs the modeless property dialog of a canvas entity with Qt widgets. Create builds a window and
 * five controls from dialog-unit templates, Layout shows only the controls the entity kind asks
 * for and places the window beside the entity, and SetValues fills the shown fields from the
 * entity. Each user edit goes straight into the entity through OnTextEdited or OnScrollBarClicked,
 * which call BeforeChange to open or join one undo step, then MarkModified and a canvas redraw.
 * The window's destroyed signal clears the editor and control pointers, so each entry point checks
 * HasWindow first.
 */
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

#include <memory>

namespace {

// The template: the dialog and each control in dialog units.
constexpr int kDialogWidth = 209;
// Dialog width and height in dialog units; CreateControls turns them into pixels with the dialog
// font's base units.
constexpr int kDialogHeight = 191;

// A control's rectangle in dialog units, converted edge by edge by CDialogUnits::ToPixels.
struct ControlTemplate {
    int x, y, width, height;
};
constexpr ControlTemplate kTextLabel{3, 6, 16, 8};
constexpr ControlTemplate kSingleLineText{3, 15, 202, 13};
constexpr ControlTemplate kMultiLineText{3, 33, 202, 51};
constexpr ControlTemplate kHorizontalScrollBar{3, 92, 128, 10};
constexpr ControlTemplate kVerticalScrollBar{3, 102, 128, 10};

// Names the control with its id as decimal text and converts its template rectangle to pixels for
// the dialog font.
void Place(QWidget* control, const CDialogUnits& units, const ControlTemplate& at, int id) {
    control->setObjectName(QString::number(id));
    control->setGeometry(units.ToPixels(at.x, at.y, at.width, at.height));
    control->hide(); // the layout shows what the entity kind needs
}

// The y just past the control's bottom edge, in its parent's coordinates; Layout stacks the next
// shown control from it.
int BottomOf(const QWidget* control) {
    return control->y() + control->height();
}

} // namespace

CDiagramPropertyDlg::CDiagramPropertyDlg() = default;

// Null when the record says the kind has no properties, and also when the entity's dialog is null
// or of another type, since dynamic_cast yields null then.
const CDiagramPropertyDlg* CDiagramPropertyDlg::Of(const CDiagramEntity& entity) {
    if (entity.m_record.hasProperties == 0) {
        return nullptr;
    }
    return dynamic_cast<const CDiagramPropertyDlg*>(entity.m_propertyDialog);
}

// Example: "a", CR LF, "b" becomes "a", LF, "b"; SetValues uses it for the multi-line field.
QString CDiagramPropertyDlg::ToFieldText(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Applied to the multi-line field's text before OnTextEdited, so that the comparison there happens
// in the entity's CR LF form.
QString CDiagramPropertyDlg::FromFieldText(QString text) {
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// Deleting the window also deletes the controls parented to it; the unique_ptr then frees Parts.
CDiagramPropertyDlg::~CDiagramPropertyDlg() {
    if (HasWindow()) {
        m_parts->window->disconnect(); // its destroyed signal must not reach this half-gone object
        delete m_parts->window.data();
    }
}

// The QPointer turns null when the window is destroyed elsewhere, so this is false before the
// first Create and after the canvas took the window with it.
bool CDiagramPropertyDlg::HasWindow() const {
    return m_parts != nullptr && m_parts->window != nullptr;
}

QDialog* CDiagramPropertyDlg::GetWindow() const {
    return HasWindow() ? m_parts->window.data() : nullptr;
}

// Returns true at once when a window exists, so a repeated call keeps the controls and what they
// hold; any template id but IDD_PROPERTIES fails.
bool CDiagramPropertyDlg::Create(int templateId, QWidget* parent) {
    if (HasWindow()) {
        return true;
    }
    if (templateId != IDD_PROPERTIES) {
        return false;
    }
    // Parts outlives a destroyed window, so a later Create reuses it and only makes a new window
    // and controls.
    if (m_parts == nullptr) {
        m_parts = std::make_unique<Parts>();
    }
    m_parts->window = new QDialog(parent);
    m_parts->window->setWindowTitle(QStringLiteral("Properties"));
    m_parts->window->setModal(false);
    // The canvas takes the window with it when it goes first.
    QObject::connect(m_parts->window, &QObject::destroyed, [this] {
        // Only the raw pointers are cleared here; the window QPointer clears itself, and the step
        // fields keep their values.
        m_editor = nullptr;
        m_parts->textLabel = nullptr;
        m_parts->singleLineText = nullptr;
        m_parts->multiLineText = nullptr;
        m_parts->horizontalScrollBar = nullptr;
        m_parts->verticalScrollBar = nullptr;
    });
    // Controls first, then the editor, then Layout: Layout shows the controls and
    // PlaceBesideEntity needs m_editor. qobject_cast leaves m_editor null when the parent is not a
    // CDiagramEditor, and the window is then not placed.
    CreateControls();
    SetEditor(qobject_cast<CDiagramEditor*>(parent));
    Layout();
    return true;
}

void CDiagramPropertyDlg::CreateControls() {
    Parts& parts = *m_parts;
    // The font is set before measuring, so dialog units follow the dialog font rather than one
    // inherited from the parent.
    parts.window->setFont(CDialogUnits::DialogFont());
    const CDialogUnits units(parts.window->font());
    parts.window->resize(units.ToPixelsX(kDialogWidth), units.ToPixelsY(kDialogHeight));

    parts.textLabel = new QLabel(QStringLiteral("Text"), parts.window);
    Place(parts.textLabel, units, kTextLabel, IDC_TEXT_LABEL);

    parts.singleLineText = new QLineEdit(parts.window);
    Place(parts.singleLineText, units, kSingleLineText, IDC_SINGLE_LINE_TEXT);

    parts.multiLineText = new QPlainTextEdit(parts.window);
    parts.multiLineText->setLineWrapMode(QPlainTextEdit::NoWrap);
    parts.multiLineText->setTabChangesFocus(true);
    Place(parts.multiLineText, units, kMultiLineText, IDC_MULTI_LINE_TEXT);

    parts.horizontalScrollBar = new QCheckBox(QStringLiteral("Horizontal Scroll Bar"), parts.window);
    Place(parts.horizontalScrollBar, units, kHorizontalScrollBar, IDC_HORIZONTAL_SCROLLBAR);

    parts.verticalScrollBar = new QCheckBox(QStringLiteral("Vertical Scroll Bar"), parts.window);
    Place(parts.verticalScrollBar, units, kVerticalScrollBar, IDC_VERTICAL_SCROLLBAR);

    // Each connection takes the window as context, so it is dropped once the window is destroyed.
    QObject::connect(parts.singleLineText, &QLineEdit::textChanged, parts.window,
                     [this](const QString& text) { OnTextEdited(text); });
    // Return in the single-line field closes the dialog as OK does; the
    // multi-line field keeps Return for new lines.
    QObject::connect(parts.singleLineText, &QLineEdit::returnPressed, parts.window, [this] { CloseWithOk(); });
    // textChanged carries no text here, so the lambda reads the field and converts its LF line
    // breaks to CR LF.
    QObject::connect(parts.multiLineText, &QPlainTextEdit::textChanged, parts.window,
                     [this] { OnTextEdited(FromFieldText(m_parts->multiLineText->toPlainText())); });
    // clicked is emitted on user clicks, not by setChecked, so SetValues filling the boxes does
    // not count as an edit.
    QObject::connect(parts.horizontalScrollBar, &QCheckBox::clicked, parts.window,
                     [this] { OnScrollBarClicked(IDC_HORIZONTAL_SCROLLBAR); });
    QObject::connect(parts.verticalScrollBar, &QCheckBox::clicked, parts.window,
                     [this] { OnScrollBarClicked(IDC_VERTICAL_SCROLLBAR); });
}

QWidget* CDiagramPropertyDlg::GetDlgItem(int id) const {
    if (!HasWindow()) {
        return nullptr;
    }
    switch (id) {
    case IDC_TEXT_LABEL: return m_parts->textLabel;
    case IDC_SINGLE_LINE_TEXT: return m_parts->singleLineText;
    case IDC_MULTI_LINE_TEXT: return m_parts->multiLineText;
    case IDC_HORIZONTAL_SCROLLBAR: return m_parts->horizontalScrollBar;
    case IDC_VERTICAL_SCROLLBAR: return m_parts->verticalScrollBar;
    default: return nullptr;
    }
}

// The entity set on the dialog wins; otherwise the editor's current selection, which may be null.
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
    // Example: an entity named Button gives the title "Button Properties"; an empty name or no
    // entity gives "Properties".
    m_parts->window->setWindowTitle(name.isEmpty() ? QStringLiteral("Properties")
                                            : name + QStringLiteral(" Properties"));

    int y = 8; // the running bottom of the shown controls, client pixels
    if (m_showSingleLineText || m_showMultiLineText) {
        m_parts->textLabel->show();
    }
    if (m_showSingleLineText) {
        m_parts->singleLineText->show();
        y = BottomOf(m_parts->singleLineText);
    }
    if (m_showMultiLineText) {
        m_parts->multiLineText->move(m_parts->textLabel->x(), BottomOf(m_parts->textLabel) + 2);
        m_parts->multiLineText->show();
        y = BottomOf(m_parts->multiLineText);
    }
    // Each check box goes 4 pixels below the lowest control shown so far, so hidden controls leave
    // no gap; with only the vertical box shown its top is 8 + 4 = 12.
    if (m_showHorizontalScrollBar) {
        m_parts->horizontalScrollBar->move(m_parts->horizontalScrollBar->x(), y + 4);
        m_parts->horizontalScrollBar->show();
        y = BottomOf(m_parts->horizontalScrollBar);
    }
    if (m_showVerticalScrollBar) {
        m_parts->verticalScrollBar->move(m_parts->verticalScrollBar->x(), y + 4);
        m_parts->verticalScrollBar->show();
        y = BottomOf(m_parts->verticalScrollBar);
    }
    // The height is the last bottom plus 40 pixels; the width stays as the template set it.
    m_parts->window->resize(m_parts->window->width(), y + 40);
    // Placed after resizing, because the side chosen depends on the final width and the vertical
    // centring on the height.
    PlaceBesideEntity();
}

void CDiagramPropertyDlg::PlaceBesideEntity() {
    const CDiagramEntity* entity = ShownEntity();
    if (m_editor == nullptr || entity == nullptr) {
        return;
    }
    // screen is the canvas widget in global coordinates; left and right are the entity's edges
    // mapped through the viewport, with SaturatedAdd keeping large canvas coordinates from
    // overflowing.
    const QPoint canvasOrigin = m_editor->mapToGlobal(QPoint(0, 0));
    const CRect screen(canvasOrigin.x(), canvasOrigin.y(), canvasOrigin.x() + m_editor->width(),
                       canvasOrigin.y() + m_editor->height());
    const QPoint clientOrigin = m_editor->viewport()->mapToGlobal(QPoint(0, 0));
    const CRect window = m_editor->CanvasToWindow(entity->GetRect());
    const int left = SaturatedAdd(window.left, clientOrigin.x());
    const int right = SaturatedAdd(window.right, clientOrigin.x());
    const int width = m_parts->window->width();
    const int height = m_parts->window->height();

    // Beside the entity, on the side with room, so the dialog never covers it.
    int x = 0;
    // Example: left 100, right 300, width 250, screen.right 1000: the centre 200 is under 250 and
    // 258 is under 700, so x is 308. With left 600 instead, the else branch gives 600 - 250 - 8 =
    // 342; without room there x is 0.
    if (left + (right - left) / 2 < width) {
        x = width + 8 < screen.right - right ? right + 8 : screen.right - width;
    } else {
        x = width + 8 < left ? left - width - 8 : 0;
    }
    // Vertically the window is centred on the canvas, not on the entity.
    const int y = screen.top + (screen.Height() - height) / 2;
    m_parts->window->move(x, y);
}

// Showing a window that is already visible keeps the current undo step, so later edits go on
// joining it.
void CDiagramPropertyDlg::Show() {
    if (!HasWindow()) {
        return;
    }
    if (!m_parts->window->isVisible()) {
        m_parts->stepEntity = nullptr; // a new showing, whose first change is a new undo step
    }
    m_parts->window->show();
}

// Does nothing until an entity is set; only the controls Layout shows are written.
void CDiagramPropertyDlg::SetValues() {
    if (!HasWindow() || m_entity == nullptr) {
        return;
    }
    // Writing the entity's own values back must not count as an edit.
    const QSignalBlocker singleLine(m_parts->singleLineText);
    // The blockers last to the end of the function, so setText and setPlainText raise no
    // textChanged.
    const QSignalBlocker multiLine(m_parts->multiLineText);
    if (m_showSingleLineText) {
        m_parts->singleLineText->setText(m_entity->GetText());
    }
    if (m_showMultiLineText) {
        m_parts->multiLineText->setPlainText(ToFieldText(m_entity->GetText()));
    }
    if (m_showHorizontalScrollBar) {
        m_parts->horizontalScrollBar->setChecked(m_entity->m_record.horizontalScrollBar != 0);
    }
    if (m_showVerticalScrollBar) {
        m_parts->verticalScrollBar->setChecked(m_entity->m_record.verticalScrollBar != 0);
    }
}

void CDiagramPropertyDlg::SetFocus() {
    if (!HasWindow()) {
        return;
    }
    m_parts->window->raise();
    m_parts->window->activateWindow();
    // Focus goes to the first control not hidden, in the order single-line, multi-line,
    // horizontal, vertical; isHidden reads the show/hide state, so this works before the window is
    // on screen.
    for (QWidget* field :
         {static_cast<QWidget*>(m_parts->singleLineText), static_cast<QWidget*>(m_parts->multiLineText),
          static_cast<QWidget*>(m_parts->horizontalScrollBar), static_cast<QWidget*>(m_parts->verticalScrollBar)}) {
        if (!field->isHidden()) {
            field->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void CDiagramPropertyDlg::CloseWithOk() {
    // Every edit already reached the entity, so OK only hides the window.
    if (HasWindow()) {
        m_parts->window->accept();
    }
}

void CDiagramPropertyDlg::RedrawEditor() {
    if (m_editor != nullptr) {
        m_editor->Redraw();
    }
}

void CDiagramPropertyDlg::OnTextEdited(const QString& text) {
    // An unchanged text takes no undo step, marks nothing and redraws nothing.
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
    const QCheckBox* box = horizontal ? m_parts->horizontalScrollBar : m_parts->verticalScrollBar;
    // A partial state is no flag value, so it is left alone and no redraw follows.
    if (box->checkState() == Qt::PartiallyChecked) {
        return;
    }
    // flag refers into the entity's record, so the assignment below writes the entity directly.
    int& flag = horizontal ? m_entity->m_record.horizontalScrollBar : m_entity->m_record.verticalScrollBar;
    const int state = box->isChecked() ? 1 : 0;
    if (flag != state) {
        BeforeChange();
        flag = state;
        m_entity->NoteChanged();
        MarkModified();
    }
    // The redraw comes even when the flag already matched the box.
    RedrawEditor();
}

// Every change made while the dialog is shown is one undo step, which undo
// reverts as a whole: the first takes the snapshot, and the later ones join
// its step as long as it is the newest. After another edit, an undo or a
// redo in between, the next change takes a step of its own, so that undo
// never passes over it.
void CDiagramPropertyDlg::BeforeChange() {
    // Example: the first keystroke of a showing finds stepEntity null, snapshots and records the
    // revision; the next finds the same entity and revision and returns; after an undo the
    // revision differs and a new snapshot is taken. Without a container no step is taken.
    CDiagramEntityList* container = m_entity->m_container;
    if (container == nullptr ||
        (m_parts->stepEntity == m_entity && m_parts->stepRevision == container->GetUndoRevision())) {
        return;
    }
    // Through the editor when it shows this container, otherwise on the container itself.
    if (m_editor != nullptr && m_editor->GetDiagramEntityContainer() == container) {
        m_editor->TakeSnapshot();
    } else {
        container->Snapshot();
    }
    // The revision is read after the snapshot, so the next change compares equal to it while
    // nothing else intervenes.
    m_parts->stepEntity = m_entity;
    m_parts->stepRevision = container->GetUndoRevision();
}

void CDiagramPropertyDlg::MarkModified() {
    // A live edit is a change to the document like any other: without this
    // the document could be closed without the question to save it.
    if (m_entity->m_container != nullptr) {
        m_entity->m_container->SetModified(true);
    }
}
