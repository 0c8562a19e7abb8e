/*
 * Tests reading and editing the selection's properties, inspector style, on a fixture page with a
 * lone control, a grouped pair and a shape. GetSelectionProperties shows a value only when every
 * selected entity shares it. SetSelectionProperty applies one value to every selected entity as a
 * single undo step, clamped to each kind's size limits and to the page. Edits that change nothing,
 * or that are not numbers where a number is needed, return false and take no step.
 */
#include "EditorFixture.h"

#include <QVariant>

namespace {

// A control with text and size limits on its own, a group of two, and a
// shape without a property dialog, on the 800 x 600 page.
class SelectionPropertiesTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Sets the page size that the position edits below are clamped to.
        editor->SetVirtualSize(CSize(800, 600));
        CTestControl* lone = Add<CTestControl>(CRect(10, 10, 110, 40));
        // The rows below show this order: smallest width 20, smallest height 10, largest width
        // 300.
        lone->SetSizeLimits(20, 10, 300, -1);
        lone->m_dialog.m_showHorizontalScrollBar = true;
        // Both members share the 3 passed to Add, so selecting either selects both as a group.
        Add<CTestControl>(CRect(200, 100, 240, 130), 3);
        Add<CTestControl>(CRect(260, 120, 300, 150), 3);
        Add(CRect(400, 300, 450, 330));
    }

    // Undo brings back other entity objects, so each is looked up afresh.
    CDiagramEntity* Lone() const { return container.GetAt(0); }
    CDiagramEntity* Member1() const { return container.GetAt(1); }
    CDiagramEntity* Member2() const { return container.GetAt(2); }
    CDiagramEntity* Shape() const { return container.GetAt(3); }

    void Select(std::initializer_list<CDiagramEntity*> entities) {
        // Clears any earlier selection first, so only the given entities end up selected (plus the
        // rest of any group they belong to).
        editor->UnselectAll();
        for (CDiagramEntity* entity : entities) {
            entity->Select(true);
        }
    }

    // Sets the field, checking that it took one undo step and marked the mockup.
    void Set(InspectorField field, const QVariant& value) {
        // Resets the flag so IsModified shows whether this edit in particular marked the mockup.
        container.SetModified(false);
        const int steps = container.GetUndoCount();
        EXPECT_TRUE(editor->SetSelectionProperty(field, value));
        EXPECT_EQ(container.GetUndoCount(), steps + 1);
        EXPECT_TRUE(container.IsModified());
    }
};

} // namespace

