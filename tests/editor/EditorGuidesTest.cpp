#include "EditorFixture.h"

namespace {

constexpr QRgb kMagenta = 0xFFFF00FF;

// A mouse move with the left button held and these keys down.
void MoveHolding(QWidget* canvas, CPoint p, Qt::KeyboardModifiers modifiers) {
    const QPointF at(p.x, p.y);
    QMouseEvent event(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(canvas, &event);
}

bool ShowsGuideAt(QWidget* canvas, int x, int y) {
    return canvas->grab().toImage().pixel(x, y) == kMagenta;
}

} // namespace

// A control dragged so that its left edge comes 3 units right of a
// neighbour's left edge, on an 800 x 600 page.
TEST_F(EditorTest, DragSnapsToANeighboursEdgeUnlessAltOrTheToggleSaysNo) {
    struct Row {
        const char* name;
        bool guides;
        bool grid;
        Qt::KeyboardModifiers held;
        int left; // where the dragged control ends
    };
    const Row rows[] = {
        {"the guide", true, false, Qt::NoModifier, 300},
        {"the guide wins over the grid", true, true, Qt::NoModifier, 300},
        {"Alt turns the guides off", true, false, Qt::AltModifier, 303},
        {"the toggle turns them off", false, false, Qt::NoModifier, 303},
        {"without guides the grid holds", false, true, Qt::NoModifier, 288},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        container.RemoveAll();
        Add(CRect(300, 100, 400, 150));
        CDiagramEntity* dragged = Add(CRect(100, 310, 160, 340));
        editor->m_smartGuides = row.guides;
        editor->m_snapToGrid = row.grid;
        const int undoBefore = container.GetUndoCount();

        Press({130, 325});
        MoveHolding(Canvas(), {250, 325}, row.held);
        MoveHolding(Canvas(), {333, 325}, row.held);
        EXPECT_EQ(dragged->GetRect().left, row.left);
        // The guide runs along x = 300 from the neighbour down to the control.
        EXPECT_EQ(ShowsGuideAt(Canvas(), 300, 220), row.left == 300);
        Release({333, 325});

        EXPECT_EQ(dragged->GetRect().left, row.left);
        EXPECT_EQ(container.GetUndoCount(), undoBefore + 1);
        EXPECT_FALSE(ShowsGuideAt(Canvas(), 300, 220));
    }
}

TEST_F(EditorTest, ResizeSnapsTheDraggedEdgeToAGuide) {
    Add(CRect(300, 100, 400, 150));
    CDiagramEntity* resized = Add(CRect(100, 310, 160, 340));
    Click({130, 325});
    // The right middle marker, pulled to 3 units short of the neighbour's left edge.
    Drag({160, 325}, {297, 325});
    EXPECT_EQ(resized->GetRect(), CRect(100, 310, 300, 340));
}

TEST_F(EditorTest, AClickWithoutMovementNearAGuideChangesNothing) {
    Add(CRect(300, 100, 400, 150));
    CDiagramEntity* clicked = Add(CRect(303, 310, 363, 340));
    container.SetModified(false);
    Click({330, 325});
    EXPECT_TRUE(clicked->IsSelected());
    EXPECT_EQ(clicked->GetRect(), CRect(303, 310, 363, 340));
    EXPECT_EQ(container.GetUndoCount(), 0);
    EXPECT_FALSE(container.IsModified());
    EXPECT_FALSE(ShowsGuideAt(Canvas(), 303, 220));
}
