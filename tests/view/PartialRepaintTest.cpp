#include "ViewFixture.h"

#include "editor/EditorCommandIds.h"
#include "platform/PopupMenu.h"

#include <QScreen>
#include <QWindow>
#include <string>

namespace {

// Gestures and undo steps on the gallery, whose repaints draw only the
// areas they touched, each checked against drawing the whole canvas again.
class PartialRepaintTest : public ViewTest {
protected:
    void OpenGallery() {
        ASSERT_TRUE(document.OnOpenDocument(QStringLiteral(SKELVAR_SOURCE_DIR "/examples/gallery.skelvar")));
        view = MakeView(document);
        QApplication::processEvents();
    }

    // What the window shows once the pending paints are done.
    QImage Shown() {
        QApplication::processEvents();
        const QPoint origin = Canvas()->mapTo(view->window(), QPoint(0, 0));
        const QImage window = view->screen()->grabWindow(view->window()->winId()).toImage();
        return window.copy(QRect(origin, Canvas()->size())).convertToFormat(QImage::Format_RGB32);
    }

    QImage DrawnAfresh() {
        view->Redraw();
        return Shown();
    }

    void Press(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mousePress(Canvas(), Qt::LeftButton, modifiers, at);
    }
    void MoveTo(QPoint at) { QTest::mouseMove(Canvas(), at); }
    void Release(QPoint at) { QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, at); }
};

TEST_F(PartialRepaintTest, EveryGestureShowsWhatAFullRepaintShows) {
    OpenGallery();
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Step> steps = {
        {"click the button", [&] { QTest::mouseClick(Canvas(), Qt::LeftButton, {}, QPoint(60, 36)); }},
        {"press on it", [&] { Press({60, 36}); }},
        {"drag it onto its neighbours", [&] { MoveTo({150, 45}); }},
        {"drag it further", [&] { MoveTo({240, 60}); }},
        {"drop it", [&] { Release({240, 60}); }},
        {"add the tree with Ctrl", [&] { QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::ControlModifier, {90, 200}); }},
        {"nudge both right", [&] { Key(Qt::Key_Right); }},
        {"grow both", [&] { QTest::keyClick(Canvas(), Qt::Key_Down, Qt::ShiftModifier); }},
        {"select the data grid", [&] { QTest::mouseClick(Canvas(), Qt::LeftButton, {}, QPoint(350, 200)); }},
        {"grab its corner", [&] { Press({518, 248}); }},
        {"widen and heighten it", [&] { MoveTo({590, 300}); }},
        {"let go", [&] { Release({590, 300}); }},
        {"start a rubber band", [&] { Press({6, 6}); }},
        {"pull it open", [&] { MoveTo({300, 130}); }},
        {"pull it back, in", [&] { MoveTo({140, 70}); }},
        {"pull it open again", [&] { MoveTo({300, 130}); }},
        {"select with it", [&] { Release({300, 130}); }},
        {"delete the selection", [&] { Key(Qt::Key_Delete); }},
        {"undo the deletion", [&] { QTest::keyClick(Canvas(), Qt::Key_Z, Qt::ControlModifier); }},
        {"undo the resize", [&] { QTest::keyClick(Canvas(), Qt::Key_Z, Qt::ControlModifier); }},
        {"redo it", [&] { view->OnCommand(ID_EDIT_REDO); }},
        {"right-click a control",
         [&] {
             CPopupMenu::SetTrackHook([](const CPopupMenu&) { return 0; });
             QTest::mouseClick(Canvas(), Qt::RightButton, {}, QPoint(90, 200));
             CPopupMenu::SetTrackHook(nullptr);
         }},
        {"click the empty page", [&] { QTest::mouseClick(Canvas(), Qt::LeftButton, {}, QPoint(6, 6)); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        const QImage shown = Shown();
        ASSERT_EQ(shown, DrawnAfresh());
    }
}

// A picture that reached beyond the area its control is repainted by would
// leave a trail behind when the control moves, at any zoom.
TEST_F(PartialRepaintTest, EveryKindMovesWithoutATrail) {
    for (const double zoom : {1.0, 0.5, 1.7}) {
        view->SetZoom(zoom);
        for (const ControlKind& kind : ControlCatalogue()) {
            SCOPED_TRACE(kind.kindName.toStdString() + " at zoom " + std::to_string(zoom));
            Entities().RemoveAll();
            const CSize size = kind.defaultSize;
            CDiagramEntity* control = Add(kind.id, CRect(120, 100, 120 + size.cx, 100 + size.cy));
            control->SetText(kind.text);
            control->Select(true);
            DrawnAfresh();
            for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left}) {
                QTest::keyClick(Canvas(), key, Qt::ShiftModifier); // grows it
                Key(key);
            }
            const QImage shown = Shown();
            ASSERT_EQ(shown, DrawnAfresh());
        }
    }
}

