/*
 * Drives a mockup view through its fixture the way a user would: command ids go in through
 * OnCommand, clicks and keys go to the canvas, and menu state comes back through OnUpdateCommand
 * into a CCmdUI. Most tests assert on the document's own entity list, which the view edits, so
 * placement, undo history and enabling rules are all checked against the same data. Table-driven
 * tests loop over rows under SCOPED_TRACE, so a failure names its row. The last test calls
 * PrintLayoutFor directly, with no view, to check the page scaling arithmetic.
 */
#include "ViewFixture.h"

#include "view/PrintLayout.h"
#include "view/ViewCommands.h"
#include "editor/EditorCommandIds.h"

#include "platform/PopupMenu.h"

#include <QEvent>
#include <QPainter>

namespace {

// Command ids of the Button and CheckBox insert commands; the tests below show kButton arming a
// prototype whose kind name is Button.
constexpr int kButton = 32774;
constexpr int kCheckBox = 32782;

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    // A test zeroes this once pending paints have been flushed, so only paints caused by the
    // action under test are counted.
    int paints = 0;
    // Returns false so every event, paints included, still reaches the watched widget; the filter
    // only observes.
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

} // namespace

// Opening a saved example must bind the view to the document's own entity list and apply the grid
// defaults without marking the document modified.
TEST_F(ViewTest, InitialUpdateSetsUpTheCanvasWithoutModifyingTheDocument) {
    ASSERT_TRUE(document.OnOpenDocument(QStringLiteral(SKELVAR_SOURCE_DIR "/examples/login-dialog.skelvar")));
    view = MakeView(document);
    EXPECT_EQ(view->GetDiagramEntityContainer(), document.GetData());
    EXPECT_TRUE(view->m_gridVisible);
    EXPECT_EQ(view->m_gridColor, 0xFFEEEEu);
    EXPECT_TRUE(view->m_pageResizeAllowed);
    // The virtual canvas starts at the client size, which is already laid out because MakeView
    // shows the widget and processes events before OnInitialUpdate.
    EXPECT_EQ(view->GetVirtualSize(), view->GetClientRect().Size());
    EXPECT_FALSE(document.IsModified());
    // Zero is what GetArmedKind reports with nothing armed, as the disarm test below also expects.
    EXPECT_EQ(view->GetArmedKind(), 0);

    // A second window on a changed mockup keeps the changes unsaved.
    Entities().GetAt(0)->SetText(QStringLiteral("changed"));
    // The flag is set by hand here; the check is that a second view's OnInitialUpdate leaves it
    // set.
    document.SetModifiedFlag(true);
    std::unique_ptr<CSkelvarView> second = MakeView(document);
    EXPECT_TRUE(document.IsModified());
}

// An insert command arms its kind as a draw prototype and shows as checked; with multidraw off,
// one left click places a single control and disarms it.
TEST_F(ViewTest, InsertCommandArmsAndChecksItsKindUntilPlaced) {
    ASSERT_TRUE(view->OnCommand(kButton));
    EXPECT_TRUE(Checked(kButton));
    EXPECT_FALSE(Checked(kCheckBox));
    ASSERT_NE(view->GetDrawPrototype(), nullptr);
    EXPECT_EQ(view->GetDrawPrototype()->GetKindName(), "Button");
    EXPECT_TRUE(Enabled(kButton));

    Click({100, 100});
    ASSERT_EQ(Entities().GetCount(), 1);
    EXPECT_EQ(Entities().GetAt(0)->GetKindName(), "Button");
    EXPECT_FALSE(Checked(kButton)) << "a single placement pops the button out";

    // Another kind takes over the check.
    view->OnCommand(kButton);
    view->OnCommand(kCheckBox);
    EXPECT_FALSE(Checked(kButton));
    EXPECT_TRUE(Checked(kCheckBox));
}

