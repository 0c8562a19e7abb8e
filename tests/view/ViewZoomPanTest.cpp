// Zooming shows the snapshot's picture scaled, keeps the page point the user
// looks at in place, and the page can be dragged and scrolled by hand.
#include "ViewFixture.h"

#include "editor/EditorCommandIds.h"
#include "platform/PainterDC.h"
#include "view/ViewCommands.h"

#include <QScreen>
#include <QWheelEvent>
#include <QWindow>
#include <string>

namespace {

class ViewZoomPanTest : public ViewTest {
protected:
    // Turns the grid off so its lines do not enter the pixel comparisons between Shown() and
    // Printed().
    ViewZoomPanTest() { view->m_gridVisible = false; }

    // Takes the picture really on screen. Pending events are processed first so queued repaints
    // land. The whole window is grabbed, then cropped to the canvas rectangle mapped into window
    // coordinates. It is converted to RGB32, the same format Printed() uses, so that pixel values
    // compare directly.
    QImage Shown() {
        QApplication::processEvents();
        const QPoint origin = Canvas()->mapTo(view->window(), QPoint(0, 0));
        const QImage window = view->screen()->grabWindow(view->window()->winId()).toImage();
        return window.copy(QRect(origin, Canvas()->size())).convertToFormat(QImage::Format_RGB32);
    }

    // The print picture of the mockup drawn at `zoom` onto a surface scaled
    // by `scale`, as large as the window.
    QImage Printed(double zoom, double scale) {
        QImage image(Canvas()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        CPainterDC dc(&image);
        dc.SetWindowScale(scale);
        // The clip rectangle is in surface units, so the image size is divided by the scale. The
        // +1 covers the pixel lost when int() truncates: a width of 801 at scale 2 gives 400.5,
        // which becomes 400, and 401 units then cover 802 pixels.
        view->Print(&dc, CRect(0, 0, int(image.width() / scale) + 1, int(image.height() / scale) + 1), zoom);
        return image;
    }

    // Returns the fraction of a's pixels whose value differs in b, from 0 to 1. Both images are
    // compared over a's size, and here both always have the canvas size.
    static double DifferingShare(const QImage& a, const QImage& b) {
        qint64 differing = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                differing += a.pixel(x, y) != b.pixel(x, y);
            }
        }
        return double(differing) / (qint64(a.width()) * a.height());
    }

    void Wheel(CPoint at, QPoint angle, Qt::KeyboardModifiers modifiers) {
        // Passes the position in canvas-local and global coordinates with no pixel delta, so only
        // the angle delta counts. In that delta 120 is one wheel notch. sendEvent delivers the
        // event at once, so the view has reacted before Wheel returns.
        QWheelEvent event(QPointF(at.x, at.y), Canvas()->mapToGlobal(QPointF(at.x, at.y)), QPoint(), angle,
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Canvas(), &event);
    }

    // The page point, in canvas units, under a window point.
    QPointF PagePointAt(CPoint at) const {
        const double zoom = view->GetDrawingZoom();
        // Adds the scroll offset to the window point to get the zoomed page pixel, then divides by
        // the zoom. For example, (250, 180) with scroll (300, 200) at zoom 2 gives (275, 190).
        return {(at.x + view->GetHScroll()) / zoom, (at.y + view->GetVScroll()) / zoom};
    }

    // A mockup larger than the window, scrolled away from home.
    void ScrolledLargeMockup() {
        // A control far out at 2400 × 1800 makes the page larger than the window. SetupScrollbars
        // must run before the scroll setters so the ranges already allow 300 and 200.
        Add(ControlKindId::Button, CRect(2400, 1800, 2480, 1825));
        view->SetupScrollbars();
        view->SetHScroll(300);
        view->SetVScroll(200);
    }
};

