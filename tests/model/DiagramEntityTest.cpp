/*
 * Tests CDiagramEntity both alone and inside a CDiagramEntityList. They cover its defaults, how
 * SetRect applies size limits and clamps coordinates, hit testing and cursors for the body and the
 * eight markers, and drawing through a recording device context. They also cover copying, group
 * selection, the order of calls to the property dialog, popup menu contents and command handling.
 * Most tests are tables of rows run in a loop, with SCOPED_TRACE naming the row that fails.
 * Entities that need a container come from FillContainer, which places 10 by 10 entities 20 units
 * apart.
 */
#include "ModelFixtures.h"

#include "model/EntityPropertyDialog.h"
#include "platform/PopupMenu.h"
#include "platform/RecordingDC.h"

#include <gtest/gtest.h>

// A fresh entity has no limit on its maximum size (-1, -1), a minimum of 1 by 1, zoom 1 and group
// 0, where group 0 means "in no group".
TEST(DiagramEntityTest, NewEntityHasBaseDefaults) {
    CDiagramEntity entity;
    EXPECT_EQ(entity.GetKindName(), "basic");
    EXPECT_EQ(entity.GetRect(), CRect(0, 0, 0, 0));
    EXPECT_EQ(entity.GetMinimumSize(), CSize(1, 1));
    EXPECT_EQ(entity.GetMaximumSize(), CSize(-1, -1));
    EXPECT_EQ(entity.GetDefaultSize(), CSize(0, 0));
    EXPECT_EQ(entity.GetGroup(), 0);
    EXPECT_FALSE(entity.IsSelected());
    EXPECT_DOUBLE_EQ(entity.GetZoom(), 1.0);
}

