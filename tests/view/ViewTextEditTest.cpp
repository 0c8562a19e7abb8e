#include "ViewFixture.h"

#include "view/InPlaceTextEdit.h"
#include "view/QuickAddPopup.h"
#include "view/ViewCommands.h"
#include "editor/EditorCommandIds.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

class ViewTextEditTest : public ViewTest {
protected:
    CDiagramEntity* AddSelected(ControlKindId kind, CRect rect, const QString& text) {
        CDiagramEntity* entity = Add(kind, rect);
        entity->SetText(text);
        entity->Select(true);
        return entity;
    }
    CInPlaceTextEdit* Editor() const { return view->TextEditor(); }
    int UndoCount() { return Entities().GetUndoCount(); }
    void Type(QWidget* field, const QString& text) { QTest::keyClicks(field, text); }
};

QRect WindowRect(const CSkelvarView& view, const CDiagramEntity& entity) {
    const CRect r = view.CanvasToWindow(entity.GetRect());
    return {r.left, r.top, r.Width(), r.Height()};
}

} // namespace

// Commit and cancel at zoom 1 and 2: the editor covers the control, its text
// grows with the zoom, a commit is one undo step and Escape keeps the text.
TEST_F(ViewTextEditTest, EditsOverTheControlAtEveryZoomAsOneUndoStep) {
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        Entities().RemoveAll();
        CDiagramEntity* note = AddSelected(ControlKindId::StickyNote, CRect(40, 30, 240, 110), "Old");
        view->SetZoom(zoom);

        // Escape: nothing changes, no undo step.
        const int steps = UndoCount();
        ASSERT_TRUE(Enabled(ID_EDIT_TEXT_IN_PLACE));
        ASSERT_TRUE(view->OnCommand(ID_EDIT_TEXT_IN_PLACE));
        ASSERT_NE(Editor(), nullptr);
        EXPECT_TRUE(Editor()->IsMultiLine());
        EXPECT_EQ(Editor()->geometry(), WindowRect(*view, *note));
        Type(Editor(), "Typed");
        QTest::keyClick(Editor(), Qt::Key_Escape);
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_EQ(note->GetText(), "Old");
        EXPECT_EQ(UndoCount(), steps);
        EXPECT_TRUE(view->hasFocus()) << "the keyboard goes back to the canvas";

        // Two lines, Ctrl+Enter commits: one step, which Undo reverts whole.
        view->EditTextInPlace();
        const int pixelSize = Editor()->font().pixelSize();
        Type(Editor(), "First");
        QTest::keyClick(Editor(), Qt::Key_Return);
        Type(Editor(), "Second");
        QTest::keyClick(Editor(), Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_EQ(note->GetText(), "First\r\nSecond");
        EXPECT_EQ(UndoCount(), steps + 1);
        EXPECT_TRUE(document.IsModified());
        view->Undo();
        EXPECT_EQ(Entities().GetAt(0)->GetText(), "Old");

        view->SetZoom(1.0);
        view->EditTextInPlace();
        EXPECT_NEAR(pixelSize, Editor()->font().pixelSize() * zoom, zoom) << "the text scales with the zoom";
        QTest::keyClick(Editor(), Qt::Key_Escape);

        // With Scale Text with Zoom off the controls' text keeps its size, and so does the editor's.
        view->SetPictureScaled(false);
        view->SetZoom(zoom);
        view->EditTextInPlace();
        EXPECT_EQ(Editor()->geometry(), WindowRect(*view, *Entities().GetAt(0)));
        EXPECT_EQ(Editor()->font().pixelSize(), qRound(pixelSize / zoom));
        QTest::keyClick(Editor(), Qt::Key_Escape);
        view->SetPictureScaled(true);
    }
}

TEST_F(ViewTextEditTest, SingleLineEnterCommitsAndAClickOutsideCommits) {
    CDiagramEntity* button = AddSelected(ControlKindId::Button, CRect(40, 40, 112, 62), "OK");
    QTest::keyClick(Canvas(), Qt::Key_Return);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_FALSE(Editor()->IsMultiLine());
    EXPECT_EQ(Editor()->textCursor().selectedText(), "OK") << "the whole text is selected, to type over";
    Type(Editor(), "Sign in");
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(button->GetText(), "Sign in");

    view->EditTextInPlace();
    Type(Editor(), "Log in");
    Click(CPoint(400, 400));
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(button->GetText(), "Log in");
    EXPECT_FALSE(button->IsSelected()) << "the click then does what it does";

    view->Undo();
    EXPECT_EQ(Entities().GetAt(0)->GetText(), "Sign in");

    // Any command takes the typed text first, so Save writes what was typed.
    Entities().GetAt(0)->Select(true);
    view->EditTextInPlace();
    Type(Editor(), "Go");
    view->OnCommand(ID_EDIT_COPY);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Entities().GetAt(0)->GetText(), "Go");
}