TEST_F(ViewZoomPanTest, ZoomedViewShowsTheScaledSnapshotOrTheControlsOwnZoom) {
    ASSERT_TRUE(document.OnOpenDocument(QStringLiteral(SKELVAR_SOURCE_DIR "/examples/gallery.skelvar")));
    view->SetZoom(2.0);
    view->SetHScroll(0);
    view->SetVScroll(0);
    // The first picture is the mockup drawn at zoom 1 and then magnified twice by the surface. The
    // second is the controls drawn at zoom 2 on an unscaled surface.
    const QImage scaledSnapshot = Printed(1.0, 2.0);
    const QImage controlsAtZoom = Printed(2.0, 1.0);
    // The two ways of zooming give clearly different pictures, or the
    // comparisons below would prove nothing.
    ASSERT_GT(DifferingShare(scaledSnapshot, controlsAtZoom), 0.01);

    struct Case {
        bool scaled;
        const QImage& expected;
    };
    for (const Case& c : {Case{true, scaledSnapshot}, Case{false, controlsAtZoom}}) {
        SCOPED_TRACE(c.scaled ? "scaled picture" : "controls at the zoom");
        view->SetPictureScaled(c.scaled);
        // At most 0.1 % of the pixels may differ from the matching picture.
        EXPECT_LT(DifferingShare(Shown(), c.expected), 0.001);
    }
}

TEST_F(ViewZoomPanTest, ClickDragAndResizeHitTheControlAtEveryZoom) {
    const CRect start(40, 30, 120, 70);
    for (const double zoom : {0.25, 0.5, 1.5, 2.0, 4.0}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        Entities().RemoveAll();
        CDiagramEntity* button = Add(ControlKindId::Button, start);
        view->SetZoom(zoom);
        view->SetHScroll(0);
        view->SetVScroll(0);
        // Turns canvas units into window pixels. Scroll is 0, so no offset applies: at zoom 0.25,
        // (80, 50) becomes (20, 13).
        const auto at = [zoom](double x, double y) { return QPoint(qRound(x * zoom), qRound(y * zoom)); };

        QTest::mouseClick(Canvas(), Qt::LeftButton, {}, at(80, 50));
        ASSERT_TRUE(button->IsSelected());
        // The point (80, 100) lies below the button, whose bottom is 70, so this click clears the
        // selection.
        QTest::mouseClick(Canvas(), Qt::LeftButton, {}, at(80, 100));
        ASSERT_FALSE(button->IsSelected());

        // Drag by 40 x 20 canvas units, then pull the bottom-right marker
        // by 20 x 8 units.
        QTest::mousePress(Canvas(), Qt::LeftButton, {}, at(80, 50));
        QTest::mouseMove(Canvas(), at(100, 60));
        QTest::mouseMove(Canvas(), at(120, 70));
        // Moving 40 × 20 units takes the left edge from 40 to 80, the top from 30 to 50 and the
        // right edge from 120 to 160.
        QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, at(120, 70));
        // One window pixel in canvas units, because at() rounds each position by up to half a
        // pixel.
        const double tolerance = 1.0 / zoom;
        EXPECT_NEAR(button->GetLeft(), 80, tolerance);
        EXPECT_NEAR(button->GetTop(), 50, tolerance);
        EXPECT_NEAR(button->GetRight(), 160, tolerance);

        // The bottom-right resize marker sits at the corner of the button as drawn in the window.
        const CRect shown = view->CanvasToWindow(button->GetRect());
        const QPoint corner(shown.right, shown.bottom);
        QTest::mousePress(Canvas(), Qt::LeftButton, {}, corner);
        QTest::mouseMove(Canvas(), corner + at(10, 4));
        QTest::mouseMove(Canvas(), corner + at(20, 8));
        QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, corner + at(20, 8));
        EXPECT_NEAR(button->GetLeft(), 80, tolerance);
        // The right edge goes from 160 to 180. The bottom goes from 70 + 20 = 90 to 98. The
        // tolerance is doubled because both the corner and the offset are rounded.
        EXPECT_NEAR(button->GetRight(), 180, 2 * tolerance);
        EXPECT_NEAR(button->GetBottom(), 98, 2 * tolerance);
    }
}

