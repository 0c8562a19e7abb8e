/*
 * Drives the inspector panel through a shown main window with the sign-in example open. The cases
 * cover where the panel docks and whether its visibility survives a restart, how it mirrors the
 * selection, a drag, undo, other windows of the same mockup and a switch between mockups, how
 * typed values are applied, clamped or put back, and how canvas keys keep working beside the
 * panel. The fixture helpers click and type with real input events and then let pending events
 * run, so each check sees what the panel shows once the event loop has caught up. Every applied
 * change is counted through the entity list's undo count.
 */
#include "ShellFixture.h"

#include "shell/AppCommandIds.h"
#include "shell/InspectorPanel.h"
#include "view/SkelvarView.h"
#include "controls/DiagramControl.h"
#include "editor/EditorCommandIds.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// The sign-in mockup: a window, labels, the user name field (an Edit at
// 120, 50, 190 x 20, with several lines and scroll-bar switches) and two
// grouped buttons at 120, 140 and 220, 140 (90 x 22, one line of text).
class InspectorPanelTest : public ShellFixture {
protected:
    // The frame is shown and made active because keyboard focus, and with it the key events the
    // tests send, only reaches widgets of an active window.
    void StartShown() {
        ASSERT_TRUE(Start({QStringLiteral(SKELVAR_SOURCE_DIR "/examples/login-dialog.skelvar")}));
        Frame().show();
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    }

    CInspectorPanel& Panel() { return *Frame().Inspector(); }
    QLineEdit* Field(InspectorField field) { return Panel().LineField(field); }
    QWidget* Canvas() { return Active()->View()->viewport(); }
    CDiagramEntityList& Entities() { return *ActiveDocument().GetData(); }
    // In the example file the user name Edit is the entity at index 2.
    CDiagramEntity* UserName() { return Entities().GetAt(2); }

    void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(Canvas(), Qt::LeftButton, modifiers, at);
        // Pending events run so the panel has followed the new selection before the caller checks
        // it.
        QApplication::processEvents();
    }
    // Replaces what the field holds by typing, then presses the key.
    void Type(QWidget* field, const QString& text, Qt::Key end = Qt::Key_Return,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        field->setFocus();
        // Ctrl+A selects what the field holds so the typed text replaces it; the closing key then
        // decides whether the value is applied, put back or, in the multi-line box, becomes a new
        // line.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, end, modifiers);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(InspectorPanelTest, ShownAtTheRightByDefaultAndItsStateIsRemembered) {
    ASSERT_TRUE(Start());
    Frame().show();
    // By default the panel is visible, docked on the right, and its View item is checked.
    EXPECT_TRUE(Panel().isVisible());
    EXPECT_EQ(Frame().dockWidgetArea(&Panel()), Qt::RightDockWidgetArea);
    EXPECT_TRUE(StateOf(ID_VIEW_INSPECTOR).IsChecked());
    EXPECT_EQ(Panel().KindLabel()->text(), "No selection");

    // The panel is hidden by its command and the frame closed before Stop, so the next run starts
    // from the stored state.
    Run(ID_VIEW_INSPECTOR);
    EXPECT_FALSE(Frame().IsInspectorShown());
    EXPECT_FALSE(StateOf(ID_VIEW_INSPECTOR).IsChecked());
    ASSERT_TRUE(Frame().close());
    Stop();

    ASSERT_TRUE(Start());
    Frame().show();
    EXPECT_FALSE(Frame().IsInspectorShown());
    Run(ID_VIEW_INSPECTOR);
    EXPECT_TRUE(Panel().isVisible());
}

