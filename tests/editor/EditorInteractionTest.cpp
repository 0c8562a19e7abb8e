/*
 * Drives the diagram editor end to end through the EditorTest fixture. Each test adds entities to
 * the fixture's container, sends real Qt mouse, key and wheel events to the canvas, and then
 * checks selection, rectangles, undo count, modified flag, interaction mode, cursor or scroll
 * position. Table tests call RemoveAll at the start of each row, so no row sees another row's
 * entities, but editor settings such as zoom and snapping carry over unless a row sets them again.
 * Popup menus never block: AnswerMenus installs a hook that returns a fixed choice and records the
 * menu, and TearDown removes that hook.
 */
#include "EditorFixture.h"

#include "editor/EditorCommandIds.h"

#include <QCursor>
#include <QDialog>

namespace {

// Shorthand for the entity's bounds as a CRect, so each expectation compares a whole rectangle in
// one EXPECT_EQ.
CRect RectOf(const CDiagramEntity* entity) {
    return entity->GetRect();
}

} // namespace

// back is added first and front second, and both contain (60, 60), so the first click shows that
// the hit test picks the later entry in the container.
TEST_F(EditorTest, ClickSelectsTheFrontMostEntityAndCtrlClickToggles) {
    CDiagramEntity* back = Add(CRect(10, 10, 110, 110));
    CDiagramEntity* front = Add(CRect(50, 50, 150, 150));

    Click({60, 60});
    EXPECT_TRUE(front->IsSelected());
    EXPECT_FALSE(back->IsSelected());

    // (20, 20) lies only inside back; with Ctrl held it joins the selection instead of replacing
    // it.
    Click({20, 20}, Qt::ControlModifier);
    EXPECT_TRUE(back->IsSelected());
    EXPECT_TRUE(front->IsSelected());
    // Ctrl-clicking an entity that is already selected deselects it, and the rectangle check shows
    // the press did not move it.
    Click({60, 60}, Qt::ControlModifier);
    EXPECT_FALSE(front->IsSelected());
    EXPECT_EQ(RectOf(front), CRect(50, 50, 150, 150));

    // A plain click on empty canvas clears every selection.
    Click({400, 400});
    EXPECT_FALSE(editor->IsAnySelected());
}

// Both members share group 7, so clicking one of them selects both. The drag moves them by (25,
// 11): left goes from (20, 40) to (45, 51).
TEST_F(EditorTest, DraggingAGroupMovesEveryMemberAndNoneCrossesZero) {
    CDiagramEntity* left = Add(CRect(20, 40, 60, 80), 7);
    CDiagramEntity* right = Add(CRect(100, 40, 140, 80), 7);
    CDiagramEntity* loner = Add(CRect(300, 300, 340, 340));

    Click({110, 50});
    EXPECT_TRUE(left->IsSelected());
    EXPECT_TRUE(right->IsSelected());
    EXPECT_FALSE(loner->IsSelected());

    const int undoBefore = container.GetUndoCount();
    Drag({110, 50}, {135, 61});
    EXPECT_EQ(RectOf(left), CRect(45, 51, 85, 91));
    EXPECT_EQ(RectOf(right), CRect(125, 51, 165, 91));
    EXPECT_EQ(container.GetUndoCount(), undoBefore + 1);
    EXPECT_TRUE(container.IsModified());

    // Grabbed by the right member and pulled far left and up: the left
    // member stops at 0.
    Drag({130, 60}, {-200, -200});
    // The second drag asks for (-330, -260). The left member can only go 45 left and 51 up before
    // reaching 0, and the right member moves by that same clamped offset: 125 - 45 = 80 and 51 -
    // 51 = 0. The group keeps its spacing.
    EXPECT_EQ(RectOf(left), CRect(0, 0, 40, 40));
    EXPECT_EQ(RectOf(right), CRect(80, 0, 120, 40));
}