// A combo box leaves another font selected on the surface. The calendar
// drawn next must look the same without it before, or a paint of part of the
// window would show it differently from a whole one.
TEST_F(PartialRepaintTest, APictureDoesNotDependOnTheOneDrawnBeforeIt) {
    const ControlKind& calendarKind = ControlCatalogue()[static_cast<size_t>(ControlKindId::Calendar)];
    const CSize size = calendarKind.defaultSize;
    CDiagramEntity* combo = Add(ControlKindId::ComboBox, CRect(10, 400, 150, 420));
    Add(ControlKindId::Calendar, CRect(300, 20, 300 + size.cx, 20 + size.cy))->SetText(calendarKind.text);
    const QRect calendar(300, 20, size.cx, size.cy);
    const QImage afterTheComboBox = DrawnAfresh().copy(calendar);
    Entities().Remove(combo);
    EXPECT_EQ(DrawnAfresh().copy(calendar), afterTheComboBox);
}

} // namespace

// A large paint is drawn in two bands on two threads, into the window's own
// pixels; one thread alone, and a grab through the back buffer, must show
// the same picture, also where controls and markers cross from one band
// into the other.
TEST_F(PartialRepaintTest, APaintInTwoBandsShowsWhatOneThreadDraws) {
    OpenGallery();
    for (const double zoom : {1.0, 1.7}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        view->SetZoom(zoom);
        view->SetHScroll(0);
        view->SetVScroll(0);
        // Controls across the row where the bands meet, one selected, and a
        // table, whose drawing fits its height.
        const int middle = static_cast<int>(Canvas()->height() / 2 / zoom);
        Add(ControlKindId::Table, CRect(20, middle - 40, 220, middle + 30))->SetText(QStringLiteral("A,B\r\n1,2\r\n3,4"));
        CDiagramEntity* button = Add(ControlKindId::Button, CRect(260, middle - 12, 360, middle + 12));
        button->SetText(QStringLiteral("Across"));
        button->Select(true);
        Add(ControlKindId::Edit, CRect(400, middle - 1, 520, middle + 22));

        view->SetPaintInBands(true);
        const QImage inBands = DrawnAfresh();
        view->SetPaintInBands(false);
        ASSERT_EQ(inBands, DrawnAfresh());
        view->SetPaintInBands(true);
        ASSERT_EQ(inBands, Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
}

// The canvas draws into the pixels of the window it is part of; placed
// anywhere in a larger one, it shows what a grab of it alone shows.
TEST_F(PartialRepaintTest, TheCanvasDrawsWhereItLiesInItsWindow) {
    OpenGallery();
    QWidget frame;
    frame.resize(900, 700);
    view->setParent(&frame);
    view->move(37, 23);
    frame.show();
    QApplication::processEvents();
    view->SetZoom(1.7);
    const QImage shown = DrawnAfresh();
    EXPECT_EQ(shown, Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32));
    view->setParent(nullptr); // the fixture owns it
}