TEST_F(SelectionPropertiesTest, OneControlShowsItsFieldsAndEachEditIsOneStepClampedToItsLimitsAndThePage) {
    Select({Lone()});
    const SelectionProperties shown = editor->GetSelectionProperties();
    EXPECT_EQ(shown.count, 1);
    EXPECT_EQ(shown.kind, "Test Control");
    EXPECT_EQ(shown.x, 10);
    EXPECT_EQ(shown.y, 10);
    EXPECT_EQ(shown.width, 100);
    EXPECT_EQ(shown.height, 30);
    EXPECT_EQ(shown.group, 0);
    EXPECT_TRUE(shown.hasText && shown.multiLineText);
    EXPECT_EQ(shown.text, "Test Control");
    EXPECT_TRUE(shown.hasHorizontalScrollBar);
    EXPECT_EQ(shown.horizontalScrollBar, false);
    EXPECT_FALSE(shown.hasVerticalScrollBar);

    // The switch and the text edit are separate steps, so two undos restore both.
    Set(InspectorField::HorizontalScrollBar, true);
    EXPECT_EQ(Lone()->m_record.horizontalScrollBar, 1);
    Set(InspectorField::Text, QStringLiteral("Sign in\r\nor register"));
    EXPECT_EQ(Lone()->GetText(), "Sign in\r\nor register");
    editor->Undo(false);
    editor->Undo(false);
    EXPECT_EQ(Lone()->GetText(), "Test Control");
    EXPECT_EQ(Lone()->m_record.horizontalScrollBar, 0);
    Set(InspectorField::HorizontalScrollBar, true);
    editor->Undo(false);
    EXPECT_EQ(Lone()->m_record.horizontalScrollBar, 0) << "a switch alone is undone too";

    const struct {
        const char* name;
        InspectorField field;
        QVariant value;
        CRect expected;
    } rows[] = {
        {"x", InspectorField::X, 50, {50, 10, 150, 40}},
        {"x left of the page", InspectorField::X, -50, {0, 10, 100, 40}},
        {"x beyond the page's right edge", InspectorField::X, 2000, {700, 10, 800, 40}},
        {"y beyond the bottom", InspectorField::Y, 10000, {10, 570, 110, 600}},
        {"width above the kind's largest", InspectorField::Width, 1000, {10, 10, 310, 40}},
        {"width below its smallest", InspectorField::Width, 0, {10, 10, 30, 40}},
        {"height below its smallest", InspectorField::Height, 5, {10, 10, 110, 20}},
        {"height as text", InspectorField::Height, QStringLiteral("64"), {10, 10, 110, 74}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Set(row.field, row.value);
        EXPECT_EQ(Lone()->GetRect(), row.expected);
        // Each row is undone, so the next one starts from the original rectangle.
        editor->Undo(false);
        EXPECT_EQ(Lone()->GetRect(), CRect(10, 10, 110, 40));
    }
}

TEST_F(SelectionPropertiesTest, AnEditThatChangesNothingOrIsNoNumberTakesNoStep) {
    Select({Lone()});
    container.SetModified(false);
    // The first four values equal what is already there, or name a switch this kind does not
    // offer; the last two are not numbers.
    for (const auto& [field, value] :
         std::initializer_list<std::pair<InspectorField, QVariant>>{{InspectorField::X, 10},
                                                                    {InspectorField::Width, 100},
                                                                    {InspectorField::Text, "Test Control"},
                                                                    {InspectorField::VerticalScrollBar, true},
                                                                    {InspectorField::Y, "ten"},
                                                                    {InspectorField::Width, "nan"}}) {
        EXPECT_FALSE(editor->SetSelectionProperty(field, value)) << value.toString().toStdString();
    }
    EXPECT_EQ(container.GetUndoCount(), 0);
    EXPECT_FALSE(container.IsModified());
    EXPECT_EQ(Lone()->m_record.verticalScrollBar, 0) << "the kind has no such switch";
}

TEST_F(SelectionPropertiesTest, SeveralShowWhatTheyShareAndAnEditAppliesToAllAsOneStep) {
    // Selecting one group member pulls in the other, so three controls are selected.
    Select({Lone(), Member1()});
    EXPECT_TRUE(Member2()->IsSelected()) << "a group is selected as a whole";
    SelectionProperties shown = editor->GetSelectionProperties();
    EXPECT_EQ(shown.count, 3);
    EXPECT_EQ(shown.kind, "Test Control");
    // The x positions and widths differ, so they stay empty; all three heights are 30, so the
    // height shows.
    EXPECT_FALSE(shown.x);
    EXPECT_EQ(shown.height, 30);
    EXPECT_FALSE(shown.width);
    EXPECT_FALSE(shown.group);
    EXPECT_EQ(shown.text, "Test Control");
    EXPECT_FALSE(shown.hasHorizontalScrollBar) << "only one of them has the switch";

    // The group moves as one block: its members keep their places in it.
    Set(InspectorField::X, 30);
    EXPECT_EQ(Lone()->GetRect(), CRect(30, 10, 130, 40));
    EXPECT_EQ(Member1()->GetRect(), CRect(30, 100, 70, 130));
    EXPECT_EQ(Member2()->GetRect(), CRect(90, 120, 130, 150));
    EXPECT_EQ(editor->GetSelectionProperties().x, 30);

    // Sizes go to every control, each within its own limits.
    Set(InspectorField::Width, 400);
    // Each control is held to its own limits: the lone control stops at 300, while the members
    // take the full 400.
    EXPECT_EQ(Lone()->GetRect().Width(), 300);
    EXPECT_EQ(Member1()->GetRect().Width(), 400);
    EXPECT_EQ(Member2()->GetRect().Width(), 400);

    Set(InspectorField::Text, QStringLiteral("OK"));
    shown = editor->GetSelectionProperties();
    EXPECT_EQ(shown.text, "OK");
    EXPECT_FALSE(shown.width);

    // The three edits were three steps, so three undos return to the starting page.
    editor->Undo(false);
    editor->Undo(false);
    editor->Undo(false);
    EXPECT_EQ(Lone()->GetRect(), CRect(10, 10, 110, 40));
    EXPECT_EQ(Member2()->GetRect(), CRect(260, 120, 300, 150));
    EXPECT_EQ(Member1()->GetText(), "Test Control");
}

TEST_F(SelectionPropertiesTest, AGroupNumberJoinsTheControlsAndLaterGroupsStayApart) {
    Select({Lone(), Shape()});
    EXPECT_FALSE(editor->GetSelectionProperties().hasText) << "the shape has no text to edit";

    // The number is applied to every selected entity, the shape included.
    Set(InspectorField::Group, 9000);
    EXPECT_EQ(Lone()->GetGroup(), 9000);
    EXPECT_EQ(Shape()->GetGroup(), 9000);
    EXPECT_EQ(editor->GetSelectionProperties().group, 9000);
    // The global group counter is raised to at least the number used, so groups created later get
    // different numbers.
    EXPECT_GE(g_groupCounter, 9000);

    // A negative group number becomes 0.
    Set(InspectorField::Group, -4);
    EXPECT_EQ(Lone()->GetGroup(), 0) << "no negative group numbers";
}