TEST_F(ViewZoomPanTest, PlacingAndNudgingWorkInPageUnitsAtEveryZoom) {
    // A click places the control's top-left corner on the page point under
    // the pointer; an arrow key moves by one window pixel, at least one unit.
    struct Row {
        const char* name;
        double zoom;
        QPoint scroll;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        CPoint placed;
        CRect nudged; // relative to where it was placed
    };
    // The click at window (100, 60) lands on page (200, 120) at zoom 0.5 with no scroll, and on
    // ((100+40)/2, (60+20)/2) = (70, 40) at zoom 2 with scroll (40, 20). One window pixel is 2
    // units at zoom 0.5. At zoom 2 it is 0.5 units, which is raised to 1. With Shift, Left moves
    // only the right edge.
    const Row rows[] = {
        {"zoom 0.5, moved right by two", 0.5, {0, 0}, Qt::Key_Right, Qt::NoModifier, {200, 120}, {2, 0, 2, 0}},
        {"zoom 0.5, narrowed by two", 0.5, {0, 0}, Qt::Key_Left, Qt::ShiftModifier, {200, 120}, {0, 0, -2, 0}},
        {"zoom 2, moved down by one", 2.0, {0, 0}, Qt::Key_Down, Qt::NoModifier, {50, 30}, {0, 1, 0, 1}},
        {"zoom 2 scrolled, moved left by one", 2.0, {40, 20}, Qt::Key_Left, Qt::NoModifier, {70, 40}, {-1, 0, -1, 0}},
    };
    ScrolledLargeMockup();
    // With snapping off, the top-left corner lands exactly on the page point under the click.
    view->m_snapToGrid = false;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        view->SetZoom(row.zoom);
        view->SetHScroll(row.scroll.x());
        view->SetVScroll(row.scroll.y());
        ASSERT_TRUE(view->OnCommand(CommandOf(ControlKindId::Button)));
        Click({100, 60});
        // The newly placed control is the last one in the list.
        CDiagramEntity* placed = Entities().GetAt(Entities().GetCount() - 1);
        ASSERT_EQ(placed->GetKindName(), "Button");
        const CRect at = placed->GetRect();
        EXPECT_EQ(at.TopLeft(), row.placed);

        QTest::keyClick(Canvas(), row.key, row.modifiers);
        const CRect moved = placed->GetRect();
        EXPECT_EQ(CRect(moved.left - at.left, moved.top - at.top, moved.right - at.right, moved.bottom - at.bottom),
                  row.nudged);
        // Removes the placed control so that rows do not pile up controls.
        Key(Qt::Key_Delete);
    }
}

TEST_F(ViewZoomPanTest, EditsShowUpInTheZoomedOutPicture) {
    // At 0.1 the button is a 40 x 25 pixel box; a nudge moves it one pixel.
    view->SetZoom(0.1);
    // At zoom 0.1 the button spans window pixels 100–140 across and 100–125 down. Row 110
    // therefore crosses its left frame at x = 100.
    CDiagramEntity* button = Add(ControlKindId::Button, CRect(1000, 1000, 1400, 1250));
    const auto frameAt = [this](int x) { return Shown().pixel(x, 110) == qRgb(0, 0, 0); };
    view->Redraw();
    EXPECT_TRUE(frameAt(100));
    EXPECT_FALSE(frameAt(101));

    Click({120, 110});
    ASSERT_TRUE(button->IsSelected());
    // At zoom 0.1 one window pixel is 10 units, so the frame moves from x = 100 to 101.
    Key(Qt::Key_Right);
    // The selection markers also paint near the frame, so they must go before the frame is
    // sampled.
    Click({600, 500}); // nothing there: the markers go
    EXPECT_FALSE(frameAt(100));
    EXPECT_TRUE(frameAt(101));

    Click({120, 110});
    Key(Qt::Key_Delete);
    EXPECT_FALSE(frameAt(101));
    view->OnCommand(ID_EDIT_UNDO);
    // Clicks away again so the restored button is sampled without markers.
    Click({600, 500});
    EXPECT_TRUE(frameAt(101));
}

