/*
 * Tests dialog-unit conversion and the property dialog (m_dialog) that each test control carries.
 * The dialog holds only data until ShowSelectedProperties creates its window. It lays out only the
 * fields its show flags ask for and sits beside its entity. It writes each edit into the entity at
 * once and records the edits of one showing as a single undo step. Tests look widgets up by
 * control id through GetDlgItem and drive them with QTest, with setters or with clicks.
 */
#include "EditorFixture.h"

#include "editor/DialogUnits.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPlainTextEdit>

namespace {

// Valid only after the dialog's window exists, since GetDlgItem returns null before then.
QRect Geometry(const CDiagramPropertyDlg& dialog, int id) {
    return dialog.GetDlgItem(id)->geometry();
}

// Uses isHidden rather than isVisible, so the answer does not depend on whether the dialog window
// itself is on screen.
bool Shown(const CDiagramPropertyDlg& dialog, int id) {
    return !dialog.GetDlgItem(id)->isHidden();
}

} // namespace

TEST(DialogUnitsTest, ConvertsEachEdgeRoundingToTheNearestPixel) {
    // With base units 6 x 13, x pixels are units * 6 / 4 and y pixels are units * 13 / 8, rounded
    // to the nearest: 209 * 1.5 = 313.5 gives 314, and 191 * 1.625 = 310.375 gives 310.
    const CDialogUnits units(6, 13);
    EXPECT_EQ(units.ToPixelsX(209), 314);
    EXPECT_EQ(units.ToPixelsY(191), 310);
    // Edges are converted, not sizes: left 3 gives 4.5, which rounds to 5; right 3 + 202 gives
    // 307.5, which rounds to 308; so the width is 303. Top 15 gives 24, bottom 28 gives 46, so the
    // height is 22.
    EXPECT_EQ(units.ToPixels(3, 15, 202, 13), QRect(5, 24, 303, 22));
    EXPECT_EQ(units.ToPixelsX(-2), -3);

    // Base units measured from the dialog font must be positive in both directions.
    const CDialogUnits fromFont(CDialogUnits::DialogFont());
    EXPECT_GT(fromFont.GetBaseUnits().cx, 0);
    EXPECT_GT(fromFont.GetBaseUnits().cy, 0);
}

TEST_F(EditorTest, PropertyDialogIsOnlyDataUntilCreated) {
    const auto widgetsBefore = QApplication::allWidgets().size();
    auto* control = Add<CTestControl>(CRect(10, 10, 110, 40));
    // Snapshots and duplicates copy the control along with its dialog; none of these copies may
    // create a widget.
    for (int i = 0; i < 50; ++i) {
        container.Snapshot();
        container.Duplicate(control);
    }
    EXPECT_EQ(QApplication::allWidgets().size(), widgetsBefore);
    EXPECT_FALSE(control->m_dialog.HasWindow());
    EXPECT_EQ(control->m_dialog.GetDlgItem(IDC_MULTI_LINE_TEXT), nullptr);
    // Create returns false for this id and leaves the dialog without a window.
    EXPECT_FALSE(control->m_dialog.Create(4711, editor.get()));
}

TEST_F(EditorTest, PropertyDialogLaysOutWhatTheKindShows) {
    auto* control = Add<CTestControl>(CRect(10, 10, 110, 40));
    control->Select(true);
    // Opens the property dialog of the selected control, creating its window on first use.
    editor->ShowSelectedProperties();
    const CDiagramPropertyDlg& dialog = control->m_dialog;
    ASSERT_TRUE(dialog.HasWindow());
    // The title is the entity's kind followed by "Properties".
    EXPECT_EQ(dialog.GetWindow()->windowTitle(), "Test Control Properties");
    EXPECT_EQ(dialog.GetEditor(), editor.get());
    EXPECT_TRUE(Shown(dialog, IDC_TEXT_LABEL));
    EXPECT_TRUE(Shown(dialog, IDC_MULTI_LINE_TEXT));
    EXPECT_FALSE(Shown(dialog, IDC_SINGLE_LINE_TEXT));
    EXPECT_FALSE(Shown(dialog, IDC_HORIZONTAL_SCROLLBAR));
    EXPECT_FALSE(Shown(dialog, IDC_VERTICAL_SCROLLBAR));
    const QRect label = Geometry(dialog, IDC_TEXT_LABEL);
    const QRect field = Geometry(dialog, IDC_MULTI_LINE_TEXT);
    // The multi-line field sits directly below the label with a 2-pixel gap, and the window ends
    // 40 pixels below the field.
    EXPECT_EQ(field.topLeft(), QPoint(label.x(), label.y() + label.height() + 2));
    EXPECT_EQ(dialog.GetWindow()->height(), field.y() + field.height() + 40);
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(dialog.GetDlgItem(IDC_MULTI_LINE_TEXT))->toPlainText(),
              "Test Control");
}