// SetRect applies the minimum first and then the maximum. Each limit moves only the right or
// bottom edge, and -1 switches a limit off.
TEST(DiagramEntityTest, SetRectAppliesLimitsInOrderToRightAndBottomOnly) {
    struct Row {
        const char* name;
        CSize minimum;
        CSize maximum;
        double l, t, r, b;
        double el, et, er, eb;
    };
    // In "width 10.9 counts as 10", the width counts as 10, which is below the minimum of 11, so
    // right becomes 0 + 11. In "maximum sees minimum result", the minimum first widens 10 to 30,
    // then the maximum cuts it to 20. In "inverted keeps left and top", the negative width grows
    // to the minimum, so right becomes 10 + 1.
    const Row rows[] = {
        {"empty grows to minimum", {1, 1}, {-1, -1}, 0, 0, 0, 0, 0, 0, 1, 1},
        {"inverted keeps left and top", {1, 1}, {-1, -1}, 10, 10, 5, 5, 10, 10, 11, 11},
        {"maximum height", {1, 1}, {-1, 6}, 0, 0, 100, 50, 0, 0, 100, 6},
        {"width 10.9 counts as 10", {11, 1}, {-1, -1}, 0, 0, 10.9, 5, 0, 0, 11, 5},
        {"maximum sees minimum result", {30, 1}, {20, -1}, 0, 0, 10, 5, 0, 0, 20, 5},
        {"no limits", {-1, -1}, {-1, -1}, 5, 5, 5, 5, 5, 5, 5, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDiagramEntity entity;
        entity.SetSizeLimits(row.minimum.cx, row.minimum.cy, row.maximum.cx, row.maximum.cy);
        entity.SetRect(row.l, row.t, row.r, row.b);
        EXPECT_DOUBLE_EQ(entity.GetLeft(), row.el);
        EXPECT_DOUBLE_EQ(entity.GetTop(), row.et);
        EXPECT_DOUBLE_EQ(entity.GetRight(), row.er);
        EXPECT_DOUBLE_EQ(entity.GetBottom(), row.eb);
    }
}

TEST(DiagramEntityTest, SetRectNormalizedSwapsEdges) {
    CDiagramEntity entity;
    entity.SetRectNormalized(CRect(10, 10, 5, 5));
    EXPECT_EQ(entity.GetRect(), CRect(5, 5, 10, 10));
}

// Each double coordinate is clamped into int range: -1e300 becomes INT_MIN, and 1e300 and 1e20
// become INT_MAX. NaN becomes 0. Drawing the clamped rectangle at zoom 2 still logs exactly one
// call, and an unselected entity draws no markers.
TEST(DiagramEntityTest, AbsurdCoordinatesSaturate) {
    CDiagramEntity entity;
    entity.SetRect(-1e300, std::nan(""), 1e300, 1e20);
    EXPECT_EQ(entity.GetRect(), CRect(INT_MIN, 0, INT_MAX, INT_MAX));
    CRecordingDC dc;
    entity.Draw(&dc, 2.0);
    EXPECT_EQ(dc.Log().size(), 1);
}

// Markers reach 3 pixels around each corner and edge midpoint. The bottom edge itself, away from a
// marker, is not body. In the 4-pixel-wide rect, the top markers span 7..13, 9..15 and 11..17 in
// x, so (12, 9) lies in all three. The highest code, top right, wins.
TEST(DiagramEntityTest, HitTestCoversBodyAndMarkersWithLaterCodesWinning) {
    struct Row {
        const char* name;
        CRect rect;
        CPoint point;
        int expected;
    };
    const Row rows[] = {
        {"inside", {10, 10, 110, 60}, {50, 30}, HIT_BODY},
        {"outside", {10, 10, 110, 60}, {200, 30}, HIT_NONE},
        {"right edge is a marker", {10, 10, 110, 60}, {110, 35}, HIT_RIGHT_MIDDLE},
        {"bottom edge off marker", {10, 10, 110, 60}, {30, 60}, HIT_NONE},
        {"3 px left of top-left", {10, 10, 110, 60}, {7, 10}, HIT_TOP_LEFT},
        {"bottom-right corner", {10, 10, 110, 60}, {110, 60}, HIT_BOTTOM_RIGHT},
        {"tiny: top markers overlap", {10, 10, 14, 30}, {12, 9}, HIT_TOP_RIGHT},
        {"tiny: right beats left", {10, 10, 14, 30}, {12, 20}, HIT_RIGHT_MIDDLE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDiagramEntity entity;
        EXPECT_EQ(entity.HitTestInRect(row.point, row.rect), row.expected);
    }
}

// Switching every marker off except the left middle one leaves that marker alone hittable. Its
// rect is 6 by 6, centred on (10, 35), which gives 7,32,13,38. HIT_BODY has no marker rect.
TEST(DiagramEntityTest, SwitchedOffMarkersNeverHitAndHaveEmptyRects) {
    CDiagramEntity entity;
    entity.m_markerEnabled.fill(0);
    entity.m_markerEnabled[MARKER_LEFT_MIDDLE] = 1;
    const CRect rect(10, 10, 110, 60);
    EXPECT_EQ(entity.HitTestInRect({110, 10}, rect), HIT_NONE);
    EXPECT_EQ(entity.HitTestInRect({10, 35}, rect), HIT_LEFT_MIDDLE);
    EXPECT_EQ(entity.GetMarkerRect(HIT_TOP_LEFT, rect), CRect());
    EXPECT_EQ(entity.GetMarkerRect(HIT_LEFT_MIDDLE, rect), CRect(7, 32, 13, 38));
    EXPECT_EQ(entity.GetMarkerRect(HIT_BODY, rect), CRect());
}

// Opposite corners share one diagonal cursor, and opposite edges share one straight cursor. Code
// 42 is outside the table and gives CURSOR_NONE.
TEST(DiagramEntityTest, CursorsFollowHitCodes) {
    CDiagramEntity entity;
    const struct {
        HitCode code;
        CursorId cursor;
    } rows[] = {
        {HIT_NONE, CURSOR_NONE},          {HIT_BODY, IDC_SIZEALL},
        {HIT_TOP_LEFT, IDC_SIZENWSE},     {HIT_TOP_MIDDLE, IDC_SIZENS},
        {HIT_TOP_RIGHT, IDC_SIZENESW},    {HIT_BOTTOM_LEFT, IDC_SIZENESW},
        {HIT_BOTTOM_MIDDLE, IDC_SIZENS},  {HIT_BOTTOM_RIGHT, IDC_SIZENWSE},
        {HIT_LEFT_MIDDLE, IDC_SIZEWE},    {HIT_RIGHT_MIDDLE, IDC_SIZEWE},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(entity.GetCursor(row.code), row.cursor) << row.code;
    }
    EXPECT_EQ(entity.GetCursor(42), CURSOR_NONE);
}

// The rect 10.3,20,40.7,50 at zoom 2 is 20.6,40,81.4,100, which rounds to 21,40,81,100. Each
// marker is 6 by 6 and centred on a corner or midpoint of that rounded rect. For example, the top
// middle marker is at x = (21+81)/2 = 51, which gives 48..54. Draw also stores the zoom it was
// given.
TEST(DiagramEntityTest, DrawRoundsTheZoomedRectangleAndAddsMarkersWhenSelected) {
    CDiagramEntity entity;
    entity.SetRect(10.3, 20.0, 40.7, 50.0);
    entity.Select(true);
    CRecordingDC dc;
    entity.Draw(&dc, 2.0);
    EXPECT_DOUBLE_EQ(entity.GetZoom(), 2.0);
    const QStringList expected = {
        "Rectangle 21 40 81 100 pen 000000 1 brush FFFFFF",
        // markers in the order 2, 3, 4, 5, 6, 7, 9, 8
        "Rectangle 18 37 24 43 pen 000000 0 brush FFFFFF",
        "Rectangle 48 37 54 43 pen 000000 0 brush FFFFFF",
        "Rectangle 78 37 84 43 pen 000000 0 brush FFFFFF",
        "Rectangle 18 97 24 103 pen 000000 0 brush FFFFFF",
        "Rectangle 48 97 54 103 pen 000000 0 brush FFFFFF",
        "Rectangle 78 97 84 103 pen 000000 0 brush FFFFFF",
        "Rectangle 78 67 84 73 pen 000000 0 brush FFFFFF",
        "Rectangle 18 67 24 73 pen 000000 0 brush FFFFFF",
    };
    EXPECT_EQ(dc.Log(), expected);
    // The pen selected before the markers comes back.
    EXPECT_EQ(dc.GetCurrentPen(), CGdiObject::GetStockObject(BLACK_PEN));
}

// Besides the record fields, the size limits and the rect and selection are copied. Both the
// marker switches and the default size start fresh in the copy: the source switched every marker
// off and set 9 by 9, yet the copy has marker 0 on and a default size of 0 by 0.
TEST(DiagramEntityTest, CopyFromCopiesRecordLimitsAndSelectionButNotDialogOrMarkers) {
    CDiagramEntity source;
    source.SetKindName(QStringLiteral("Thing"));
    source.SetText(QStringLiteral("text"));
    source.SetName(QStringLiteral("name"));
    source.SetGroup(4);
    source.m_record.hasProperties = 1;
    source.m_record.verticalScrollBar = 1;
    source.SetSizeLimits(5, 6, 100, 200);
    source.SetRect(1, 2, 30, 40);
    source.Select(true);
    source.m_markerEnabled.fill(0);
    source.m_defaultSize = CSize(9, 9);

    // The unique_ptr takes ownership of the entity that CreateCopy returns.
    std::unique_ptr<CDiagramEntity> copy(source.CreateCopy());
    EXPECT_EQ(copy->GetKindName(), "Thing");
    EXPECT_EQ(copy->GetText(), "text");
    EXPECT_EQ(copy->GetName(), "name");
    EXPECT_EQ(copy->GetGroup(), 4);
    EXPECT_EQ(copy->m_record.hasProperties, 1);
    EXPECT_EQ(copy->m_record.verticalScrollBar, 1);
    EXPECT_EQ(copy->GetMinimumSize(), CSize(5, 6));
    EXPECT_EQ(copy->GetMaximumSize(), CSize(100, 200));
    EXPECT_EQ(copy->GetRect(), CRect(1, 2, 30, 40));
    EXPECT_TRUE(copy->IsSelected());
    EXPECT_EQ(copy->m_markerEnabled[0], 1);
    EXPECT_EQ(copy->GetDefaultSize(), CSize(0, 0));
}

// Selecting entity 2 also selects entity 0, which shares group 5. Entity 3 is in group 6, so it
// stays unselected.
TEST(DiagramEntityTest, SelectingAGroupMemberSelectsTheWholeGroup) {
    CDiagramEntityList list;
    FillContainer(list, {"a", "b", "c", "d"});
    list.GetAt(0)->SetGroup(5);
    list.GetAt(2)->SetGroup(5);
    list.GetAt(3)->SetGroup(6);
    list.GetAt(2)->Select(true);
    EXPECT_TRUE(list.GetAt(0)->IsSelected());
    EXPECT_FALSE(list.GetAt(1)->IsSelected());
    EXPECT_TRUE(list.GetAt(2)->IsSelected());
    EXPECT_FALSE(list.GetAt(3)->IsSelected());

    list.GetAt(1)->Select(true); // group 0 selects only itself
    EXPECT_FALSE(list.GetAt(3)->IsSelected());
}

namespace {

// Records every call in order. HasWindow turns true only after Create, which lets the entity
// decide between creating the window and reusing it.
struct FakeDialog : IEntityPropertyDialog {
    QStringList calls;
    bool window = false;
    bool HasWindow() const override { return window; }
    bool Create(int templateId, QWidget*) override {
        calls << QStringLiteral("Create %1").arg(templateId);
        window = true;
        return true;
    }
    void Show() override { calls << "Show"; }
    void SetValues() override { calls << "SetValues"; }
    void SetFocus() override { calls << "SetFocus"; }
    void CloseWithOk() override { calls << "CloseWithOk"; }
};

} // namespace

// Traced call by call: with no dialog, nothing happens. With no window and show false, nothing
// happens. The first show creates window 1200 and then calls Show, SetValues and SetFocus. The
// second show skips Create. Hide calls CloseWithOk. SetRect with false adds no call, while MoveBy
// adds SetValues.
TEST(DiagramEntityTest, ShowPropertiesCreatesOnceThenShowsAndClosesWithOk) {
    CDiagramEntity entity;
    FakeDialog dialog;
    entity.ShowProperties(nullptr, false); // no dialog: nothing
    entity.m_propertyDialog = &dialog;
    entity.m_propertyDialogId = 1200;
    entity.ShowProperties(nullptr, false); // no window yet: nothing
    entity.ShowProperties(nullptr, true);
    entity.ShowProperties(nullptr, true);
    entity.ShowProperties(nullptr, false);
    entity.SetRect(0, 0, 5, 5, false);
    entity.MoveBy(1, 1);
    const QStringList expected = {"Create 1200", "Show", "SetValues", "SetFocus", "Show",
                                  "SetValues",   "SetFocus", "CloseWithOk", "SetValues"};
    EXPECT_EQ(dialog.calls, expected);
    // The dialog is destroyed before the entity, so the pointer is cleared while both still exist.
    entity.m_propertyDialog = nullptr;
}

// The cut, copy and duplicate commands always appear. The four z-order commands appear only when
// the list has more than the one entity. Properties appears only when the record has hasProperties
// set. A 0 entry separates the groups.
TEST(DiagramEntityTest, PopupMenuShowsZOrderOnlyWithOthersAndPropertiesOnlyWhenOffered) {
    struct Row {
        const char* name;
        int count;
        int hasProperties;
        std::vector<int> ids;
    };
    const Row rows[] = {
        {"only entity", 1, 0, {CMD_CUT, CMD_COPY, CMD_DUPLICATE}},
        {"with others", 2, 0, {CMD_CUT, CMD_COPY, CMD_DUPLICATE, 0, CMD_TO_FRONT, CMD_FORWARD, CMD_BACKWARD,
                                CMD_TO_BACK}},
        {"with properties", 1, 1, {CMD_CUT, CMD_COPY, CMD_DUPLICATE, 0, CMD_PROPERTIES}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDiagramEntityList list;
        FillContainer(list, QStringList(row.count, QStringLiteral("x")));
        list.GetAt(0)->m_record.hasProperties = row.hasProperties;
        std::vector<int> shown;
        // The hook is static state on CPopupMenu. It collects the item ids and returns 0 instead
        // of letting the user pick.
        CPopupMenu::SetTrackHook([&](const CPopupMenu& menu) {
            for (const auto& item : menu.Items()) {
                shown.push_back(item.id);
            }
            return 0;
        });
        list.GetAt(0)->ShowPopupMenu(QPoint(), nullptr);
        // Clearing the hook keeps it from reaching later rows or tests.
        CPopupMenu::SetTrackHook(nullptr);
        EXPECT_EQ(shown, row.ids);
    }
}

// A command is refused while the entity is unselected, and any unknown id is refused. To front
// moves "a" to the end of the list, which is the front. A selected entity with no container
// refuses copy but still accepts properties.
TEST(DiagramEntityTest, CommandsNeedSelectionAndContainer) {
    CDiagramEntityList list;
    FillContainer(list, {"a", "b"});
    CDiagramEntity* a = list.GetAt(0);
    EXPECT_FALSE(a->HandleCommand(CMD_TO_FRONT, nullptr, nullptr));
    a->Select(true);
    EXPECT_TRUE(a->HandleCommand(CMD_TO_FRONT, nullptr, nullptr));
    EXPECT_EQ(Texts(list), QStringList({"b", "a"}));
    EXPECT_FALSE(a->HandleCommand(999, nullptr, nullptr));

    CDiagramEntity loose;
    loose.Select(true);
    EXPECT_FALSE(loose.HandleCommand(CMD_COPY, nullptr, nullptr));
    EXPECT_TRUE(loose.HandleCommand(CMD_PROPERTIES, nullptr, nullptr));
}

// The copy of "a" at 0,0,10,10 is offset by 10 in x and y and appended after it. The selection
// moves from the original to the copy.
TEST(DiagramEntityTest, DuplicateCommandAddsOffsetCopyAndDeselectsOriginal) {
    CDiagramEntityList list;
    FillContainer(list, {"a"});
    CDiagramEntity* a = list.GetAt(0);
    a->Select(true);
    EXPECT_TRUE(a->HandleCommand(CMD_DUPLICATE, nullptr, nullptr));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(list.GetAt(1)->IsSelected());
    EXPECT_EQ(list.GetAt(1)->GetRect(), CRect(10, 10, 20, 20));
}