// At zoom 2, the press at window (30, 50) is canvas (15, 25), inside the fractional rectangle. A
// 7-pixel drag is 3.5 units, and the expectations require the result to land on whole units at
// (14, 20, 54, 60).
TEST_F(EditorTest, MovedEntitiesEndOnWholeUnits) {
    CDiagramEntity* entity = Add(CRect(0, 0, 10, 10));
    entity->SetRect(10.4, 20.6, 50.4, 60.6);
    editor->SetZoom(2.0);
    Drag({30, 50}, {37, 50});
    EXPECT_DOUBLE_EQ(entity->GetLeft(), std::trunc(entity->GetLeft()));
    EXPECT_DOUBLE_EQ(entity->GetTop(), std::trunc(entity->GetTop()));
    EXPECT_EQ(RectOf(entity), CRect(14, 20, 54, 60));
}

// A maximum of -1 on an axis leaves that axis unbounded, as the line rows show by widening to 260.
TEST_F(EditorTest, ResizingHonoursMinimumMaximumAndTheCanvasTop) {
    struct Row {
        const char* name;
        CSize minimum;
        CSize maximum;
        CRect rect;
        CPoint grab; // window point on one of the entity's markers
        CPoint to;
        CRect expected;
    };
    // A check box's limits (at least 28 x 14) and a horizontal line's (at most 6 high).
    const Row rows[] = {
        {"left marker past the right edge",
         {28, 14},
         {-1, -1},
         {100, 100, 200, 120},
         {100, 110},
         {260, 110},
         {172, 100, 200, 120}},
        {"top marker above the canvas",
         {28, 14},
         {-1, -1},
         {100, 100, 200, 120},
         {150, 100},
         {150, -40},
         {100, 0, 200, 120}},
        {"line: right marker changes only the width",
         {1, 1},
         {-1, 6},
         {100, 100, 200, 106},
         {200, 103},
         {260, 150},
         {100, 100, 260, 106}},
        {"line: corner keeps the maximum height",
         {1, 1},
         {-1, 6},
         {100, 100, 200, 106},
         {200, 106},
         {240, 190},
         {100, 100, 240, 106}},
    };
    // Row 1: the left edge is pulled past the right edge at 200 and stops at 200 - 28 = 172, which
    // keeps the minimum width. Row 2: the top is clamped at 0. Rows 3 and 4: the height stays at
    // its maximum of 6 even when the corner is pulled down.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        container.RemoveAll();
        CDiagramEntity* entity = Add(row.rect);
        entity->SetSizeLimits(row.minimum.cx, row.minimum.cy, row.maximum.cx, row.maximum.cy);
        const int undoBefore = container.GetUndoCount();
        Drag(row.grab, row.to);
        EXPECT_EQ(RectOf(entity), row.expected);
        // Each resize gesture adds exactly one undo step, whether or not a limit clipped it.
        EXPECT_EQ(container.GetUndoCount(), undoBefore + 1);
    }
}

// Pressing on empty canvas at (5, 5) starts a rubber band instead of selecting.
TEST_F(EditorTest, RubberBandSelectsWhatItTouches) {
    CDiagramEntity* a = Add(CRect(10, 10, 50, 50));
    CDiagramEntity* b = Add(CRect(100, 100, 150, 150), 4);
    CDiagramEntity* c = Add(CRect(300, 300, 350, 350));
    CDiagramEntity* bGroupMate = Add(CRect(400, 10, 450, 50), 4);

    Press({5, 5});
    EXPECT_EQ(editor->GetInteractMode(), MODE_RUBBERBANDING);
    Move({120, 120});
    // The band (5, 5, 120, 120) holds all of a and only part of b (100 to 120), so merely touching
    // is enough. bGroupMate lies outside the band but is selected because it shares group 4 with
    // b.
    EXPECT_EQ(editor->GetRubberBand(), CRect(5, 5, 120, 120));
    Release({120, 120});
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(c->IsSelected());
    EXPECT_TRUE(bGroupMate->IsSelected()); // with its group
    EXPECT_EQ(container.CountSelected(), 3);
    EXPECT_EQ(editor->GetInteractMode(), MODE_NONE);

    // A band that ends where it started picks what lies within a unit of
    // the point: at zoom 10 that reaches beyond the markers.
    editor->SetZoom(10.0);
    // At zoom 10, window (503, 300) is canvas (50.3, 30), 0.3 units right of a's right edge at 50,
    // and it picks a. The plain click also drops b.
    Click({503, 300});
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    // (505, 300) is canvas 50.5, and that no longer picks a.
    Click({505, 300});
    EXPECT_FALSE(a->IsSelected());
}

