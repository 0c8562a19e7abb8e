/*
 * Runs the editor's arrange commands end to end on four controls: a lone one, two sharing group 7,
 * and one already at its widest. Each command goes through OnUpdateCommand and OnCommand, or
 * directly through Arrange. The tests then compare rectangles, the container's undo count and its
 * modified flag. Undo brings back copies, so the member pointers are read again from the container
 * after each undo. A group counts as one block: it moves as a whole and keeps its size.
 */
#include "EditorFixture.h"

#include "editor/EditorCommandIds.h"
#include "framework/CmdUI.h"

namespace {

// A lone control, a group of two and a control already at its largest width.
class ArrangeCommandsTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        lone = Add(CRect(10, 10, 50, 30));
        member1 = Add(CRect(100, 50, 120, 70), 7);
        member2 = Add(CRect(130, 60, 160, 90), 7);
        limited = Add(CRect(200, 100, 250, 130));
        // limited is 50 wide (200 to 250), which these limits make its largest width. The
        // same-width rows rely on this.
        limited->SetSizeLimits(1, 1, 50, -1);
    }

    // The order lone, member1, member2, limited matches the order of the expected rectangles in
    // every row.
    std::vector<CRect> Rects() const {
        return {lone->GetRect(), member1->GetRect(), member2->GetRect(), limited->GetRect()};
    }

    // Fails the test if the editor does not recognise the id, then returns the enabled flag it
    // set.
    bool IsEnabled(int id) {
        CCmdUI state(id);
        EXPECT_TRUE(editor->OnUpdateCommand(id, state)) << id;
        return state.IsEnabled();
    }

    CDiagramEntity* lone = nullptr;
    CDiagramEntity* member1 = nullptr;
    CDiagramEntity* member2 = nullptr;
    CDiagramEntity* limited = nullptr;
};

} // namespace

TEST_F(ArrangeCommandsTest, EachCommandIsOneUndoStepAndMovesTheGroupAsOneBlock) {
    struct Row {
        const char* name;
        int id;
        std::vector<CRect> expected; // lone, member1, member2, limited
    };
    // Worked example for align left: the leftmost edge is 10, from lone. The group block spans 100
    // to 160 and shifts by 90 as one piece, so member1 becomes 10–30 and member2 40–70. For
    // distribute horizontally, the span is 10 to 250 and the widths are 40 + 60 + 50 = 150, which
    // leaves 90 for two gaps of 45. The group therefore starts at 50 + 45 = 95.
    const Row rows[] = {
        {"align left", ID_ARRANGE_ALIGN_LEFT,
         {{10, 10, 50, 30}, {10, 50, 30, 70}, {40, 60, 70, 90}, {10, 100, 60, 130}}},
        {"align right", ID_ARRANGE_ALIGN_RIGHT,
         {{210, 10, 250, 30}, {190, 50, 210, 70}, {220, 60, 250, 90}, {200, 100, 250, 130}}},
        {"align centre", ID_ARRANGE_ALIGN_CENTRE,
         {{110, 10, 150, 30}, {100, 50, 120, 70}, {130, 60, 160, 90}, {105, 100, 155, 130}}},
        {"align top", ID_ARRANGE_ALIGN_TOP,
         {{10, 10, 50, 30}, {100, 10, 120, 30}, {130, 20, 160, 50}, {200, 10, 250, 40}}},
        {"align middle", ID_ARRANGE_ALIGN_MIDDLE,
         {{10, 60, 50, 80}, {100, 50, 120, 70}, {130, 60, 160, 90}, {200, 55, 250, 85}}},
        {"align bottom", ID_ARRANGE_ALIGN_BOTTOM,
         {{10, 110, 50, 130}, {100, 90, 120, 110}, {130, 100, 160, 130}, {200, 100, 250, 130}}},
        {"distribute horizontally", ID_ARRANGE_DISTRIBUTE_HORIZONTALLY,
         {{10, 10, 50, 30}, {95, 50, 115, 70}, {125, 60, 155, 90}, {200, 100, 250, 130}}},
        {"distribute vertically", ID_ARRANGE_DISTRIBUTE_VERTICALLY,
         {{10, 10, 50, 30}, {100, 45, 120, 65}, {130, 55, 160, 85}, {200, 100, 250, 130}}},
        {"same width: the group keeps its size, the limited control its maximum", ID_ARRANGE_SAME_WIDTH,
         {{10, 10, 70, 30}, {100, 50, 120, 70}, {130, 60, 160, 90}, {200, 100, 250, 130}}},
        {"same height", ID_ARRANGE_SAME_HEIGHT,
         {{10, 10, 50, 50}, {100, 50, 120, 70}, {130, 60, 160, 90}, {200, 100, 250, 140}}},
        {"same size", ID_ARRANGE_SAME_SIZE,
         {{10, 10, 70, 50}, {100, 50, 120, 70}, {130, 60, 160, 90}, {200, 100, 250, 140}}},
    };
    const std::vector<CRect> start = Rects();
    // Every row starts from the same selection and the same rectangles, because the undo at the
    // end of each row restores them.
    editor->SelectAll();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        container.SetModified(false);
        const int steps = container.GetUndoCount();
        EXPECT_TRUE(IsEnabled(row.id));
        EXPECT_TRUE(editor->OnCommand(row.id));
        EXPECT_EQ(Rects(), row.expected);
        // Each command adds exactly one undo step, however many controls it moves.
        EXPECT_EQ(container.GetUndoCount(), steps + 1);
        EXPECT_TRUE(container.IsModified());

        editor->Undo(false);
        // Undo brings back copies of the controls; find them again by place.
        lone = container.GetAt(0);
        member1 = container.GetAt(1);
        member2 = container.GetAt(2);
        limited = container.GetAt(3);
        EXPECT_EQ(Rects(), start);
        editor->SelectAll();
    }
}

