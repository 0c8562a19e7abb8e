#include "EditorFixture.h"

#include <QSignalSpy>

TEST_F(EditorTest, SelectionGeometryReportsOneControlAndTheOffsetOfAMove) {
    CDiagramEntity* a = Add(CRect(10, 20, 110, 50));
    CDiagramEntity* b = Add(CRect(200, 20, 240, 60));
    editor->m_smartGuides = false; // the moves below come within reach of each other's edges
    EXPECT_FALSE(editor->GetSelectionGeometry().shown);

    Click(CPoint(50, 30));
    SelectionGeometry idle = editor->GetSelectionGeometry();
    EXPECT_EQ(idle.Text(), "X 10  Y 20  W 100  H 30");

    // Dragging one control: its place follows, with how far it went.
    QSignalSpy reports(editor.get(), &CDiagramEditor::selectionGeometryChanged);
    Press(CPoint(50, 30));
    Move(CPoint(60, 25));
    EXPECT_EQ(editor->GetSelectionGeometry().Text(), "X 20  Y 15  W 100  H 30  Moved +10, -5");
    EXPECT_GE(reports.count(), 1);
    Release(CPoint(60, 25));
    EXPECT_EQ(editor->GetSelectionGeometry().Text(), "X 20  Y 15  W 100  H 30");

    // Two selected: nothing while idle, the grabbed one while it moves.
    b->Select(true);
    EXPECT_FALSE(editor->GetSelectionGeometry().shown);
    Press(CPoint(210, 30));
    Move(CPoint(215, 40));
    EXPECT_EQ(editor->GetSelectionGeometry().Text(), "X 205  Y 30  W 40  H 40  Moved +5, +10");
    Release(CPoint(215, 40));
    EXPECT_FALSE(editor->GetSelectionGeometry().shown);
    EXPECT_EQ(a->GetRect(), CRect(25, 25, 125, 55));
}
