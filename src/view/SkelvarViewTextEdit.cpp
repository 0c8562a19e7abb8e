// The mockup view's text editing in place and Quick Add.
#include "view/SkelvarView.h"

#include "view/InPlaceTextEdit.h"
#include "view/QuickAddPopup.h"
#include "controls/ControlCatalogue.h"
#include "controls/DiagramControl.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "platform/Numbers.h"

#include <QCursor>
#include <QKeyEvent>
#include <algorithm>
#include <limits>

namespace {

// Canvas units between the selection and a control Quick Add puts below it.
constexpr int kQuickAddGap = 8;

// The text fields of the entity's property dialog: none, one line or several.
unsigned TextFieldsOf(const CDiagramEntity* entity) {
    // An entity that is not a diagram control has no kind info and counts as having no text field.
    // The result keeps only the two text bits of the kind's dialog fields, so a kind with both
    // gives both.
    const auto* control = dynamic_cast<const CDiagramControl*>(entity);
    return control != nullptr ? control->GetKindInfo().dialogFields & (FIELD_SINGLE_LINE_TEXT | FIELD_MULTI_LINE_TEXT)
                              : 0;
}

} // namespace

bool CSkelvarView::CanEditTextInPlace() const {
    // With two controls selected, no editor opens even when both of them have text.
    return GetSelectCount() == 1 && TextFieldsOf(GetSelectedObject()) != 0;
}

void CSkelvarView::EditTextInPlace() {
    if (CanEditTextInPlace()) {
        // Unlike QuickAddAt, no undo revision to join is given here.
        OpenTextEditor(*GetSelectedObject(), GetSelectedObject()->GetText(), 0);
        m_textEditor->selectAll();
    }
}

// The typed text replaces the control's text, and selectAll is not called here, so the typed
// character is not left selected.
void CSkelvarView::EditTextInPlace(const QString& typed) {
    if (CanEditTextInPlace()) {
        OpenTextEditor(*GetSelectedObject(), typed, 0);
    }
}

CInPlaceTextEdit* CSkelvarView::TextEditor() const {
    // A QPointer to an editor that has finished but has not yet been deleted counts as none, as
    // IsOpen decides.
    return m_textEditor != nullptr && m_textEditor->IsOpen() ? m_textEditor.data() : nullptr;
}

void CSkelvarView::OpenTextEditor(CDiagramEntity& entity, const QString& text, std::uint64_t joinRevision) {
    // Only one editor or popup is open at a time: an open editor is committed, as its own undo
    // step, and an open Quick Add is cancelled before the new editor opens.
    CommitTextEditor();
    if (QuickAdd() != nullptr) {
        m_quickAdd->Cancel();
    }
    const CInPlaceTextEdit::Options options{.multiLine = (TextFieldsOf(&entity) & FIELD_MULTI_LINE_TEXT) != 0,
                                            .scaleFont = IsPictureScaled(),
                                            .joinRevision = joinRevision};
    auto* editor = new CInPlaceTextEdit(*this, entity, text, options);
    m_textEditor = editor;
    // A finished editor deletes itself later, not inside its own signal, and the frame re-reads
    // the command states. m_textEditor, a QPointer, becomes null once the deletion happens.
    connect(editor, &CInPlaceTextEdit::finished, this, [this, editor] {
        editor->deleteLater();
        emit commandStateChanged();
    });
    emit commandStateChanged();
}

void CSkelvarView::CommitTextEditor() {
    if (CInPlaceTextEdit* editor = TextEditor()) {
        editor->Commit();
    }
}

CQuickAddPopup* CSkelvarView::QuickAdd() const {
    return m_quickAdd != nullptr && m_quickAdd->IsOpen() ? m_quickAdd.data() : nullptr;
}

void CSkelvarView::ShowQuickAdd(const QString& typed) {
    CommitTextEditor();
    if (QuickAdd() != nullptr) {
        m_quickAdd->Cancel();
    }
    // The point is fixed when the popup opens, and the chosen handler uses this stored point, not
    // where the pointer is at the moment of choosing.
    m_quickAddPoint = QuickAddPoint();
    auto* popup = new CQuickAddPopup(viewport(), m_quickAddPoint, typed);
    m_quickAdd = popup;
    connect(popup, &CQuickAddPopup::finished, this, [this, popup] {
        popup->deleteLater();
        // Focus returns to the canvas, so its keys work again after the popup closes.
        setFocus(Qt::OtherFocusReason);
    });
    connect(popup, &CQuickAddPopup::chosen, this, [this](ControlKindId kind) { QuickAddAt(kind, m_quickAddPoint); });
}