// Each row turns multidraw on from a known off state and places two buttons while the kind stays
// armed, then disarms by one of three routes.
TEST_F(ViewTest, MultidrawKeepsTheKindArmedUntilEscapeOrRightClick) {
    struct Case {
        const char* name;
        std::function<void()> disarm;
    };
    const Case cases[] = {
        {"Escape", [this] { Key(Qt::Key_Escape); }},
        {"right click",
         [this] {
             // The hook answers 0 for the context menu the right click opens, so no user is
             // needed; it is cleared right after so it does not outlive this row.
             CPopupMenu::SetTrackHook([](const CPopupMenu&) { return 0; });
             Click({500, 400}, Qt::RightButton);
             CPopupMenu::SetTrackHook(nullptr);
         }},
        {"multidraw off", [this] { view->OnCommand(ID_EDIT_MULTIDRAW); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Forcing the flag off first makes the ID_EDIT_MULTIDRAW toggle below turn multidraw on,
        // whatever the previous row left behind.
        view->m_multiDraw = false;
        view->OnCommand(ID_EDIT_MULTIDRAW);
        EXPECT_TRUE(Checked(ID_EDIT_MULTIDRAW));
        view->OnCommand(kButton);
        const int before = Entities().GetCount();
        Click({100, 100});
        Click({200, 100});
        // Counted relative to before, because entities from earlier rows stay in the list; the two
        // clicks must add exactly two.
        EXPECT_EQ(Entities().GetCount(), before + 2);
        EXPECT_TRUE(Checked(kButton));
        row.disarm();
        EXPECT_FALSE(Checked(kButton));
    }
}

// Turning multidraw on while a kind is armed drops the prototype, so the next click on the canvas
// places nothing.
TEST_F(ViewTest, MultidrawWhileArmedDisarms) {
    view->OnCommand(kCheckBox);
    view->OnCommand(ID_EDIT_MULTIDRAW);
    EXPECT_EQ(view->GetDrawPrototype(), nullptr);
    EXPECT_EQ(view->GetArmedKind(), 0);
    EXPECT_FALSE(Checked(kCheckBox));
    EXPECT_TRUE(Checked(ID_EDIT_MULTIDRAW));
    Click({100, 100});
    EXPECT_EQ(Entities().GetCount(), 0);
}

// Walks the whole control catalogue: each entry's command id must arm a prototype of that entry's
// kind and carry the catalogue's tooltip in the command table.
TEST_F(ViewTest, EveryInsertCommandArmsItsOwnKind) {
    for (const ControlKind& kind : ControlCatalogue()) {
        SCOPED_TRACE(kind.kindName.toStdString());
        ASSERT_TRUE(view->OnCommand(kind.commandId));
        ASSERT_NE(view->GetDrawPrototype(), nullptr);
        EXPECT_EQ(view->GetDrawPrototype()->GetKindName(), kind.kindName);
        EXPECT_TRUE(Checked(kind.commandId));
        EXPECT_EQ(ViewCommands().Find(kind.commandId)->tooltip, kind.Tooltip());
    }
}

// Enabling depends on how many controls exist, how many are selected and which kind is selected;
// each row rebuilds the list from empty and compares every command group against its flags.
TEST_F(ViewTest, EnablingRulesFollowTheDocumentAndSelection) {
    enum Setup { Empty, OneSelected, OneOfTwoSelected, TwoSelected, ChartSelected, StickyNoteSelected };
    struct Case {
        const char* name;
        Setup setup;
        bool properties, duplicate, zOrder, selectAll, copy, group, exports;
    };
    // Per the table, z-order needs another control to move past, Group and Ungroup are enabled
    // only with two selected, and the bar chart row differs from the sticky note row only in
    // Properties.
    const Case cases[] = {
        // name                   setup               props  dup    zorder select copy   group  exports
        {"empty document",        Empty,              false, false, false, false, false, false, false},
        {"only control selected", OneSelected,        true,  true,  false, true,  true,  false, true},
        {"one of two selected",   OneOfTwoSelected,   true,  true,  true,  true,  true,  false, true},
        {"two selected",          TwoSelected,        false, false, false, true,  true,  true,  true},
        {"bar chart selected",    ChartSelected,      false, true,  true,  true,  true,  false, true},
        {"sticky note selected",  StickyNoteSelected, true,  true,  true,  true,  true,  false, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Clearing before each setup keeps rows independent; Import and Print stay enabled in
        // every row, even the empty one.
        Entities().RemoveAll();
        switch (row.setup) {
        case Empty: break;
        case OneSelected: Add(ControlKindId::Button, CRect(0, 0, 50, 20))->Select(true); break;
        case OneOfTwoSelected:
            Add(ControlKindId::Button, CRect(0, 0, 50, 20));
            Add(ControlKindId::Button, CRect(60, 0, 110, 20))->Select(true);
            break;
        case TwoSelected:
            Add(ControlKindId::Button, CRect(0, 0, 50, 20))->Select(true);
            Add(ControlKindId::Button, CRect(60, 0, 110, 20))->Select(true);
            break;
        case ChartSelected:
            Add(ControlKindId::Button, CRect(0, 0, 50, 20));
            Add(ControlKindId::BarChart, CRect(60, 0, 160, 100))->Select(true);
            break;
        case StickyNoteSelected:
            Add(ControlKindId::Button, CRect(0, 0, 50, 20));
            Add(ControlKindId::StickyNote, CRect(60, 0, 160, 100))->Select(true);
            break;
        }
        EXPECT_EQ(Enabled(ID_EDIT_PROPERTIES), row.properties);
        EXPECT_EQ(Enabled(ID_EDIT_DUPLICATE), row.duplicate);
        // The four z-order commands share one expected flag, and the failing id is streamed into
        // the message.
        for (const int id : {ID_EDIT_BRING_TO_FRONT, ID_EDIT_BRING_FORWARD, ID_EDIT_SEND_BACKWARD,
                             ID_EDIT_SEND_TO_BACK}) {
            EXPECT_EQ(Enabled(id), row.zOrder) << id;
        }
        EXPECT_EQ(Enabled(ID_EDIT_SELECT_ALL), row.selectAll);
        for (const int id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_DELETE}) {
            EXPECT_EQ(Enabled(id), row.copy) << id;
        }
        EXPECT_EQ(Enabled(ID_EDIT_GROUP), row.group);
        EXPECT_EQ(Enabled(ID_EDIT_UNGROUP), row.group);
        for (const int id : {ID_EXPORT_SNAPSHOT_PNG, ID_EXPORT_SNAPSHOT_CLIPBOARD, ID_EXPORT_MOCKUP}) {
            EXPECT_EQ(Enabled(id), row.exports) << id;
        }
        EXPECT_TRUE(Enabled(ID_IMPORT_MOCKUP));
        EXPECT_TRUE(Enabled(ID_FILE_PRINT));
    }
}

// Bringing the first of two controls to the front must move it to the end of the list and record
// exactly one undo step.
TEST_F(ViewTest, ZOrderCommandsAreOneUndoStep) {
    CDiagramEntity* back = Add(ControlKindId::Button, CRect(0, 0, 50, 20));
    Add(ControlKindId::Button, CRect(60, 0, 110, 20));
    back->Select(true);
    ASSERT_TRUE(view->OnCommand(ID_EDIT_BRING_TO_FRONT));
    EXPECT_EQ(Entities().GetAt(1), back);
    EXPECT_EQ(Entities().GetUndoCount(), 1);
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
}

// Arming records no history; the placing click adds one undoable step, undo empties the list and
// redo restores the one control.
TEST_F(ViewTest, UndoAndRedoFollowTheHistory) {
    view->OnCommand(kButton);
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    Click({100, 100});
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));
    ASSERT_TRUE(view->OnCommand(ID_EDIT_UNDO));
    EXPECT_EQ(Entities().GetCount(), 0);
    EXPECT_TRUE(Enabled(ID_EDIT_REDO));
    ASSERT_TRUE(view->OnCommand(ID_EDIT_REDO));
    EXPECT_EQ(Entities().GetCount(), 1);
}