TEST_F(EditorTest, PropertyDialogStacksTheScrollBarCheckBoxes) {
    auto* control = Add<CTestControl>(CRect(10, 10, 110, 40));
    // With an empty name, the title falls back to plain "Properties".
    control->SetName(QString());
    CDiagramPropertyDlg& dialog = control->m_dialog;
    dialog.m_showMultiLineText = false;
    dialog.m_showSingleLineText = true;
    dialog.m_showHorizontalScrollBar = true;
    dialog.m_showVerticalScrollBar = true;
    control->Select(true);
    editor->ShowSelectedProperties();
    EXPECT_EQ(dialog.GetWindow()->windowTitle(), "Properties");
    const QRect single = Geometry(dialog, IDC_SINGLE_LINE_TEXT);
    const QRect horizontal = Geometry(dialog, IDC_HORIZONTAL_SCROLLBAR);
    const QRect vertical = Geometry(dialog, IDC_VERTICAL_SCROLLBAR);
    // The scroll-bar check boxes stack below the single-line field with 4-pixel gaps, and the
    // window ends 40 pixels below the last box.
    EXPECT_EQ(horizontal.y(), single.y() + single.height() + 4);
    EXPECT_EQ(vertical.y(), horizontal.y() + horizontal.height() + 4);
    EXPECT_EQ(dialog.GetWindow()->height(), vertical.y() + vertical.height() + 40);
    EXPECT_FALSE(Shown(dialog, IDC_MULTI_LINE_TEXT));
}

TEST_F(EditorTest, PropertyDialogSitsBesideTheEntity) {
    struct Row {
        const char* name;
        CRect rect;
        bool toTheRight;
    };
    const Row rows[] = {{"entity on the left", {10, 10, 110, 40}, true},
                        {"entity on the right", {600, 10, 700, 40}, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        container.RemoveAll();
        auto* control = Add<CTestControl>(row.rect);
        control->Select(true);
        editor->ShowSelectedProperties();
        const QDialog* window = control->m_dialog.GetWindow();
        // Positions are compared in screen coordinates, measured from the canvas's top-left
        // corner.
        const QPoint origin = Canvas()->mapToGlobal(QPoint(0, 0));
        // The dialog is expected 8 pixels right of an entity on the left, or 8 pixels left of an
        // entity on the right, and vertically centred on the 600-pixel canvas.
        const int expectedX = row.toTheRight ? origin.x() + row.rect.right + 8
                                             : origin.x() + row.rect.left - window->width() - 8;
        EXPECT_EQ(window->x(), expectedX);
        EXPECT_EQ(window->y(), origin.y() + (600 - window->height()) / 2);
    }
}

TEST_F(EditorTest, PropertyDialogEditsTheEntityLive) {
    auto* control = Add<CTestControl>(CRect(10, 10, 110, 40));
    control->SetText(QString());
    control->Select(true);
    editor->ShowSelectedProperties();
    // Clears the modified flag so that IsModified below reports only the dialog's edits.
    container.SetModified(false);
    const int undoBefore = container.GetUndoCount();
    QWidget* field = control->m_dialog.GetDlgItem(IDC_MULTI_LINE_TEXT);

    const int drawsBefore = control->m_draws;
    // Each keystroke writes the field's text into the entity at once.
    QTest::keyClick(field, Qt::Key_A);
    EXPECT_EQ(control->GetText(), "a");
    QApplication::processEvents(); // the canvas paints when the event loop runs
    EXPECT_GT(control->m_draws, drawsBefore);
    QTest::keyClick(field, Qt::Key_B);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_C);
    // Return is stored in the entity's text as "\r\n".
    EXPECT_EQ(control->GetText(), "ab\r\nc");
    EXPECT_TRUE(container.IsModified());
    EXPECT_EQ(container.GetUndoCount(), undoBefore + 1); // every keystroke of one showing: one step

    // Refreshing the fields from the entity is not an edit.
    control->SetText(QStringLiteral("x\ny"));
    container.SetModified(false);
    // Reloads the fields from the entity; the field changes this causes must not write back or
    // mark the mockup modified, so "x\ny" keeps its bare newline.
    control->m_dialog.SetValues();
    EXPECT_EQ(control->GetText(), "x\ny");
    EXPECT_FALSE(container.IsModified());
}

TEST_F(EditorTest, PropertyDialogEditsAreOneUndoStepThatUndoRevertsAlone) {
    // Arms the editor to place a new control on the next click.
    editor->StartDrawingObject(new CTestControl);
    Click({20, 20}); // places a control: the step before it is the empty page
    ASSERT_EQ(container.GetCount(), 1);
    editor->ShowSelectedProperties();
    auto* field = qobject_cast<QPlainTextEdit*>(
        static_cast<CTestControl*>(container.GetAt(0))->m_dialog.GetDlgItem(IDC_MULTI_LINE_TEXT));
    const int undoBefore = container.GetUndoCount();
    container.SetModified(false);
    // Two edits in one showing of the dialog are expected to make a single undo step.
    field->setPlainText(QStringLiteral("First"));
    field->setPlainText(QStringLiteral("Second"));
    EXPECT_EQ(container.GetUndoCount(), undoBefore + 1);
    EXPECT_TRUE(container.IsModified());
    ASSERT_TRUE(editor->CanUndo());

    // Undoing reverts only the dialog's edit and leaves the placed control.
    editor->Undo(false);
    ASSERT_EQ(container.GetCount(), 1);
    EXPECT_EQ(container.GetAt(0)->GetText(), "Test Control");
    // Undo(true) reapplies the reverted step here, bringing back "Second".
    editor->Undo(true);
    ASSERT_EQ(container.GetCount(), 1);
    EXPECT_EQ(container.GetAt(0)->GetText(), "Second");
}