// A user placing a form with the keyboard alone leaves the pointer where it
// is; each control then goes under the one placed before instead of on it.
QPoint CSkelvarView::QuickAddPoint() {
    const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
    const bool over = viewport()->rect().contains(pointer);
    const bool moved = m_lastQuickAddPointer != pointer;
    // The pointer is remembered only while it is over the viewport. After it leaves, the memory is
    // cleared, so coming back to the same spot counts as moved. Two Quick Adds without moving: the
    // first places at the pointer, the second below the selection.
    m_lastQuickAddPointer = over ? std::optional(pointer) : std::nullopt;
    if (over && moved) {
        return pointer;
    }
    if (!IsAnySelected()) {
        return viewport()->rect().center();
    }
    int left = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
    // Takes the leftmost edge and the lowest edge over the selection, using both edges of each
    // rectangle so a rectangle with right < left still counts.
    for (const CDiagramEntity* entity : m_container->SelectedEntities()) {
        const CRect rect = entity->GetRect();
        left = std::min(left, std::min(rect.left, rect.right));
        bottom = std::max(bottom, std::max(rect.top, rect.bottom));
    }
    int top = SaturatedAdd(bottom, kQuickAddGap);
    // Example with a grid of 10: top 47 gives (10 - 7) % 10 = 3, so top becomes 50; top 50 gives 0
    // and stays. Top -3 gives (10 + 3) % 10 = 3, so it becomes 0.
    if (m_snapToGrid && m_gridSize.cy > 0) {
        // On the next grid line down, where the snap of the placing keeps it.
        top = SaturatedAdd(top, (m_gridSize.cy - top % m_gridSize.cy) % m_gridSize.cy);
    }
    // A zero-size canvas rectangle converted to window coordinates yields the window point of that
    // canvas spot.
    const CRect below = CanvasToWindow(CRect(left, top, left, top));
    return {below.left, below.top};
}

bool CSkelvarView::QuickAddAt(ControlKindId kind, QPoint windowPoint) {
    CommitTextEditor();
    // The kind is used as a catalogue index without a range check, so it must be a valid id.
    const ControlKind& row = ControlCatalogue()[static_cast<size_t>(kind)];
    // PlaceObject takes the new entity and returns null where controls may not go, as the header's
    // false result says.
    CDiagramEntity* placed = PlaceObject(std::unique_ptr<CDiagramEntity>(row.create()),
                                         WindowToCanvas(CPoint(windowPoint.x(), windowPoint.y())));
    if (placed == nullptr) {
        return false;
    }
    emit commandStateChanged();
    // Naming the new control belongs to placing it: Undo takes both away.
    if (TextFieldsOf(placed) != 0) {
        // The undo revision taken right after placing lets the editor's commit join the placing
        // step, so one Undo removes both the control and its name.
        OpenTextEditor(*placed, placed->GetText(), m_container->GetUndoRevision());
        m_textEditor->selectAll();
    }
    return true;
}

bool CSkelvarView::StartsTextEditing(const QKeyEvent& event) {
    // Nothing starts while a canvas gesture or a page drag is running; the key goes to the canvas
    // instead.
    if (m_interactMode != MODE_NONE || m_pan.IsDragging()) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        // The keypad's Enter carries the keypad modifier, which is ignored so both Return keys
        // open the editor; Shift+Return and similar keys go to the canvas.
        if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier || !CanEditTextInPlace()) {
            return false;
        }
        EditTextInPlace();
        return true;
    }
    // Shortcuts, and the keypad's + and - that zoom, stay the canvas's.
    const QString text = event.text();
    const bool keypadZoom = (modifiers & Qt::KeypadModifier) &&
                            (event.key() == Qt::Key_Plus || event.key() == Qt::Key_Minus);
    // Space is refused here because it is the key that arms the hand for panning.
    if ((modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) || keypadZoom || text.isEmpty() ||
        !text.front().isPrint() || text.front().isSpace()) {
        return false;
    }
    if (CanEditTextInPlace()) {
        EditTextInPlace(text);
        return true;
    }
    // With nothing selected, only a letter opens Quick Add; a digit or punctuation goes to the
    // canvas.
    if (!IsAnySelected() && text.front().isLetter()) {
        ShowQuickAdd(text);
        return true;
    }
    return false;
}