// One window pixel is 1 / zoom units: at zoom 0.5 that is 2 units, and at zoom 2 it is 0.5, which
// is raised to 1.
TEST_F(EditorTest, ArrowKeysNudgeByOnePixelButAtLeastOneUnit) {
    struct Row {
        const char* name;
        double zoom;
        bool snap;
        int key;
        Qt::KeyboardModifiers modifiers;
        CRect expected;
    };
    // With snapping on, a nudge right lands at (64, 32), and the top snaps as well; every expected
    // snapped value is a multiple of 32. Shift with Left moves only the right edge, one unit left.
    const Row rows[] = {
        {"zoom 0.5 moves 2", 0.5, false, Qt::Key_Right, Qt::NoModifier, {42, 40, 82, 60}},
        {"zoom 2 moves 1", 2.0, false, Qt::Key_Down, Qt::NoModifier, {40, 41, 80, 61}},
        {"snapping moves a grid cell", 1.0, true, Qt::Key_Right, Qt::NoModifier, {64, 32, 104, 52}},
        {"shift grows", 1.0, false, Qt::Key_Left, Qt::ShiftModifier, {40, 40, 79, 60}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        container.RemoveAll();
        CDiagramEntity* entity = Add(CRect(40, 40, 80, 60));
        entity->Select(true);
        editor->SetZoom(row.zoom);
        editor->m_snapToGrid = row.snap;
        const int undoBefore = container.GetUndoCount();
        Key(row.key, row.modifiers);
        EXPECT_EQ(RectOf(entity), row.expected);
        EXPECT_EQ(container.GetUndoCount(), undoBefore + 1);
    }

    // Nothing selected: nothing to move, no undo step.
    container.RemoveAll();
    // Modified is cleared again after Add, so the check that follows sees only the effect of the
    // key.
    container.SetModified(false);
    Add(CRect(40, 40, 80, 60));
    container.SetModified(false);
    const int undoBefore = container.GetUndoCount();
    Key(Qt::Key_Right);
    EXPECT_EQ(container.GetUndoCount(), undoBefore);
    EXPECT_FALSE(container.IsModified());
}

TEST_F(EditorTest, KeyboardFeaturesCanBeSwitchedOff) {
    CDiagramEntity* entity = Add(CRect(40, 40, 80, 60));
    entity->Select(true);
    // Every keyboard feature except the arrows stays on, so Right does nothing while Delete still
    // removes the entity.
    editor->m_keyboardFlags = KEY_ALL & ~KEY_ARROW;
    Key(Qt::Key_Right);
    EXPECT_EQ(RectOf(entity), CRect(40, 40, 80, 60));
    Key(Qt::Key_Delete);
    EXPECT_EQ(container.GetCount(), 0);
}

TEST_F(EditorTest, SnappingAppliesToMovesAndNewEntities) {
    editor->m_snapToGrid = true;
    CDiagramEntity* entity = Add(CRect(40, 40, 80, 60));
    // With snapping, the drag offset (12, 25) would put the top-left at (52, 65); it snaps to (64,
    // 64), and the size stays 40 x 20.
    Drag({50, 50}, {62, 75});
    EXPECT_EQ(RectOf(entity), CRect(64, 64, 104, 84));

    // The click at (200, 110) snaps to (192, 96), and the CTestControl default size of 100 x 30
    // gives the bottom-right corner (292, 126).
    editor->StartDrawingObject(new CTestControl);
    Click({200, 110});
    ASSERT_EQ(container.GetCount(), 2);
    EXPECT_EQ(RectOf(container.GetAt(1)), CRect(192, 96, 292, 126));
}

// Arming shows the cross cursor. One click places a copy of the prototype with its top-left at the
// click point and the default size of 100 x 30.
TEST_F(EditorTest, DrawingPlacesCopiesOfThePrototype) {
    editor->StartDrawingObject(new CTestControl);
    EXPECT_EQ(editor->GetInteractMode(), MODE_DRAWING);
    EXPECT_EQ(Canvas()->cursor().shape(), Qt::CrossCursor);

    const int undoBefore = container.GetUndoCount();
    Click({200, 100});
    ASSERT_EQ(container.GetCount(), 1);
    CDiagramEntity* placed = container.GetAt(0);
    EXPECT_EQ(RectOf(placed), CRect(200, 100, 300, 130));
    EXPECT_TRUE(placed->IsSelected());
    // The placed entity is a copy, so the prototype stays with the editor.
    EXPECT_NE(placed, editor->GetDrawPrototype());
    EXPECT_EQ(container.GetUndoCount(), undoBefore + 1);
    EXPECT_EQ(editor->GetInteractMode(), MODE_NONE); // no multidraw: disarmed
    EXPECT_FALSE(editor->IsDrawingPending());

    // With multiDraw on, the editor stays armed after each placement. Each new copy is selected in
    // place of the one before, so entry 1 is no longer selected.
    editor->m_multiDraw = true;
    editor->StartDrawingObject(new CTestControl);
    Click({10, 300});
    Click({10, 400});
    EXPECT_EQ(container.GetCount(), 3);
    EXPECT_EQ(editor->GetInteractMode(), MODE_DRAWING);
    EXPECT_FALSE(container.GetAt(1)->IsSelected());

    // Escape disarms, so the next click places nothing.
    Key(Qt::Key_Escape);
    EXPECT_EQ(editor->GetInteractMode(), MODE_NONE);
    Click({10, 500});
    EXPECT_EQ(container.GetCount(), 3);
}

TEST_F(EditorTest, DrawingEdgeCases) {
    // A kind without a default size arrives as 1 x 1.
    editor->StartDrawingObject(new CDiagramEntity);
    Click({30, 40});
    ASSERT_EQ(container.GetCount(), 1);
    EXPECT_EQ(RectOf(container.GetAt(0)), CRect(30, 40, 31, 41));

    // Outside the page with restraint to the page: refused, and disarmed.
    editor->m_restraint = RESTRAINT_VIRTUAL;
    // At zoom 0.5, window x 500 is canvas x 1000, which lies beyond the 800-wide page. Under
    // RESTRAINT_VIRTUAL the placement is refused and the editor still disarms.
    editor->SetZoom(0.5);
    editor->StartDrawingObject(new CDiagramEntity);
    Click({500, 100}); // canvas x 1000, beyond the 800 wide page
    EXPECT_EQ(container.GetCount(), 1);
    EXPECT_EQ(editor->GetInteractMode(), MODE_NONE);

    // A right click disarms too.
    editor->StartDrawingObject(new CDiagramEntity);
    // Choice 0 lets the popup return at once without running a command.
    AnswerMenus(0);
    RightClick({300, 100});
    EXPECT_EQ(editor->GetInteractMode(), MODE_NONE);
    EXPECT_FALSE(editor->IsDrawingPending());
}

// A right click on an entity that is not selected selects that entity alone and shows its own
// menu, which has CMD_DUPLICATE.
TEST_F(EditorTest, RightClickSelectsAndOpensTheRightMenu) {
    CDiagramEntity* a = Add(CRect(10, 10, 110, 110));
    CDiagramEntity* b = Add(CRect(200, 10, 300, 110));
    AnswerMenus(0);

    RightClick({50, 50});
    EXPECT_TRUE(a->IsSelected());
    ASSERT_EQ(menusShown, 1);
    EXPECT_NE(lastMenu.FindItem(CMD_DUPLICATE), nullptr); // the entity's own menu

    // With two entities selected, the same right click shows the canvas menu instead, with Group
    // and Ungroup enabled.
    b->Select(true);
    RightClick({50, 50});
    ASSERT_EQ(menusShown, 2);
    EXPECT_EQ(lastMenu.FindItem(CMD_DUPLICATE), nullptr);
    ASSERT_NE(lastMenu.FindItem(ID_EDIT_GROUP), nullptr); // the canvas menu
    EXPECT_FALSE(lastMenu.FindItem(ID_EDIT_GROUP)->grayed);
    EXPECT_FALSE(lastMenu.FindItem(ID_EDIT_UNGROUP)->grayed);

    // The choice reaches the canvas's command routing.
    AnswerMenus(ID_EDIT_GROUP);
    // The right click on empty space keeps a and b selected, and the Group choice gives both the
    // same nonzero group.
    RightClick({500, 500});
    EXPECT_NE(a->GetGroup(), 0);
    EXPECT_EQ(a->GetGroup(), b->GetGroup());
}

// With nothing on the canvas, the canvas menu still lists its five commands, in this order and all
// grayed. Separators are skipped in the check.
TEST_F(EditorTest, CanvasMenuOnEmptyCanvasIsAllGrayed) {
    AnswerMenus(0);
    RightClick({400, 300});
    ASSERT_EQ(menusShown, 1);
    QStringList texts;
    for (const CPopupMenu::Item& item : lastMenu.Items()) {
        if (!item.IsSeparator()) {
            texts << item.text;
            EXPECT_TRUE(item.grayed) << item.text.toStdString();
        }
    }
    EXPECT_EQ(texts, QStringList({"Cut", "Copy", "Paste", "Group", "Ungroup"}));
}

// The CMD_TO_BACK choice applies to b, the entity that was right-clicked: b moves to index 0 and
// one undo step is added.
TEST_F(EditorTest, EntityMenuChoiceRunsOnTheRightClickedEntity) {
    Add(CRect(10, 10, 110, 110));
    CDiagramEntity* b = Add(CRect(200, 10, 300, 110));
    AnswerMenus(CMD_TO_BACK);
    const int undoBefore = container.GetUndoCount();
    RightClick({250, 50});
    EXPECT_EQ(container.GetAt(0), b);
    EXPECT_EQ(container.GetUndoCount(), undoBefore + 1);
}

// The first click selects the control, and the double click opens the property dialog that the
// CTestControl constructor wires to itself.
TEST_F(EditorTest, DoubleClickOpensThePropertyDialog) {
    auto* control = Add<CTestControl>(CRect(10, 10, 110, 40));
    Click({50, 20});
    QTest::mouseDClick(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    ASSERT_TRUE(control->m_dialog.HasWindow());
    EXPECT_TRUE(control->m_dialog.GetWindow()->isVisible());

    // A click elsewhere closes the dialogs of unselected entities.
    Click({500, 500});
    EXPECT_FALSE(control->m_dialog.GetWindow()->isVisible());
}

// On an empty 800 x 600 page there are no scroll bars, so the middle click does not start panning.
TEST_F(EditorTest, MiddleButtonPansOnlyWithScrollBars) {
    MiddleClick({100, 100});
    EXPECT_FALSE(editor->IsPanning());

    // A 3000 x 3000 entity adds scroll bars. The next middle click starts panning, and a later
    // middle click stops it.
    Add(CRect(0, 0, 3000, 3000));
    MiddleClick({100, 100});
    EXPECT_TRUE(editor->IsPanning());
    // The cursor is placed 160 right and 48 below the pan origin. One timer tick then scrolls by
    // (10, 3), which is a sixteenth of each offset.
    QCursor::setPos(Canvas()->mapToGlobal(QPoint(100 + 160, 100 + 48)));
    editor->OnTimer(editor->m_panTimerId);
    EXPECT_EQ(editor->GetHScroll(), 10);
    EXPECT_EQ(editor->GetVScroll(), 3);
    // During panning, a point level with the origin and to its right shows the east-west sizing
    // cursor.
    EXPECT_EQ(editor->GetCursor(CPoint(300, 100)), IDC_SIZEWE);

    MiddleClick({100, 100});
    EXPECT_FALSE(editor->IsPanning());
}

TEST_F(EditorTest, WheelScrollsOrZooms) {
    Add(CRect(0, 0, 3000, 3000));
    editor->SetVScroll(50);
    // Qt reports 120 of angle delta per wheel notch, so -240 is two notches downward. It moves the
    // vertical scroll from 50 to 52.
    QWheelEvent down(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -240), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Canvas(), &down);
    EXPECT_EQ(editor->GetVScroll(), 52); // one pixel per notch

    // In WHEEL_ZOOM mode the same event changes the zoom and leaves the scroll alone.
    editor->m_wheelMode = WHEEL_ZOOM;
    QApplication::sendEvent(Canvas(), &down);
    EXPECT_DOUBLE_EQ(editor->GetZoom(), 1.01);
}

TEST_F(EditorTest, CursorsShowMarkersAndTheArmedState) {
    CDiagramEntity* entity = Add(CRect(100, 100, 200, 150));
    entity->Select(true);
    // (200, 150) is the bottom-right corner marker and (100, 125) is the left middle marker.
    EXPECT_EQ(editor->GetCursor(CPoint(200, 150)), IDC_SIZENWSE);
    EXPECT_EQ(editor->GetCursor(CPoint(150, 125)), CURSOR_NONE); // the body shows the arrow
    EXPECT_EQ(editor->GetCursor(CPoint(100, 125)), IDC_SIZEWE);
    editor->StartDrawingObject(new CDiagramEntity);
    // While the editor is armed for drawing, the cross cursor replaces the marker cursors.
    EXPECT_EQ(editor->GetCursor(CPoint(200, 150)), IDC_CROSS);
}

TEST_F(EditorTest, PageEdgeSelectsThePageWhenAllowed) {
    // (795, 300) is inside the 800-wide page but near its right edge. With page resizing allowed,
    // that click selects the page instead of the empty canvas.
    editor->m_pageResizeAllowed = true;
    Click({795, 300});
    EXPECT_TRUE(editor->IsPageSelected());
    EXPECT_EQ(editor->PageHitTest(CPoint(800, 300)), HIT_RIGHT_MIDDLE);
    EXPECT_EQ(editor->GetCursor(CPoint(799, 300)), IDC_SIZEWE);

    // The handle drag takes one snapshot; the page then refits to the window.
    const int undoBefore = container.GetUndoCount();
    Drag({799, 300}, {700, 300});
    EXPECT_EQ(container.GetUndoCount(), undoBefore + 1);
    // After the drag the page fits the 800 x 600 window again, so the handle drag leaves the page
    // size unchanged.
    EXPECT_EQ(editor->GetVirtualSize(), CSize(800, 600));

    Click({400, 300});
    EXPECT_FALSE(editor->IsPageSelected());
}

TEST_F(EditorTest, KeysRunTheirOperations) {
    struct Row {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        int expectedCount;      // entities afterwards
        int expectedFrontIndex; // where the selected entity ends, -1 = not checked
    };
    // Each row starts with two entities and the first one, at index 0, selected. With only two
    // entries, moving forward and moving to the front both end at index 1.
    const Row rows[] = {
        {"Insert duplicates", Qt::Key_Insert, Qt::NoModifier, 3, -1},
        {"Delete deletes", Qt::Key_Delete, Qt::NoModifier, 1, -1},
        {"Shift+Delete cuts", Qt::Key_Delete, Qt::ShiftModifier, 1, -1},
        {"Ctrl+X cuts", Qt::Key_X, Qt::ControlModifier, 1, -1},
        {"Page Up brings forward", Qt::Key_PageUp, Qt::NoModifier, 2, 1},
        {"Ctrl+Page Up brings to front", Qt::Key_PageUp, Qt::ControlModifier, 2, 1},
        {"Page Down at the back stays", Qt::Key_PageDown, Qt::NoModifier, 2, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        container.RemoveAll();
        CDiagramEntity* selected = Add(CRect(10, 10, 50, 50));
        Add(CRect(100, 10, 150, 50));
        selected->Select(true);
        Key(row.key, row.modifiers);
        EXPECT_EQ(container.GetCount(), row.expectedCount);
        if (row.expectedFrontIndex >= 0) {
            EXPECT_EQ(container.Find(selected), row.expectedFrontIndex);
        }
    }

    // Shortcuts that work on the whole document, and the keypad zoom.
    container.RemoveAll();
    Add(CRect(10, 10, 50, 50));
    // Ctrl+A selects the entity. Copy and paste then add a second entity, and Ctrl+Z removes the
    // pasted one.
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(container.GetAt(0)->IsSelected());
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(container.GetCount(), 2);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(container.GetCount(), 1);
    // Only the keypad plus zooms; the same key without KeypadModifier leaves the zoom at 1.01.
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_DOUBLE_EQ(editor->GetZoom(), 1.01);
    Key(Qt::Key_Plus); // the main keyboard's plus is not the zoom key
    EXPECT_DOUBLE_EQ(editor->GetZoom(), 1.01);
}

TEST_F(EditorTest, DraggingPastTheWindowEdgeScrolls) {
    Add(CRect(0, 0, 10, 10)); // stretches the page
    // Add already called SetupScrollbars while the entity was 10 x 10. After it is moved out to x
    // 3000, the call is repeated so that the page widens and the horizontal scroll bar appears.
    container.GetAt(0)->SetRect(2990, 0, 3000, 10);
    editor->SetupScrollbars();
    CDiagramEntity* entity = Add(CRect(700, 100, 780, 140));
    Press({740, 120});
    // The mouse moves to window x 820, past the 800-wide window, and the canvas scrolls by 10.
    Move({820, 120});
    EXPECT_EQ(editor->GetHScroll(), 10);
    Release({820, 120});
    // The entity followed the mouse in canvas units, whatever scrolled.
    EXPECT_EQ(entity->GetRect(), CRect(780, 100, 860, 140));
}

TEST_F(EditorTest, OnlyGesturesThatChangeTheMockupLeaveAnUndoStep) {
    struct Row {
        const char* name;
        int group;
        CPoint from;
        bool drags; // by way of a point 20 units further
        CPoint to;
        bool changes;
    };
    // Every row clears undo first, so the count is exactly 0 or 1. Point (150, 150) is the
    // bottom-right marker of the 100 x 100 entity. In the group rows both entities share group 5.
    const Row rows[] = {
        {"plain click on a control", 0, {60, 60}, false, {60, 60}, false},
        {"click on a grouped control", 5, {60, 60}, false, {60, 60}, false},
        {"click on a marker", 0, {150, 150}, false, {150, 150}, false},
        {"drag that comes back", 0, {60, 60}, true, {60, 60}, false},
        {"drag of a group", 5, {60, 60}, true, {90, 70}, true},
        {"resize", 0, {150, 150}, true, {170, 160}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        container.RemoveAll();
        container.ClearUndo();
        CDiagramEntity* entity = Add(CRect(50, 50, 150, 150), row.group);
        Add(CRect(300, 300, 340, 340), row.group);
        container.SetModified(false);
        Press(row.from);
        if (row.drags) {
            // The row's path goes through a point 20 units further on, so even the drag that ends
            // where it started really moves along the way.
            Move({row.from.x + 20, row.from.y + 20});
            Move(row.to);
        }
        Release(row.to);
        EXPECT_TRUE(entity->IsSelected());
        EXPECT_EQ(container.GetUndoCount(), row.changes ? 1 : 0);
        EXPECT_EQ(container.IsModified(), row.changes);
    }

    // Without any move in between, not even rounding happens.
    container.RemoveAll();
    CDiagramEntity* entity = Add(CRect(0, 0, 10, 10));
    // The fractional left of 10.5 shows whether a click rounds the rectangle; a click with no move
    // in between must leave it at 10.5.
    entity->SetRect(10.5, 10.0, 60.5, 60.0);
    container.SetModified(false);
    Click({30, 30});
    EXPECT_DOUBLE_EQ(entity->GetLeft(), 10.5);
    EXPECT_FALSE(container.IsModified());
}

// Ctrl+Z while the button is still down undoes the snapshot the drag itself took. After the
// release the entity is back at its start instead of 20 units to the right, and no entity is lost.
TEST_F(EditorTest, UndoDuringADragComesAfterTheDragsStep) {
    Add(CRect(50, 50, 150, 150));
    Press({60, 60});
    Move({80, 60});
    Key(Qt::Key_Z, Qt::ControlModifier);
    Release({80, 60});
    ASSERT_EQ(container.GetCount(), 1);
    EXPECT_EQ(container.GetAt(0)->GetRect(), CRect(50, 50, 150, 150));
}
