/*
 * Tests the diagram editor's canvas: how window and canvas coordinates follow zoom and scroll, how
 * zoom is clamped, how the scroll bars track the entities' extent, and how painting, printing and
 * redrawing choose what to draw. Each test adds entities through the EditorTest fixture and checks
 * the result in one of three ways: through the editor's getters, through a grabbed image of the
 * canvas widget, or through the command log of a CRecordingDC passed to Draw or Print. Zoom and
 * scroll persist on the fixture's editor, so tests that change them set every value they rely on.
 */
#include "EditorFixture.h"

#include "platform/RecordingDC.h"

#include <QImage>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <utility>

namespace {

// Renders the canvas widget into an image on each call and reads one pixel, so the result reflects
// the zoom, scroll and entities at the moment of the call.
QRgb Pixel(QWidget* canvas, int x, int y) {
    return canvas->grab().toImage().pixel(x, y);
}

// Opaque black and white in QRgb's ARGB layout, with the alpha in the top byte.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

} // namespace

TEST_F(EditorTest, ConversionsFollowZoomAndScrollPositions) {
    // A large entity widens the scroll range, so the scroll positions in the rows below are not
    // clamped back.
    Add(CRect(0, 0, 4000, 3000)); // room to scroll
    struct Row {
        const char* name;
        double zoom;
        int h, v;
        CPoint window;
        CPoint canvas;
        CRect canvasRect;
        CRect windowRect;
    };
    // Scroll positions are window pixels, so canvas = (window + scroll) / zoom: with zoom 0.5 and
    // scroll 100, 50, window (10, 10) maps to ((10 + 100) / 0.5, (10 + 50) / 0.5) = (220, 120). At
    // zoom 2, 21 / 2 = 10.5 becomes 11, so halves round up. In the zoom 3 row, 4 / 3 and 5 / 3
    // round to 1 and 2.
    const Row rows[] = {
        {"zoom 1", 1.0, 0, 0, {10, 20}, {10, 20}, {10, 20, 110, 60}, {10, 20, 110, 60}},
        {"zoom 2", 2.0, 0, 0, {21, 41}, {11, 21}, {10, 20, 110, 60}, {20, 40, 220, 120}},
        {"zoom 0.5 scrolled", 0.5, 100, 50, {10, 10}, {220, 120}, {220, 120, 240, 130}, {10, 10, 20, 15}},
        {"inverted rect normalizes", 1.0, 0, 0, {0, 0}, {0, 0}, {110, 60, 10, 20}, {10, 20, 110, 60}},
        {"rounds half up", 3.0, 0, 0, {4, 5}, {1, 2}, {1, 1, 2, 2}, {3, 3, 6, 6}},
    };
    for (const Row& row : rows) {
        // Labels any failure with the row that caused it.
        SCOPED_TRACE(row.name);
        editor->SetZoom(row.zoom);
        editor->SetHScroll(row.h);
        editor->SetVScroll(row.v);
        EXPECT_EQ(editor->WindowToCanvas(row.window), row.canvas);
        EXPECT_EQ(editor->CanvasToWindow(row.canvasRect), row.windowRect);
    }
    // Returns to zoom 1 and no scroll, so the last check only exercises how an inverted rectangle
    // is normalized.
    editor->SetZoom(1.0);
    editor->SetHScroll(0);
    editor->SetVScroll(0);
    EXPECT_EQ(editor->WindowToCanvas(CRect(50, 40, 10, 20)), CRect(10, 20, 50, 40));
}

