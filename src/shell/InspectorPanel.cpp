/*
 * Builds a form of number fields, a text field, a text box of several lines and two scroll-bar
 * check boxes, and mirrors in them the SelectionProperties that the followed canvas reports.
 * ShowSelectionOf records the canvas and marks the shown values stale. Refresh reads them only
 * while the panel is visible, or on its next show, and ShowFields writes them into the rows,
 * hiding rows the selection does not offer and leaving alone any field the user is typing in. The
 * event filter on each field turns a focus loss or Return into Commit and turns Escape into
 * Restore. Commit hands an acceptable value to Apply, which sets it through the canvas and
 * refreshes, so the field then shows what the controls hold.
 */
#include "shell/InspectorPanel.h"

#include "controls/ControlCatalogue.h"
#include "editor/DiagramEditor.h"
#include "editor/DiagramPropertyDlg.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QVariant>
#include <algorithm>
#include <limits>

namespace {

// The validator range is ±kLargest, so negating it cannot overflow as negating the int minimum
// would; with a 32-bit int it accepts -2147483647 to 2147483647.
constexpr int kLargest = std::numeric_limits<int>::max();

// Turns the enum into an index into m_lineFields; LineField checks the result against the array's
// six slots.
size_t IndexOf(InspectorField field) {
    return static_cast<size_t>(field);
}

// The main Return key and the keypad Enter both count.
bool IsReturn(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// The palette's name for a kind stored as "ListBox" is "List Box".
QString KindTitle(const QString& kind) {
    // FindControlKind gives null for a kind the catalogue lacks, and then the stored string is
    // shown as it is, even when it is empty.
    const ControlKind* row = FindControlKind(kind);
    return row != nullptr ? row->name : kind;
}

} // namespace

// The panel docks only at the left or the right edge.
CInspectorPanel::CInspectorPanel(QWidget* parent) : QDockWidget(QStringLiteral("Inspector"), parent) {
    // The name keys the panel's place in the main window's saved state.
    setObjectName(QStringLiteral("inspector"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    CreateFields();
}

// Rows appear in the order they are added. Both text rows are added, and ShowText makes at most
// one of them visible. The closing ShowFields gives every widget the state of the
// default-constructed m_shown before any canvas is followed.
void CInspectorPanel::CreateFields() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    m_form = new QFormLayout;
    column->addLayout(m_form);
    column->addStretch(1); // the fields stay together at the top of a tall panel
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_kind = new QLabel(page);
    m_form->addRow(QStringLiteral("Kind"), m_kind);
    AddLineField(QStringLiteral("X"), InspectorField::X);
    AddLineField(QStringLiteral("Y"), InspectorField::Y);
    AddLineField(QStringLiteral("Width"), InspectorField::Width);
    AddLineField(QStringLiteral("Height"), InspectorField::Height);
    AddLineField(QStringLiteral("Group"), InspectorField::Group);

    // The text field gets the same key and focus filter as the number fields, but no validator, so
    // Commit accepts any text in it.
    auto* text = new QLineEdit(page);
    text->installEventFilter(this);
    m_lineFields[IndexOf(InspectorField::Text)] = text;
    m_form->addRow(QStringLiteral("Text"), text);
    m_multiLineText = new QPlainTextEdit(page);
    m_multiLineText->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on instead of inserting a tab character, and the focus loss then commits the text
    // like any other field.
    m_multiLineText->setTabChangesFocus(true);
    // The box grows to at most six lines of the current font and scrolls beyond that.
    m_multiLineText->setMaximumHeight(m_multiLineText->fontMetrics().lineSpacing() * 6);
    m_multiLineText->installEventFilter(this);
    m_form->addRow(QStringLiteral("Text"), m_multiLineText);

    m_horizontal = new QCheckBox(QStringLiteral("Horizontal Scroll Bar"), page);
    m_vertical = new QCheckBox(QStringLiteral("Vertical Scroll Bar"), page);
    m_form->addRow(m_horizontal);
    m_form->addRow(m_vertical);
    // clicked comes only from the user, not from setCheckState, so ShowSwitch can update a box
    // without applying the value back to the controls.
    connect(m_horizontal, &QCheckBox::clicked, this, [this] { OnSwitchClicked(true); });
    connect(m_vertical, &QCheckBox::clicked, this, [this] { OnSwitchClicked(false); });
    setWidget(page);
    ShowFields();
}

void CInspectorPanel::AddLineField(const QString& label, InspectorField field) {
    // The form's parent widget is the page, so the new field is owned by it like the other rows.
    auto* edit = new QLineEdit(m_form->parentWidget());
    // Any whole number: the canvas clamps it to what the controls allow.
    edit->setValidator(new QIntValidator(-kLargest, kLargest, edit));
    edit->installEventFilter(this);
    m_lineFields[IndexOf(field)] = edit;
    m_form->addRow(label, edit);
}

QLineEdit* CInspectorPanel::LineField(InspectorField field) const {
    // An InspectorField beyond the six line fields, such as a scroll-bar switch, gives null.
    const size_t index = IndexOf(field);
    return index < m_lineFields.size() ? m_lineFields[index] : nullptr;
}

// --- Showing the selection ---------------------------------------------------------------

void CInspectorPanel::ShowSelectionOf(CDiagramEditor* editor) {
    // m_editor is a QPointer, so a canvas destroyed later reads as null and Refresh then shows no
    // selection.
    m_editor = editor;
    // The flag is set even when the panel is visible, because Refresh clears it straight away.
    m_stale = true;
    // A hidden panel costs nothing; it reads the selection when shown.
    if (isVisible()) {
        Refresh();
    }
}

void CInspectorPanel::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    // A panel that was hidden while the selection changed reads the selection once, on its return.
    if (m_stale) {
        Refresh();
    }
}

void CInspectorPanel::Refresh() {
    m_stale = false;
    // Without a canvas the panel shows default-constructed properties.
    m_shown = m_editor != nullptr ? m_editor->GetSelectionProperties() : SelectionProperties();
    ShowFields();
}

void CInspectorPanel::ShowFields() {
    const SelectionProperties& shown = m_shown;
    const QString kind = KindTitle(shown.kind);
    // With three selected controls of one kind, the label reads that kind's palette title followed
    // by ", 3 selected"; when the kind is empty it reads "3 selected" alone.
    if (shown.count == 0) {
        m_kind->setText(QStringLiteral("No selection"));
    } else if (shown.count == 1) {
        m_kind->setText(kind);
    } else {
        const QString count = QStringLiteral("%1 selected").arg(shown.count);
        m_kind->setText(kind.isEmpty() ? count : kind + QStringLiteral(", ") + count);
    }
    ShowNumber(InspectorField::X, shown.x);
    ShowNumber(InspectorField::Y, shown.y);
    ShowNumber(InspectorField::Width, shown.width);
    ShowNumber(InspectorField::Height, shown.height);
    ShowNumber(InspectorField::Group, shown.group);
    ShowText();
    ShowSwitch(m_horizontal, shown.hasHorizontalScrollBar, shown.horizontalScrollBar);
    ShowSwitch(m_vertical, shown.hasVerticalScrollBar, shown.verticalScrollBar);
}

void CInspectorPanel::ShowNumber(InspectorField field, const std::optional<int>& value) {
    QLineEdit* edit = LineField(field);
    // The number rows are hidden while nothing is selected and shown for any selection; a value
    // that differs across the controls is shown as a blank field.
    m_form->setRowVisible(edit, m_shown.count > 0);
    // What the user is typing stays until it is applied or put back.
    if (!IsEdited(edit)) {
        ShowLine(edit, value ? QString::number(*value) : QString());
    }
}

void CInspectorPanel::ShowLine(QLineEdit* edit, const QString& text) {
    // A click on the same control shows the same values: nothing to lay out or repaint.
    if (edit->text() != text) {
        edit->setText(text);
    }
}

void CInspectorPanel::ShowText() {
    QLineEdit* singleLine = LineField(InspectorField::Text);
    // At most one of the two text rows is visible: the text box for a text of several lines, the
    // single-line field otherwise, and neither when the selection has no text.
    const bool multiLine = m_shown.hasText && m_shown.multiLineText;
    m_form->setRowVisible(singleLine, m_shown.hasText && !multiLine);
    m_form->setRowVisible(m_multiLineText, multiLine);
    const QString text = m_shown.text.value_or(QString());
    if (!IsEdited(singleLine)) {
        ShowLine(singleLine, text);
    }
    // The text box shows the text in the form given by ToFieldText; Commit turns it back with
    // FromFieldText before applying it.
    const QString lines = CDiagramPropertyDlg::ToFieldText(text);
    if (!IsEdited(m_multiLineText) && m_multiLineText->toPlainText() != lines) {
        m_multiLineText->setPlainText(lines);
        // The box is marked unmodified after a programmatic fill, so IsEdited reports only what
        // the user types.
        m_multiLineText->document()->setModified(false);
    }
}

void CInspectorPanel::ShowSwitch(QCheckBox* box, bool offered, const std::optional<bool>& value) {
    m_form->setRowVisible(box, offered);
    // A box is tristate only while the selected controls disagree, and it then shows as partially
    // checked.
    box->setTristate(!value.has_value());
    box->setCheckState(!value ? Qt::PartiallyChecked : (*value ? Qt::Checked : Qt::Unchecked));
}

// --- Editing -----------------------------------------------------------------------------

bool CInspectorPanel::event(QEvent* event) {
    // Delete pressed on one of the panel's switches belongs to the panel:
    // the frame's Delete must not remove the controls being inspected.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override stops the Delete shortcut from firing, so Delete reaches the
        // focused widget as an ordinary key press.
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.key() == Qt::Key_Delete && key.modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return QDockWidget::event(event);
}

bool CInspectorPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // A field's own context menu takes the focus only for a moment.
        if (static_cast<const QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            Commit(watched);
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.key() == Qt::Key_Escape) {
            Restore(watched);
            // The Escape key is consumed, so nothing beyond the field reacts to it.
            return true;
        }
        // Return starts a new line in a text of several lines; Ctrl+Return applies it.
        const bool newLine = watched == m_multiLineText && !key.modifiers().testFlag(Qt::ControlModifier);
        if (IsReturn(key) && !newLine) {
            Commit(watched);
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

bool CInspectorPanel::IsEdited(QObject* field) const {
    if (field == m_multiLineText) {
        return m_multiLineText->document()->isModified();
    }
    // Widgets that are not line edits, such as the check boxes, never count as edited.
    const auto* edit = qobject_cast<const QLineEdit*>(field);
    return edit != nullptr && edit->isModified();
}

void CInspectorPanel::Commit(QObject* field) {
    if (!IsEdited(field)) {
        return;
    }
    if (field == m_multiLineText) {
        // The modified flag is cleared before Apply, because Apply refreshes and ShowText skips an
        // edited box; without the clearing, the typed text would stay in place of the value the
        // controls now hold.
        const QString text = CDiagramPropertyDlg::FromFieldText(m_multiLineText->toPlainText());
        m_multiLineText->document()->setModified(false);
        Apply(InspectorField::Text, text);
        return;
    }
    auto* edit = static_cast<QLineEdit*>(field);
    // The field's position in m_lineFields is its InspectorField, and Commit is only reached for
    // fields that carry this filter.
    const auto inspected = static_cast<InspectorField>(std::ranges::find(m_lineFields, edit) - m_lineFields.begin());
    // For the number fields, "" or a lone "-" fails the validator and the shown value comes back;
    // the text field has no validator, so it always passes.
    const bool acceptable = edit->hasAcceptableInput(); // half a number, or none, is put back
    // The flag is cleared before Apply or ShowFields, so either one replaces the typed text with
    // the value shown.
    edit->setModified(false);
    if (acceptable) {
        Apply(inspected, edit->text());
    } else {
        ShowFields();
    }
}

// The field is marked unmodified first, so ShowFields overwrites whatever was typed with the shown
// value.
void CInspectorPanel::Restore(QObject* field) {
    if (field == m_multiLineText) {
        m_multiLineText->document()->setModified(false);
    } else if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        edit->setModified(false);
    }
    ShowFields();
}

void CInspectorPanel::Apply(InspectorField field, const QVariant& value) {
    if (m_editor != nullptr) {
        // Line fields pass their text as a string and the switches pass a bool; each call is one
        // change applied to every selected control.
        m_editor->SetSelectionProperty(field, value);
    }
    // Clamped or unchanged, the field shows what the controls now hold.
    Refresh();
}

void CInspectorPanel::OnSwitchClicked(bool horizontal) {
    // A click on a switch that shows both states turns it on for all.
    const std::optional<bool>& shown = horizontal ? m_shown.horizontalScrollBar : m_shown.verticalScrollBar;
    // When the controls disagree, the value shown is empty and the click turns the bars on; when
    // they are all on, the click turns them off.
    const bool on = shown ? !*shown : true;
    Apply(horizontal ? InspectorField::HorizontalScrollBar : InspectorField::VerticalScrollBar, on);
}