TEST_F(EditorTest, PropertyDialogTakesOneUndoStepPerShowingThatChangesSomething) {
    struct Row {
        const char* name;
        void (*run)(CDiagramEditor&, CTestControl&, QPlainTextEdit&);
        int steps;
    };
    // Closing without an edit or re-entering the same text takes no step. Showing again while
    // already shown continues the same step. Closing and reopening starts a new step. Any other
    // edit, such as Group, in between also starts a new one, so a, Group, b makes 3.
    const Row rows[] = {
        {"shown and closed", [](CDiagramEditor&, CTestControl& c, QPlainTextEdit&) { c.m_dialog.CloseWithOk(); }, 0},
        {"the same text again",
         [](CDiagramEditor&, CTestControl&, QPlainTextEdit& f) { f.setPlainText(QStringLiteral("Test Control")); }, 0},
        {"shown again while shown",
         [](CDiagramEditor& e, CTestControl&, QPlainTextEdit& f) {
             f.setPlainText(QStringLiteral("a"));
             e.ShowSelectedProperties();
             f.setPlainText(QStringLiteral("b"));
         },
         1},
        {"closed and shown again",
         [](CDiagramEditor& e, CTestControl& c, QPlainTextEdit& f) {
             f.setPlainText(QStringLiteral("a"));
             c.m_dialog.CloseWithOk();
             e.ShowSelectedProperties();
             f.setPlainText(QStringLiteral("b"));
         },
         2},
        {"another edit in between",
         [](CDiagramEditor& e, CTestControl&, QPlainTextEdit& f) {
             f.setPlainText(QStringLiteral("a"));
             e.Group();
             f.setPlainText(QStringLiteral("b"));
         },
         3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        container.RemoveAll();
        // Starts every row from an empty undo history, so the count equals the steps the row took.
        container.ClearUndo();
        auto* control = Add<CTestControl>(CRect(10, 10, 110, 40));
        control->Select(true);
        editor->ShowSelectedProperties();
        container.SetModified(false);
        row.run(*editor, *control, *qobject_cast<QPlainTextEdit*>(control->m_dialog.GetDlgItem(IDC_MULTI_LINE_TEXT)));
        EXPECT_EQ(container.GetUndoCount(), row.steps);
        EXPECT_EQ(container.IsModified(), row.steps > 0);
    }
}

TEST_F(EditorTest, PropertyDialogCheckBoxesSetTheScrollBarFlags) {
    auto* control = Add<CTestControl>(CRect(10, 10, 110, 40));
    control->m_dialog.m_showHorizontalScrollBar = true;
    control->m_dialog.m_showVerticalScrollBar = true;
    control->Select(true);
    editor->ShowSelectedProperties();
    auto* vertical = qobject_cast<QCheckBox*>(control->m_dialog.GetDlgItem(IDC_VERTICAL_SCROLLBAR));
    auto* horizontal = qobject_cast<QCheckBox*>(control->m_dialog.GetDlgItem(IDC_HORIZONTAL_SCROLLBAR));
    // Each click sets the control's record flag at once, as 1 or 0.
    vertical->click();
    EXPECT_EQ(control->m_record.verticalScrollBar, 1);
    EXPECT_EQ(control->m_record.horizontalScrollBar, 0);
    horizontal->click();
    vertical->click();
    EXPECT_EQ(control->m_record.verticalScrollBar, 0);
    EXPECT_EQ(control->m_record.horizontalScrollBar, 1);

    // Closing with OK hides the window but keeps it, so GetWindow is still non-null.
    control->m_dialog.CloseWithOk();
    EXPECT_FALSE(control->m_dialog.GetWindow()->isVisible());
}

TEST_F(EditorTest, PropertyDialogOutlivesItsCanvas) {
    auto* control = Add<CTestControl>(CRect(10, 10, 110, 40));
    control->Select(true);
    editor->ShowSelectedProperties();
    ASSERT_TRUE(control->m_dialog.HasWindow());
    // Destroying the editor destroys the dialog's window, clears its editor pointer, and clears
    // the container's owner.
    editor.reset();
    EXPECT_FALSE(control->m_dialog.HasWindow());
    EXPECT_EQ(control->m_dialog.GetEditor(), nullptr);
    EXPECT_EQ(container.GetOwnerWindow(), nullptr);
    // A change of geometry refreshes the dialog, which must cope with having no window.
    control->SetRect(0, 0, 50, 50); // refreshes a dialog that has no window
}