TEST_F(EditorTest, ZoomIsClampedAndZeroKeepsTheCanvasWorking) {
    // 20 is clamped to the largest zoom, 10. NaN leaves the previous zoom unchanged, and -1 is
    // clamped up to 0.
    editor->SetZoom(20.0);
    EXPECT_DOUBLE_EQ(editor->GetZoom(), 10.0);
    editor->SetZoom(std::nan(""));
    EXPECT_DOUBLE_EQ(editor->GetZoom(), 10.0);
    editor->SetZoom(-1.0);
    EXPECT_DOUBLE_EQ(editor->GetZoom(), 0.0);

    // At zoom 0 the canvas draws and converts as at the smallest drawn zoom.
    EXPECT_DOUBLE_EQ(editor->GetDrawingZoom(), CDiagramEditor::kSmallestDrawingZoom);
    // The conversion divides by the drawing zoom rather than by 0, so 3 window pixels become 300
    // units, which means 100 units per pixel.
    EXPECT_EQ(editor->WindowToCanvas(CPoint(3, 4)), CPoint(300, 400));
    // At 100 units per pixel this entity is drawn as a 10 x 10 pixel picture with its frame at
    // pixel 0.
    CDiagramEntity* entity = Add(CRect(0, 0, 1000, 1000));
    EXPECT_EQ(Pixel(Canvas(), 5, 5), kWhite); // inside the 10 x 10 pixel picture of the entity
    EXPECT_EQ(Pixel(Canvas(), 0, 0), kBlack); // its frame

    // At this zoom a guide's reach of 5 pixels is 500 units: without
    // guides, one pixel moves 100 units.
    editor->m_smartGuides = false;
    // A one-pixel drag moves the entity by 100 units and keeps its width of 1000.
    Drag({5, 5}, {6, 5});
    EXPECT_DOUBLE_EQ(entity->GetLeft(), 100.0);
    EXPECT_DOUBLE_EQ(entity->GetRight(), 1100.0);
}

TEST_F(EditorTest, ScrollBarsAppearWithTheEntitiesExtent) {
    EXPECT_FALSE(editor->HasHorizontalScrollBar());
    EXPECT_FALSE(editor->HasVerticalScrollBar());
    // An empty page takes the 800 x 600 client size and needs no bars.
    EXPECT_EQ(editor->GetVirtualSize(), CSize(800, 600));

    Add(CRect(900, 10, 1000, 50));
    EXPECT_TRUE(editor->HasHorizontalScrollBar());
    EXPECT_FALSE(editor->HasVerticalScrollBar());
    // The horizontal range runs to the entity's right edge at 1000, with the 800-pixel client
    // width as its page. The vertical range stays empty.
    EXPECT_EQ(editor->GetHScrollRange(), (ScrollRange{0, 1000, 800}));
    EXPECT_EQ(editor->GetVScrollRange(), (ScrollRange{0, 0, 0}));
    EXPECT_EQ(editor->GetVirtualSize().cx, 1000);
    EXPECT_EQ(editor->GetClientRect().Width(), 800);

    // The last page ends at the range's maximum.
    editor->SetHScroll(5000);
    // 5000 is clamped to 1000 - 800 + 1 = 201, the last position at which a whole page still ends
    // inside the range.
    EXPECT_EQ(editor->GetHScroll(), 201);

    // The horizontal bar takes height; an entity just above the old bottom
    // now needs the vertical bar as well.
    Add(CRect(0, 0, 10, 595));
    EXPECT_TRUE(editor->HasVerticalScrollBar());
    const CRect client = editor->GetClientRect();
    // Adding the horizontal bar shrank the client below 595 pixels, so a 595-unit entity no longer
    // fits and the vertical bar appears.
    EXPECT_LT(client.Height(), 595);
    EXPECT_EQ(editor->GetVScrollRange(), (ScrollRange{0, 595, client.bottom}));
    EXPECT_EQ(editor->GetHScrollRange(), (ScrollRange{0, 1000, client.right}));

    container.RemoveAll();
    // Recomputes the bars after emptying the container, which brings the position back to 0 and
    // the virtual size back to the client's 800 x 600.
    editor->SetupScrollbars();
    EXPECT_FALSE(editor->HasHorizontalScrollBar());
    EXPECT_FALSE(editor->HasVerticalScrollBar());
    EXPECT_EQ(editor->GetHScroll(), 0);
    EXPECT_EQ(editor->GetVirtualSize(), CSize(800, 600));
}