TEST_F(ArrangeCommandsTest, TheControlCtrlClickedLastIsTheKey) {
    // The plain click selects lone alone. The two ctrl-clicks add the group and then limited,
    // which becomes the key.
    Click(CPoint(20, 20));                        // the lone control
    Click(CPoint(105, 55), Qt::ControlModifier);  // the group
    Click(CPoint(220, 110), Qt::ControlModifier); // the limited control: the key
    EXPECT_EQ(editor->GetKeyObject(), limited);
    editor->OnCommand(ID_ARRANGE_ALIGN_LEFT);
    // All blocks align to the key's left edge at 200. The group shifts by 100 as one block, so
    // member1 becomes 200–220 and member2 230–260.
    EXPECT_EQ(Rects(), (std::vector<CRect>{{200, 10, 240, 30}, {200, 50, 220, 70}, {230, 60, 260, 90},
                                            {200, 100, 250, 130}}));

    // A group member as the key: its whole group is the reference.
    editor->UnselectAll();
    // After the first alignment, lone lies at 200–240, so these clicks hit lone, then limited,
    // then member1 as the last ctrl-click. member1's group spans tops 50 and 60, so its top of 50
    // is the reference.
    Click(CPoint(220, 20));
    Click(CPoint(210, 110), Qt::ControlModifier);
    Click(CPoint(205, 55), Qt::ControlModifier);
    editor->OnCommand(ID_ARRANGE_ALIGN_TOP);
    EXPECT_EQ(lone->GetRect(), CRect(200, 50, 240, 70));
    EXPECT_EQ(limited->GetRect(), CRect(200, 50, 250, 80));

    // A click on empty canvas leaves no key.
    Click(CPoint(600, 500));
    EXPECT_EQ(editor->GetKeyObject(), nullptr);
}

TEST_F(ArrangeCommandsTest, EnabledOnlyWithEnoughBlocksAndSomethingToChange) {
    struct Row {
        const char* name;
        std::vector<CDiagramEntity*> selected;
        bool align, distribute, sameWidth;
    };
    // Align needs two blocks and distribute three. The group counts as one block however many of
    // its members are selected.
    const Row rows[] = {
        {"nothing", {}, false, false, false},
        {"one control", {lone}, false, false, false},
        {"a group alone is one block", {member1, member2}, false, false, false},
        {"a control and a group: three controls, two blocks", {lone, member1}, true, false, true},
        {"three blocks", {lone, member1, limited}, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        editor->UnselectAll();
        for (CDiagramEntity* entity : row.selected) {
            entity->Select(true);
        }
        EXPECT_EQ(IsEnabled(ID_ARRANGE_ALIGN_LEFT), row.align);
        EXPECT_EQ(IsEnabled(ID_ARRANGE_ALIGN_MIDDLE), row.align);
        EXPECT_EQ(IsEnabled(ID_ARRANGE_DISTRIBUTE_HORIZONTALLY), row.distribute);
        EXPECT_EQ(IsEnabled(ID_ARRANGE_SAME_WIDTH), row.sameWidth);
    }

    // Lined up already: Align Left would change nothing, so it is off and
    // leaves no undo step when run anyway.
    editor->UnselectAll();
    // Moving limited's left edge to 10 matches lone's left edge. Their right edges still differ
    // (50 and 60), so Align Right remains enabled.
    limited->SetRect(10, 100, 60, 130);
    lone->Select(true);
    limited->Select(true);
    EXPECT_FALSE(IsEnabled(ID_ARRANGE_ALIGN_LEFT));
    EXPECT_TRUE(IsEnabled(ID_ARRANGE_ALIGN_RIGHT));
    const int steps = container.GetUndoCount();
    editor->Arrange(ArrangeCommand::AlignLeft);
    EXPECT_EQ(container.GetUndoCount(), steps);
}

TEST_F(ArrangeCommandsTest, AHugeSelectionIsEnabledByItsCountAndStillChangesNothingInVain) {
    // Lined up already, but too many to check on every refresh.
    container.RemoveAll();
    // 1001 controls, each one unit high, all with left edge 10.
    for (int i = 0; i < 1001; ++i) {
        Add(CRect(10, i, 20, i + 1));
    }
    editor->SelectAll();
    // Enabled here although nothing would move. Arrange itself still detects that nothing changes
    // and adds no undo step.
    EXPECT_TRUE(IsEnabled(ID_ARRANGE_ALIGN_LEFT));
    const int steps = container.GetUndoCount();
    editor->Arrange(ArrangeCommand::AlignLeft);
    EXPECT_EQ(container.GetUndoCount(), steps);
}

TEST_F(ArrangeCommandsTest, SizesStayInsideTheRestrainedArea) {
    // The 800 x 600 page less its margins: 0, 0 to 300, 300.
    editor->m_restraint = RESTRAINT_MARGIN;
    // Worked example: lone is 240 wide, so limited, now without a maximum, grows from 80 to 240
    // wide and would span 200 to 440. It is pulled back so that its right edge sits at the area's
    // right edge of 300, giving 60 to 300.
    editor->m_margins = CRect(0, 0, 500, 300);
    limited->SetSizeLimits(1, 1, -1, -1);
    limited->SetRect(200, 100, 280, 130);
    lone->SetRect(10, 10, 250, 30);
    lone->Select(true);
    limited->Select(true);
    editor->Arrange(ArrangeCommand::SameWidth);
    EXPECT_EQ(limited->GetRect(), CRect(60, 100, 300, 130));
}