TEST_F(ViewZoomPanTest, ZoomingKeepsThePagePointItZoomsAround) {
    struct Case {
        const char* name;
        std::function<void()> zoom;
        CPoint kept;
    };
    // The cases run one after another, so each starts from the zoom the previous one left.
    // ASSERT_NE makes sure each step really changed the zoom. A 30-unit angle delta is a quarter
    // of a notch.
    ScrolledLargeMockup();
    const CPoint pointer(250, 180);
    const CPoint centre(view->GetClientRect().Width() / 2, view->GetClientRect().Height() / 2);
    const std::vector<Case> cases = {
        {"Ctrl+wheel in", [&] { Wheel(pointer, {0, 120}, Qt::ControlModifier); }, pointer},
        {"Ctrl+wheel out two notches", [&] { Wheel(pointer, {0, -240}, Qt::ControlModifier); }, pointer},
        {"fine Ctrl+wheel", [&] { Wheel(pointer, {0, 30}, Qt::ControlModifier); }, pointer},
        {"Zoom In", [&] { view->OnCommand(ID_VIEW_ZOOM_IN); }, centre},
        {"Zoom Out", [&] { view->OnCommand(ID_VIEW_ZOOM_OUT); }, centre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double before = view->GetZoom();
        const QPointF page = PagePointAt(c.kept);
        c.zoom();
        ASSERT_NE(view->GetZoom(), before);
        const QPointF after = PagePointAt(c.kept);
        // The tolerance is one window pixel in canvas units at the new zoom.
        EXPECT_NEAR(after.x(), page.x(), 1.0 / view->GetZoom());
        EXPECT_NEAR(after.y(), page.y(), 1.0 / view->GetZoom());
    }
}

TEST_F(ViewZoomPanTest, DraggingThePageScrollsByTheDraggedDistance) {
    Add(ControlKindId::Button, CRect(300, 250, 380, 275));
    for (const bool withSpace : {false, true}) {
        SCOPED_TRACE(withSpace ? "Space and the left button" : "middle button");
        // Resets the scroll to (300, 200) for each way of dragging.
        ScrolledLargeMockup();
        const Qt::MouseButton button = withSpace ? Qt::LeftButton : Qt::MiddleButton;
        if (withSpace) {
            QTest::keyPress(Canvas(), Qt::Key_Space);
        }
        QTest::mousePress(Canvas(), button, {}, QPoint(400, 300));
        EXPECT_EQ(Canvas()->cursor().shape(), Qt::ClosedHandCursor);
        QTest::mouseMove(Canvas(), QPoint(380, 270));
        QTest::mouseMove(Canvas(), QPoint(350, 240));
        // The pointer moves by (-50, -60). The page follows it, so the scroll grows by the same
        // amount: 300 becomes 350 and 200 becomes 260.
        QTest::mouseRelease(Canvas(), button, {}, QPoint(350, 240));
        if (withSpace) {
            // While Space is still held after release, the cursor returns to the open hand, ready
            // for another drag.
            EXPECT_EQ(Canvas()->cursor().shape(), Qt::OpenHandCursor);
            QTest::keyRelease(Canvas(), Qt::Key_Space);
        }
        EXPECT_EQ(view->GetHScroll(), 350);
        EXPECT_EQ(view->GetVScroll(), 260);
        // The page moved, nothing on it.
        EXPECT_EQ(view->GetSelectCount(), 0);
        EXPECT_EQ(view->GetInteractMode(), MODE_NONE);
    }
}

TEST_F(ViewZoomPanTest, TheWheelScrollsDownAndWithShiftSideways) {
    ScrolledLargeMockup();
    // A negative vertical angle delta scrolls down and leaves the horizontal scroll alone.
    Wheel({100, 100}, {0, -120}, Qt::NoModifier);
    EXPECT_EQ(view->GetHScroll(), 300);
    EXPECT_GT(view->GetVScroll(), 200);
    const int v = view->GetVScroll();
    Wheel({100, 100}, {0, -120}, Qt::ShiftModifier);
    EXPECT_GT(view->GetHScroll(), 300);
    EXPECT_EQ(view->GetVScroll(), v);
    // Without Ctrl neither wheel turn changes the zoom.
    EXPECT_EQ(view->GetZoom(), 1.0);
}

} // namespace