// A printable key on a selected control starts editing with that key; the
// canvas's own keys keep their meaning.
TEST_F(ViewTextEditTest, TypingStartsAnEditWhileTheCanvasKeysKeepTheirMeaning) {
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text; // what the key types
        bool edits;
    };
    // clang-format off
    const Row rows[] = {
        {"letter",        Qt::Key_A,     Qt::NoModifier,      "a", true},
        {"digit",         Qt::Key_7,     Qt::NoModifier,      "7", true},
        {"shifted",       Qt::Key_A,     Qt::ShiftModifier,   "A", true},
        {"keypad plus",   Qt::Key_Plus,  Qt::KeypadModifier,  "+", false},
        {"keypad minus",  Qt::Key_Minus, Qt::KeypadModifier,  "-", false},
        {"space",         Qt::Key_Space, Qt::NoModifier,      " ", false},
        {"arrow",         Qt::Key_Right, Qt::NoModifier,      "",  false},
        {"ctrl letter",   Qt::Key_A,     Qt::ControlModifier, "a", false},
        {"alt letter",    Qt::Key_E,     Qt::AltModifier,     "e", false},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Entities().RemoveAll();
        view->SetZoom(1.0);
        CDiagramEntity* edit = AddSelected(ControlKindId::Edit, CRect(40, 40, 130, 60), "Name");
        QKeyEvent press(QEvent::KeyPress, row.key, row.modifiers, QString::fromUtf8(row.text));
        QApplication::sendEvent(view.get(), &press);
        ASSERT_EQ(Editor() != nullptr, row.edits);
        if (row.edits) {
            EXPECT_EQ(Editor()->toPlainText(), row.text);
            QTest::keyClick(Editor(), Qt::Key_Return, Qt::ControlModifier);
            EXPECT_EQ(edit->GetText(), row.text);
        }
    }
    // What the canvas keys did, checked once each.
    Entities().RemoveAll();
    CDiagramEntity* edit = AddSelected(ControlKindId::Edit, CRect(40, 40, 130, 60), "Name");
    QTest::keyClick(Canvas(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_GT(view->GetZoom(), 1.0);
    view->SetZoom(1.0);
    QTest::keyClick(Canvas(), Qt::Key_Right);
    EXPECT_EQ(edit->GetLeft(), 41);
    QTest::keyClick(Canvas(), Qt::Key_Delete);
    EXPECT_EQ(Entities().GetCount(), 0);
    EXPECT_EQ(Editor(), nullptr);

    // A control without a text, or several selected, starts nothing.
    AddSelected(ControlKindId::Rectangle, CRect(10, 10, 50, 50), "");
    QTest::keyClick(Canvas(), Qt::Key_B);
    AddSelected(ControlKindId::Button, CRect(60, 10, 90, 30), "B");
    QTest::keyClick(Canvas(), Qt::Key_B);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(view->QuickAdd(), nullptr);
}

// Quick Add: the best match first, arrows choose, Enter places the kind
// with its default size and names it; Undo takes the control and its name.
TEST_F(ViewTextEditTest, QuickAddPlacesTheChosenKindAndNamesItInOneUndoStep) {
    QTest::keyClick(Canvas(), Qt::Key_D); // a letter with nothing selected
    CQuickAddPopup* popup = view->QuickAdd();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Field()->text(), "d");
    Type(popup->Field(), "ropdown");
    EXPECT_EQ(popup->Chosen(), ControlKindId::ComboBox);
    QTest::keyClick(popup->Field(), Qt::Key_Down);
    EXPECT_NE(popup->Chosen(), ControlKindId::ComboBox);
    QTest::keyClick(popup->Field(), Qt::Key_Up);
    QTest::keyClick(popup->Field(), Qt::Key_Return);
    EXPECT_EQ(view->QuickAdd(), nullptr);

    ASSERT_EQ(Entities().GetCount(), 1);
    CDiagramEntity* combo = Entities().GetAt(0);
    EXPECT_EQ(combo->GetKindName(), "ComboBox");
    EXPECT_TRUE(combo->IsSelected());
    EXPECT_EQ(combo->GetRect().Size(), ControlCatalogue()[size_t(ControlKindId::ComboBox)].defaultSize);
    ASSERT_NE(Editor(), nullptr);
    Type(Editor(), "Country");
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(combo->GetText(), "Country");

    view->Undo();
    EXPECT_EQ(Entities().GetCount(), 0) << "one step: the control and its name";
    view->Undo(true);
    ASSERT_EQ(Entities().GetCount(), 1);
    EXPECT_EQ(Entities().GetAt(0)->GetText(), "Country");

    // At a point; Escape then keeps the control with its own text.
    ASSERT_TRUE(view->QuickAddAt(ControlKindId::CheckBox, QPoint(100, 200)));
    CDiagramEntity* box = Entities().GetAt(1);
    EXPECT_EQ(box->GetRect().TopLeft(), view->WindowToCanvas(CPoint(100, 200)));
    QTest::keyClick(Editor(), Qt::Key_Escape);
    EXPECT_EQ(box->GetText(), "Check Box");

    // Escape in the search field adds nothing.
    view->OnCommand(ID_EDIT_QUICK_ADD);
    ASSERT_NE(view->QuickAdd(), nullptr);
    QTest::keyClick(view->QuickAdd()->Field(), Qt::Key_Escape);
    EXPECT_EQ(view->QuickAdd(), nullptr);
    EXPECT_EQ(Entities().GetCount(), 2);

    // With the pointer still, the next control goes under the one placed
    // last, on the grid when it snaps.
    view->m_snapToGrid = true;
    for (int i = 0; i < 2; ++i) {
        view->ShowQuickAdd(QStringLiteral("separator")); // a line, 6 units high: no text to edit
        QTest::keyClick(view->QuickAdd()->Field(), Qt::Key_Return);
        EXPECT_EQ(Editor(), nullptr);
    }
    const CDiagramEntity* upper = Entities().GetAt(2);
    const CDiagramEntity* lower = Entities().GetAt(3);
    EXPECT_EQ(lower->GetLeft(), upper->GetLeft());
    EXPECT_GT(lower->GetTop(), upper->GetBottom());
    EXPECT_EQ(static_cast<int>(lower->GetTop()) % view->m_gridSize.cy, 0);
}