TEST_F(InspectorPanelTest, FollowsTheSelectionUndoAndEditsInOtherWindows) {
    StartShown();
    Click(QPoint(200, 60));
    // A single Edit shows its kind, its rect in the fields and, because its text has several
    // lines, the multi-line box instead of the one-line field, along with the scroll-bar switches.
    EXPECT_EQ(Panel().KindLabel()->text(), "Edit");
    EXPECT_EQ(Field(InspectorField::X)->text(), "120");
    EXPECT_EQ(Field(InspectorField::Y)->text(), "50");
    EXPECT_EQ(Field(InspectorField::Width)->text(), "190");
    EXPECT_EQ(Field(InspectorField::Height)->text(), "20");
    EXPECT_TRUE(Panel().MultiLineText()->isVisible());
    EXPECT_FALSE(Field(InspectorField::Text)->isVisible());
    EXPECT_EQ(Panel().MultiLineText()->toPlainText(), "jane.doe");
    EXPECT_TRUE(Panel().ScrollBarSwitch(true)->isVisible());

    // A grouped button joins with its group: what they share shows, the rest is blank.
    Click(QPoint(150, 150), Qt::ControlModifier);
    // Y differs between the Edit at 50 and the buttons at 140, so its field is blank; the
    // differing texts leave the text field blank as well.
    EXPECT_EQ(Panel().KindLabel()->text(), "3 selected");
    EXPECT_EQ(Field(InspectorField::X)->text(), "120") << "the button group's left edge is the Edit's";
    EXPECT_EQ(Field(InspectorField::Y)->text(), "");
    EXPECT_TRUE(Field(InspectorField::Text)->isVisible()) << "the buttons take one line";
    EXPECT_EQ(Field(InspectorField::Text)->text(), "");
    EXPECT_FALSE(Panel().ScrollBarSwitch(true)->isVisible());

    const int steps = Entities().GetUndoCount();
    // Typing Y with three selected moves all of them as one undo step, so both the Edit and the
    // entity at index 7 end at top 300.
    Type(Field(InspectorField::Y), QStringLiteral("300"));
    EXPECT_EQ(Entities().GetUndoCount(), steps + 1);
    EXPECT_EQ(UserName()->GetRect().top, 300);
    EXPECT_EQ(Entities().GetAt(7)->GetRect().top, 300);
    EXPECT_EQ(Field(InspectorField::Y)->text(), "300");

    Run(ID_EDIT_UNDO);
    // Undo puts the tops apart again, so the shared Y field goes blank and the Edit returns to 50.
    EXPECT_EQ(Field(InspectorField::Y)->text(), "");
    EXPECT_EQ(UserName()->GetRect().top, 50);

    // An edit made in another window of the mockup shows here too.
    CSkelvarView* first = Active()->View();
    Run(ID_WINDOW_NEW);
    ASSERT_NE(Active()->View(), first);
    // The property is set through the first view while the second window is active, and the panel
    // still follows the shared document.
    first->SetSelectionProperty(InspectorField::Text, QStringLiteral("Same"));
    QApplication::processEvents();
    EXPECT_EQ(Field(InspectorField::Text)->text(), "Same");

    // Another mockup's window shows its own selection, and coming back shows this one's.
    CSkelvarDoc* signIn = &ActiveDocument();
    // A new empty mockup has no selection and hides the rect fields; activating the sign-in
    // document again restores its three-item selection in the panel.
    Run(ID_FILE_NEW);
    QApplication::processEvents();
    EXPECT_EQ(Panel().KindLabel()->text(), "No selection");
    EXPECT_FALSE(Field(InspectorField::X)->isVisible());
    Frame().ActivateDocument(signIn);
    QApplication::processEvents();
    EXPECT_EQ(Panel().KindLabel()->text(), "3 selected");

    // A drag shows where the controls are at every step.
    Click(QPoint(200, 60));
    // Dragging 30 pixels right updates X from 120 to 150 before the button is released.
    QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 60));
    QTest::mouseMove(Canvas(), QPoint(230, 60));
    EXPECT_EQ(Field(InspectorField::X)->text(), "150");
    QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(230, 60));
}

