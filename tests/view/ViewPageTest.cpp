// The scroll bars cover the page as it stands after every kind of change,
// and Zoom to Fit shows the whole mockup without a bar.
#include "ViewFixture.h"

#include "editor/EditorCommandIds.h"
#include "view/ViewCommands.h"

namespace {

class ViewPageTest : public ViewTest {};

} // namespace

TEST_F(ViewPageTest, TheBarsFollowThePageAfterCommandsThatChangeIt) {
    Add(ControlKindId::Button, CRect(20, 20, 100, 45));
    Add(ControlKindId::Button, CRect(1500, 1200, 1580, 1225));
    view->SetupScrollbars();
    const ScrollRange horizontal = view->GetHScrollRange();
    const ScrollRange vertical = view->GetVScrollRange();
    ASSERT_GT(horizontal.maximum, 1500);
    ASSERT_GT(vertical.maximum, 1200);

    ASSERT_TRUE(view->OnCommand(ID_EDIT_SELECT_ALL));
    ASSERT_TRUE(view->OnCommand(ID_EDIT_DELETE));
    EXPECT_EQ(view->GetHScrollRange(), ScrollRange{});
    EXPECT_FALSE(view->HasVerticalScrollBar());

    ASSERT_TRUE(view->OnCommand(ID_EDIT_UNDO));
    EXPECT_EQ(view->GetHScrollRange(), horizontal);
    EXPECT_EQ(view->GetVScrollRange(), vertical);
    EXPECT_TRUE(view->HasHorizontalScrollBar());

    // An edit that reaches the document from elsewhere (another window, a
    // reload) moves the bars too.
    Entities().RemoveAll();
    EXPECT_FALSE(view->HasHorizontalScrollBar());
}

TEST_F(ViewPageTest, ZoomToFitShowsTheWholeMockupWithoutABar) {
    const QString example = QStringLiteral(SKELVAR_SOURCE_DIR "/examples/settings-window.skelvar");
    ASSERT_TRUE(document.OnOpenDocument(example));
    for (const QSize size : {QSize(800, 600), QSize(1100, 700), QSize(500, 420), QSize(300, 900)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        view->resize(size);
        QApplication::processEvents();
        view->SetZoom(1.0);
        ASSERT_TRUE(view->OnCommand(ID_VIEW_ZOOM_TO_FIT));
        const CSize extent = view->GetObjectsExtent();
        const CRect client = view->GetClientRect();
        EXPECT_FALSE(view->HasHorizontalScrollBar());
        EXPECT_FALSE(view->HasVerticalScrollBar());
        EXPECT_LE(extent.cx * view->GetZoom(), client.right);
        EXPECT_LE(extent.cy * view->GetZoom(), client.bottom);
        // The fit fills the window along one side, not just any zoom that fits.
        EXPECT_GT(std::max(extent.cx * view->GetZoom() / client.right, extent.cy * view->GetZoom() / client.bottom),
                  0.9);
    }
}