// With an extent of 1000 and a page of 800, every result must lie in 0..201.
TEST_F(EditorTest, ScrollRequestsMoveWithinTheRange) {
    Add(CRect(900, 10, 1000, 50));
    struct Row {
        int code;
        int from;
        int position;
        int expected;
    };
    // Line steps move 1. Page steps move a page and are clamped to 201 or 0. Thumb tracking takes
    // the given position. End-scroll ignores its position and keeps 70. A thumb position of -5 is
    // clamped to 0.
    const Row rows[] = {
        {SB_LINERIGHT, 0, 0, 1},    {SB_LINELEFT, 0, 0, 0},     {SB_PAGERIGHT, 0, 0, 201},
        {SB_PAGELEFT, 150, 0, 0},   {SB_RIGHT, 0, 0, 201},      {SB_LEFT, 100, 0, 0},
        {SB_THUMBTRACK, 0, 50, 50}, {SB_ENDSCROLL, 70, 10, 70}, {SB_THUMBPOSITION, 0, -5, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        editor->SetHScroll(row.from);
        editor->OnHScroll(row.code, row.position);
        EXPECT_EQ(editor->GetHScroll(), row.expected);
    }
}

// The extent takes the largest right and bottom edges and truncates them: max(99.9, 50) gives 99
// and max(20.7, 60) gives 60.
TEST_F(EditorTest, ObjectsExtentTruncatesTheLargestEdges) {
    EXPECT_EQ(editor->GetObjectsExtent(), CSize(0, 0));
    // Add takes a whole-number rectangle, so SetRect is used to give the first entity fractional
    // edges.
    Add(CRect(0, 0, 10, 10))->SetRect(0, 0, 99.9, 20.7);
    Add(CRect(5, 5, 50, 60));
    EXPECT_EQ(editor->GetObjectsExtent(), CSize(99, 60));
}

TEST_F(EditorTest, InitializeWithoutContainerUsesAPrivateOne) {
    CDiagramEditor own;
    // With no container passed in, the editor creates its own and makes itself that container's
    // owner window.
    own.Initialize(CRect(0, 0, 300, 200), nullptr);
    ASSERT_NE(own.GetDiagramEntityContainer(), nullptr);
    EXPECT_EQ(own.GetDiagramEntityContainer()->GetOwnerWindow(), &own);
    own.AddObject(new CDiagramEntity);
    EXPECT_EQ(own.GetDiagramEntityContainer()->GetCount(), 1);
    // The fixture's container keeps the fixture's editor as its owner; the second editor does not
    // take it over.
    EXPECT_EQ(container.GetOwnerWindow(), editor.get());
}

TEST_F(EditorTest, DrawPaintsBackgroundGridMarginsObjectsInOrder) {
    MakeEditor(100, 64);
    editor->m_marginsVisible = true;
    CRecordingDC dc;
    const CRect page(0, 0, 101, 65);
    // The page rectangle is one pixel wider and taller than the 100 x 64 editor, so lines drawn on
    // the far edges stay inside it.
    editor->Draw(&dc, page);
    // First comes a white background, then grid lines every 32 units in FFEEEE: the vertical lines
    // across the page, then the horizontal lines down it.
    const QStringList expected = {
        "FillSolidRect 0 0 101 65 FFFFFF",
        "Line 0 0 0 65 pen FFEEEE 1",
        "Line 32 0 32 65 pen FFEEEE 1",
        "Line 64 0 64 65 pen FFEEEE 1",
        "Line 96 0 96 65 pen FFEEEE 1",
        "Line 0 0 101 0 pen FFEEEE 1",
        "Line 0 32 101 32 pen FFEEEE 1",
        "Line 0 64 101 64 pen FFEEEE 1",
    };
    EXPECT_EQ(dc.Log(), expected); // all margins 0: no margin lines

    dc.ClearLog();
    editor->m_gridVisible = false;
    // Only the non-zero margins draw: the left margin at x 10, and the bottom one at 64 - 5 = 59.
    // Each runs only as far as where it meets the other margin.
    editor->m_margins = CRect(10, 0, 0, 5);
    Add(CRect(10, 20, 30, 40));
    // Entities are drawn after the background and margins; with the grid off, no grid lines come
    // between them.
    editor->Draw(&dc, page);
    const QStringList withMargins = {
        "FillSolidRect 0 0 101 65 FFFFFF",
        "Line 10 0 10 59 pen FF8080 0",
        "Line 10 59 100 59 pen FF8080 0",
        "Rectangle 10 20 30 40 pen 000000 1 brush FFFFFF",
    };
    EXPECT_EQ(dc.Log(), withMargins);
}

TEST_F(EditorTest, PaintShowsEntitiesAtTheZoomAndTheOutsideColourBeyondThePage) {
    editor->m_gridVisible = false;
    Add(CRect(10, 20, 110, 60));
    editor->SetZoom(2.0);
    const QImage image = Canvas()->grab().toImage();
    // At zoom 2 the entity covers window pixels 20..220 across and 40..120 down. Its frame lies on
    // the first pixel (20, 40) and on the last pixels inside the edges (219, 119).
    EXPECT_EQ(image.pixel(20, 40), kBlack);
    EXPECT_EQ(image.pixel(219, 119), kBlack);
    EXPECT_EQ(image.pixel(100, 80), kWhite);
    // The pixel just left of the frame is page background, not part of the entity.
    EXPECT_EQ(image.pixel(19, 40), kWhite);

    editor->SetZoom(0.5);
    const QImage zoomedOut = Canvas()->grab().toImage();
    // Builds an opaque QRgb from the COLORREF's red, green and blue parts, so it can be compared
    // with the grabbed pixels.
    const QRgb outside = 0xFF000000 | (GetRValue(editor->m_outsideColor) << 16) |
                         (GetGValue(editor->m_outsideColor) << 8) | GetBValue(editor->m_outsideColor);
    // At zoom 0.5 the 800 x 600 page covers 401 x 301 pixels, so column 402 and row 302 lie in the
    // outside colour. Pixel (399, 299) is still on the page.
    EXPECT_EQ(zoomedOut.pixel(402, 100), outside); // the page ends at 800 * 0.5 + 1
    EXPECT_EQ(zoomedOut.pixel(100, 302), outside);
    EXPECT_EQ(zoomedOut.pixel(399, 299), kWhite);
}

TEST_F(EditorTest, PaintFitsEveryEntityButDrawsOnlyThoseItShows) {
    auto* visible = Add<CCountingEntity>(CRect(10, 10, 50, 50));
    // At 3000, 3000 this entity lies outside the 800 x 600 view, so a repaint fits it (m_fits) but
    // never draws it.
    auto* hidden = Add<CCountingEntity>(CRect(3000, 3000, 3050, 3050));
    Canvas()->repaint();
    EXPECT_GT(visible->m_draws, 0);
    EXPECT_EQ(hidden->m_draws, 0);
    EXPECT_GT(hidden->m_fits, 0);

    // Printing draws everything, deselected.
    hidden->Select(true);
    CRecordingDC dc;
    // The 4100 x 4100 print area covers the hidden entity. Its draw count of exactly 1 shows that
    // only this print drew it.
    editor->Print(&dc, CRect(0, 0, 4100, 4100), 1.0);
    EXPECT_EQ(hidden->m_draws, 1);
    EXPECT_FALSE(hidden->IsSelected());
}

TEST_F(EditorTest, ZoomedOutPictureDrawsSmallControlsAsBoxes) {
    // Below zoom 1 a control needs 8 window pixels across or down to show
    // its picture, and 32 across and down at zoom 0.25 and below; smaller
    // ones are boxes in window pixels, and those under a pixel are left out.
    enum class Shown { Picture, Box, Nothing };
    // Each row gives the zoom, the canvas rectangle and what the draw must produce. For example,
    // 190 x 14 units at 0.5 is 95 x 7 pixels, which is enough across to show the picture, while 80
    // x 40 units at 0.25 is 20 x 10 pixels, which is under 32 and so becomes a box.
    struct Row {
        const char* name;
        double zoom;
        CRect rect;
        Shown shown;
    };
    const Row rows[] = {
        {"zoom 1 draws the tiniest control", 1.0, CRect(10, 10, 13, 13), Shown::Picture},
        {"8 x 8 pixels at 0.5", 0.5, CRect(10, 10, 26, 26), Shown::Picture},
        {"a check box of 95 x 7 pixels at 0.5", 0.5, CRect(20, 20, 210, 34), Shown::Picture},
        {"7 x 5 pixels at 0.5", 0.5, CRect(20, 20, 34, 30), Shown::Box},
        {"under a pixel at 0.5", 0.5, CRect(20, 20, 21, 60), Shown::Nothing},
        {"10 x 10 pixels at 0.3", 0.3, CRect(40, 40, 74, 74), Shown::Picture},
        {"40 x 40 pixels at 0.25", 0.25, CRect(40, 40, 200, 200), Shown::Picture},
        {"20 x 10 pixels at 0.25", 0.25, CRect(40, 40, 120, 80), Shown::Box},
        {"40 x 40 pixels at 0.1", 0.1, CRect(0, 0, 400, 400), Shown::Picture},
        {"40 x 20 pixels at 0.1", 0.1, CRect(500, 0, 900, 200), Shown::Box},
        {"under a pixel at 0.1", 0.1, CRect(600, 0, 603, 300), Shown::Nothing},
    };
    editor->m_gridVisible = false;
    editor->SetPictureScaled(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from an empty page, so the log holds only this row's control.
        container.RemoveAll();
        auto* control = Add<CCountingEntity>(row.rect);
        editor->SetZoom(row.zoom);
        CRecordingDC dc;
        editor->Draw(&dc, CRect(0, 0, 801, 601));
        // m_draws counts only the control's own picture, so both a box and an omitted control
        // leave it at 0.
        EXPECT_EQ(control->m_draws, row.shown == Shown::Picture ? 1 : 0);
        // The expected box is the control's rectangle in window pixels at this zoom, drawn with
        // the default black pen and white brush.
        const CRect box = control->GetDeviceRect(row.zoom);
        const QString boxLine = QStringLiteral("Rectangle %1 %2 %3 %4 pen 000000 1 brush FFFFFF")
                                    .arg(box.left)
                                    .arg(box.top)
                                    .arg(box.right)
                                    .arg(box.bottom);
        const QStringList log = dc.Log();
        const qsizetype at = log.indexOf(boxLine);
        if (row.shown == Shown::Box) {
            // In window pixels: the surface is not scaled where it is drawn.
            ASSERT_GE(at, 0);
            // Searches backwards from the box for the last scale command. Either there is none, or
            // it is a scale of 1, which shows the box was drawn in unscaled window pixels.
            const qsizetype scaled = log.lastIndexOf(QRegularExpression(QStringLiteral("^SetWindowScale ")), at);
            EXPECT_TRUE(scaled == -1 || log[scaled] == QStringLiteral("SetWindowScale 1"));
        } else if (row.shown == Shown::Nothing) {
            EXPECT_EQ(at, -1);
        }
    }
}

TEST_F(EditorTest, GesturesOnTheSelectionRedrawOnlyWhatTheyTouch) {
    auto* moved = Add<CCountingEntity>(CRect(10, 10, 50, 50));
    auto* far = Add<CCountingEntity>(CRect(500, 400, 550, 450));
    // Lets the first full paint run, so it is not counted by the first gesture below.
    QApplication::processEvents();
    // Resets both counters, performs the gesture, runs the queued repaint, and returns the draw
    // counts as (moved, far).
    const auto drawsAfter = [&](const std::function<void()>& act) {
        moved->m_draws = far->m_draws = 0;
        act();
        QApplication::processEvents();
        return std::pair(moved->m_draws, far->m_draws);
    };
    // Selecting, dragging and nudging the near entity must never repaint the far one.
    EXPECT_EQ(drawsAfter([&] { Click({30, 30}); }), std::pair(1, 0));
    EXPECT_EQ(drawsAfter([&] { Drag({30, 30}, {60, 40}); }), std::pair(1, 0));
    EXPECT_EQ(drawsAfter([&] { Key(Qt::Key_Right); }), std::pair(1, 0));
    // A change of everything that shows draws everything.
    EXPECT_EQ(drawsAfter([&] { Key(Qt::Key_A, Qt::ControlModifier); }), std::pair(1, 1));
}

TEST_F(EditorTest, EveryPartOfTheZoomedPageCanBeScrolledIntoView) {
    // The entity's right and bottom edges at 1000 and 700 set the page's extent.
    Add(CRect(900, 500, 1000, 700)); // a page of 1000 x 700 units
    for (const double zoom : {0.5, 1.0, 2.0, 3.0}) {
        SCOPED_TRACE(zoom);
        editor->SetZoom(zoom);
        const CRect client = editor->GetClientRect();
        // Scrolling far beyond the range clamps to the last position on both axes.
        editor->SetHScroll(1 << 30);
        editor->SetVScroll(1 << 30);
        // The page's last unit shows in the window, and nothing beyond the page does.
        const CRect lastUnit = editor->CanvasToWindow(CRect(999, 699, 1000, 700));
        EXPECT_LE(lastUnit.right, client.right);
        EXPECT_LE(lastUnit.bottom, client.bottom);
        // The last unit must end within a pixel of whichever comes first, the window edge or the
        // zoomed page edge. At zoom 0.5 the page ends at 500 inside the window; at zoom 3 it is
        // 3000 wide, so the window edge limits.
        EXPECT_GE(lastUnit.right, std::min(client.right, RoundToInt(1000 * zoom)) - 1);
        EXPECT_GE(lastUnit.bottom, std::min(client.bottom, RoundToInt(700 * zoom)) - 1);
    }
}

TEST_F(EditorTest, ZoomingKeepsTheCornerPointInPlace) {
    Add(CRect(0, 0, 4000, 3000));
    editor->SetHScroll(300);
    editor->SetVScroll(200);
    editor->SetZoom(2.0);
    // Zooming from 1 to 2 doubles the scroll to 600, 400, so that (0 + 600) / 2 still gives 300 at
    // the window's corner.
    EXPECT_EQ(editor->WindowToCanvas(CPoint(0, 0)), CPoint(300, 200));
}

TEST_F(EditorTest, WheelCarriesOverOnlyWhatTheLastScrollDidNotUse) {
    // Sends a synthetic vertical wheel event at (10, 10) to the canvas. A delta of -120 is one
    // notch scrolling down.
    const auto turn = [this](int delta) {
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Canvas(), &event);
    };
    // Turns made while there is no bar are lost, not saved up.
    for (int i = 0; i < 10; ++i) {
        turn(-120);
    }
    Add(CRect(0, 0, 3000, 3000));
    editor->SetVScroll(50);
    // Half a notch is not enough to move, so the position stays at 50.
    turn(-60);
    EXPECT_EQ(editor->GetVScroll(), 50);
    turn(-120); // one notch and the half carried over
    EXPECT_EQ(editor->GetVScroll(), 51);
    turn(-60); // the other half
    EXPECT_EQ(editor->GetVScroll(), 52);

    // Each canvas keeps its own count: half a notch here and half a notch
    // on another canvas move neither.
    CDiagramEntityList otherContainer;
    // A second editor with its own container and a 1000 x 1000 entity in a 200 x 200 window, so
    // that it has a vertical bar of its own.
    CTestEditor other;
    other.resize(200, 200);
    other.show();
    other.Initialize(other.GetClientRect(), &otherContainer);
    other.AddObject(new CDiagramEntity);
    otherContainer.GetAt(0)->SetRect(0, 0, 1000, 1000);
    other.SetupScrollbars();
    // Half a notch on each canvas: if the count were shared, the halves would add up to a notch
    // and one of them would move.
    turn(-60);
    QWheelEvent half(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -60), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(other.viewport(), &half);
    EXPECT_EQ(editor->GetVScroll(), 52);
    EXPECT_EQ(other.GetVScroll(), 0);
}