// Two views share one document: a placement in the first must repaint the second and refresh its
// Select All state.
TEST_F(ViewTest, ASecondViewRepaintsWhenTheFirstEdits) {
    std::unique_ptr<CSkelvarView> second = MakeView(document);
    PaintCounter counter;
    second->viewport()->installEventFilter(&counter);
    // Flushes the paints from showing the second view; the count is zeroed next so only the edit's
    // repaints are counted.
    QApplication::processEvents();
    counter.paints = 0;

    view->OnCommand(kButton);
    Click({100, 100});
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
    // Queried on the second view's own update handler, which must now see the control the first
    // view placed; Select All is off on an empty list per the enabling table.
    CCmdUI selectAll(ID_EDIT_SELECT_ALL);
    second->OnUpdateCommand(ID_EDIT_SELECT_ALL, selectAll);
    EXPECT_TRUE(selectAll.IsEnabled());
}

// Each row gives the mockup extent, both dpi values and the printable area, and expects the image
// size, integer scale, shrink factor and printed size.
TEST(PrintLayoutTest, ScaleAndShrink) {
    struct Case {
        const char* name;
        CSize extent;
        int printerDpi, screenDpi;
        CSize printable;
        int scale;
        double shrink;
        CSize onPage;
    };
    const Case cases[] = {
        {"worked case fits", {500, 300}, 600, 96, {4800, 6300}, 6, 1.0, {3036, 1836}},
        {"page smaller than the mockup", {500, 300}, 600, 96, {1518, 6300}, 6, 2.0, {1518, 918}},
        {"coarse printer prints at 1", {500, 300}, 72, 96, {4800, 6300}, 1, 1.0, {506, 306}},
        {"screen not known yet counts as 96", {500, 300}, 600, 0, {4800, 6300}, 6, 1.0, {3036, 1836}},
        {"empty mockup", {0, 0}, 600, 96, {4800, 6300}, 6, 1.0, {36, 36}},
        {"no printable area", {500, 300}, 600, 96, {0, 0}, 6, 1.0, {3036, 1836}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const PrintLayout layout = PrintLayoutFor(row.extent, row.printerDpi, row.screenDpi, row.printable);
        // In every row the image adds 6 to the width and to the height of the extent, whatever the
        // dpi and paper.
        EXPECT_EQ(layout.image, CSize(row.extent.cx + 6, row.extent.cy + 6));
        EXPECT_EQ(layout.scale, row.scale);
        EXPECT_DOUBLE_EQ(layout.shrink, row.shrink);
        EXPECT_EQ(layout.onPage, row.onPage);
    }
}
