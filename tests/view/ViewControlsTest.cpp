/*
 * Checks the zoom ladder and fit arithmetic of CViewZoom as pure functions, then applies them to a
 * bare CDiagramEditor with its own entity list, counting zoomChanged signals with a QSignalSpy.
 * Grid, snap and smart guide choices are written through CViewPreferences to an ini file in a
 * temporary directory. A fresh preferences object then reads them back, to check that they carry
 * over to views attached later.
 */
#include "../document/MockupFixtures.h"
#include "view/ViewPreferences.h"
#include "view/ViewZoom.h"
#include "editor/DiagramEditor.h"

#include <QApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A 400 x 300 canvas on its own container.
class ViewControlsTest : public ::testing::Test {
protected:
    void SetUp() override { m_view = MakeView(); }

    std::unique_ptr<CDiagramEditor> MakeView() {
        auto view = std::make_unique<CDiagramEditor>();
        view->resize(400, 300);
        view->show();
        QApplication::processEvents();
        // Initialize runs after show and processEvents, so the client rect handed in is the
        // laid-out 400 x 300 window.
        view->Initialize(view->GetClientRect(), &m_container);
        return view;
    }

    CDiagramEntityList m_container;
    std::unique_ptr<CDiagramEditor> m_view;
    // Holds the settings ini file for the grid test; it is removed with the fixture, so no test
    // reads another's settings.
    QTemporaryDir m_temp;
};

} // namespace

TEST(ViewZoomTest, StepsClimbTheLadderFromAnyFactor) {
    struct Case {
        double zoom, in, out;
    };
    // Each row gives a zoom and its expected step in and out: 0.76 steps to 1.0 and 0.75, a hair
    // above 0.75 counts as 0.75, 10 cannot step in past the limit of 10, and 0 steps both ways to
    // 0.1.
    const Case cases[] = {
        {1.0, 1.25, 0.75},  {0.75, 1.0, 0.5}, {0.76, 1.0, 0.75}, // 0.76: left by the keypad's fine steps
        {0.7500000001, 1.0, 0.5}, {10.0, 10.0, 8.0}, {9.0, 10.0, 8.0},
        {0.1, 0.25, 0.1},   {0.0, 0.1, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        EXPECT_DOUBLE_EQ(CViewZoom::StepIn(c.zoom, 10.0), c.in);
        EXPECT_DOUBLE_EQ(CViewZoom::StepOut(c.zoom), c.out);
    }
    EXPECT_DOUBLE_EQ(CViewZoom::StepIn(1.0, 1.1), 1.1); // never past the canvas's largest zoom
}

TEST(ViewZoomTest, FitFactorShowsTheWholeMockupWithinTheLimits) {
    struct Case {
        const char* name;
        CSize extent, client;
        double factor;
    };
    // The expected factors equal the client size over the extent plus 2, on the tighter axis: 400
    // / 400 and 200 / 200 give 1, while 200 / (398 + 2) gives 0.5; results above 10 stop at 10.
    const Case cases[] = {
        {"exact fit", {398, 198}, {400, 200}, 1.0},
        {"height decides", {398, 398}, {400, 200}, 0.5},
        {"tiny mockup stops at the largest zoom", {8, 8}, {400, 200}, 10.0},
        {"huge mockup stops at the smallest step", {100000, 100000}, {400, 200}, 0.1},
        {"empty mockup", {0, 0}, {400, 200}, 1.0},
        {"no window yet", {100, 100}, {0, 0}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(CViewZoom::FitFactor(c.extent, c.client, 10.0), c.factor);
    }
    EXPECT_EQ(CViewZoom::PercentText(1.25), "125%");
    EXPECT_EQ(CViewZoom::PercentText(0.1), "10%");
}

TEST_F(ViewControlsTest, MenuZoomsReachTheViewAndAreAnnouncedOnce) {
    QSignalSpy zooms(m_view.get(), &CDiagramEditor::zoomChanged);
    // The control's far corner is at 1198 x 598, so with the two-unit margin the fit rows show, a
    // width of 1200 against 400 decides and gives about one third.
    AddControl(m_container, {"Button", 1000, 500, 1198, 598, "far"});

    CViewZoom::ZoomToFit(*m_view);
    EXPECT_NEAR(m_view->GetZoom(), 400.0 / 1200.0, 0.01);
    EXPECT_EQ(m_view->GetHScroll(), 0);
    EXPECT_EQ(m_view->GetVScroll(), 0);
    // Zooming in from about 0.33 lands on the ladder step 0.5.
    CViewZoom::ZoomIn(*m_view);
    EXPECT_DOUBLE_EQ(m_view->GetZoom(), 0.5);
    CViewZoom::ActualSize(*m_view);
    CViewZoom::ActualSize(*m_view); // no change, no announcement
    EXPECT_DOUBLE_EQ(m_view->GetZoom(), 1.0);

    // Three announcements: the fit, the zoom in and the first Actual Size; the repeated Actual
    // Size changed nothing and sent no signal.
    ASSERT_EQ(zooms.size(), 3);
    EXPECT_DOUBLE_EQ(zooms.at(2).at(0).toDouble(), 1.0);

    m_view->SetZoom(m_view->m_zoomMax);
    EXPECT_FALSE(CViewZoom::CanZoomIn(*m_view));
    EXPECT_TRUE(CViewZoom::CanZoomOut(*m_view));
    m_view->SetZoom(CViewZoom::kSmallestStep);
    EXPECT_FALSE(CViewZoom::CanZoomOut(*m_view));
}

// Preferences start with the grid shown, snap off and smart guides on; each setter pushes its
// change to the attached views and stores it, so a new preferences object on the same file
// restores the choices.
TEST_F(ViewControlsTest, GridChoicesHoldForEveryViewAndAreRemembered) {
    const QString file = m_temp.filePath("settings.ini");
    std::unique_ptr<CDiagramEditor> second = MakeView();
    {
        // The scope ends this QSettings object, so its values are written to the file before the
        // second QSettings reads it.
        QSettings settings(file, QSettings::IniFormat);
        CViewPreferences preferences(settings);
        EXPECT_TRUE(preferences.IsGridShown());
        EXPECT_FALSE(preferences.IsSnapToGrid());
        EXPECT_TRUE(preferences.HasSmartGuides());
        preferences.Attach(*m_view);
        preferences.Attach(*second);
        second.reset(); // a closed view is left alone
        preferences.SetGridShown(false);
        preferences.SetSnapToGrid(true);
        preferences.SetSmartGuides(false);
        EXPECT_FALSE(m_view->m_gridVisible);
        EXPECT_TRUE(m_view->m_snapToGrid);
        EXPECT_FALSE(m_view->m_smartGuides);
    }
    QSettings settings(file, QSettings::IniFormat);
    CViewPreferences nextRun(settings);
    EXPECT_FALSE(nextRun.IsGridShown());
    EXPECT_TRUE(nextRun.IsSnapToGrid());
    EXPECT_FALSE(nextRun.HasSmartGuides());
    // A view attached after loading takes the stored choices at Attach, not only on later changes.
    std::unique_ptr<CDiagramEditor> third = MakeView();
    nextRun.Attach(*third);
    EXPECT_FALSE(third->m_gridVisible);
    EXPECT_TRUE(third->m_snapToGrid);
    EXPECT_FALSE(third->m_smartGuides);
}