TEST_F(InspectorPanelTest, EnterAndFocusLossApplyOneStepClampedAndEscapePutsTheFieldBack) {
    StartShown();
    Click(QPoint(200, 60));
    const int steps = Entities().GetUndoCount();

    // Escape puts the field back to the control's value, and because nothing is pending, focus
    // leaving the field later applies nothing.
    Type(Field(InspectorField::X), QStringLiteral("77"), Qt::Key_Escape);
    EXPECT_EQ(Field(InspectorField::X)->text(), "120");
    EXPECT_EQ(UserName()->GetRect().left, 120);
    Canvas()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Entities().GetUndoCount(), steps) << "a field put back applies nothing when it loses the focus";

    // A height of 1 is raised to the Edit's minimum of 20, and the field is rewritten with the
    // clamped value.
    Type(Field(InspectorField::Height), QStringLiteral("1"));
    EXPECT_EQ(UserName()->GetRect().Height(), 20) << "the Edit's smallest height";
    EXPECT_EQ(Field(InspectorField::Height)->text(), "20");
    EXPECT_EQ(Entities().GetUndoCount(), steps) << "clamped to what it was: nothing changed";

    // A negative X is clamped to 0 and counts as one step.
    Type(Field(InspectorField::X), QStringLiteral("-40"));
    EXPECT_EQ(UserName()->GetRect().left, 0) << "kept on the page";
    EXPECT_EQ(Entities().GetUndoCount(), steps + 1);

    // Return starts a new line of the text; Ctrl+Return applies it.
    QPlainTextEdit* text = Panel().MultiLineText();
    // Return inside the multi-line box only adds a line break, and the text typed after it joins
    // the same pending edit.
    Type(text, QStringLiteral("jane"), Qt::Key_Return);
    QTest::keyClicks(text, QStringLiteral("doe"));
    EXPECT_EQ(UserName()->GetText(), "jane.doe");
    QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
    // Once applied, the two lines are stored with CR LF between them, as a single step.
    EXPECT_EQ(UserName()->GetText(), "jane\r\ndoe");
    EXPECT_EQ(Entities().GetUndoCount(), steps + 2);

    // Leaving a field applies it.
    Type(Field(InspectorField::Width), QStringLiteral("150"), Qt::Key_Tab);
    EXPECT_EQ(UserName()->GetRect().Width(), 150);
    EXPECT_EQ(Entities().GetUndoCount(), steps + 3);

    // ScrollBarSwitch(false) is the vertical switch; one click sets verticalScrollBar to 1 as one
    // more step.
    Panel().ScrollBarSwitch(false)->click();
    EXPECT_EQ(UserName()->m_record.verticalScrollBar, 1);
    EXPECT_EQ(Entities().GetUndoCount(), steps + 4);
}

TEST_F(InspectorPanelTest, PropertiesDuplicateAndDeleteWorkFromTheCanvasKeys) {
    StartShown();
    Click(QPoint(200, 60));
    // Ctrl+D duplicates the selected Edit: the list grows from 9 to 10 and the copy, appended at
    // index 9, sits 10 to the right of the original's 120.
    QTest::keyClick(Canvas(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(Entities().GetCount(), 10);
    EXPECT_EQ(Entities().GetAt(9)->GetRect().left, 130);
    // Delete on the canvas then removes one control, back to 9.
    QTest::keyClick(Canvas(), Qt::Key_Delete);
    EXPECT_EQ(Entities().GetCount(), 9);

    // On one of the panel's switches, Delete deletes nothing.
    Click(QPoint(200, 60));
    QCheckBox* verticalSwitch = Panel().ScrollBarSwitch(false);
    verticalSwitch->setFocus();
    // The key goes to the check box instead of the canvas, so the count stays at 9.
    QTest::keyClick(verticalSwitch, Qt::Key_Delete);
    EXPECT_EQ(Entities().GetCount(), 9);

    Click(QPoint(200, 60));
    // Alt+Return opens the property window of the selected control; the cast fails the test if the
    // Edit is not a CDiagramControl.
    QTest::keyClick(Canvas(), Qt::Key_Return, Qt::AltModifier);
    auto* edit = dynamic_cast<CDiagramControl*>(UserName());
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(edit->GetPropertyDlg().GetWindow(), nullptr);
    EXPECT_TRUE(edit->GetPropertyDlg().GetWindow()->isVisible());
}
