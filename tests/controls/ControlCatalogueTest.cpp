/*
 * Checks the control catalogue against a table that lists every kind in palette order: name, menu
 * command, display name, default text, size limits, enabled resize markers and property-dialog
 * fields. The tests build each kind through the catalogue, copy it with CreateCopy and rebuild it
 * from a file record through CreateEntityForKind, then compare the result with the table's row.
 * MarkersFor expands a row's marker word into the eight enabled-marker flags, and MakeKind builds
 * a control by its kind name.
 */
#include "controls/ControlCatalogue.h"
#include "controls/DiagramControl.h"
#include "platform/RecordingDC.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// One expected catalogue entry, in the catalogue's own order.
struct KindRow {
    const char* kindName;
    // The command that FindControlKindByCommand must map back to this kind.
    int command;
    // The display name GetName returns; factory-made controls have none.
    const char* name;
    // Default text; several kinds hold item lists in it, split by CRLF or by commas.
    const char* text;
    CSize defaultSize;
    CSize minimumSize;
    // Largest size; -1 leaves a dimension without a given maximum, so ComboBox's {-1, 20}, with a
    // minimum height of 20, pins only the height.
    CSize maximumSize;
    const char* markers; // All, LeftRight or TopBottom
    const char* fields; // S single-line, M multi-line, V vertical bar, H horizontal bar
};

// clang-format off
const KindRow kKinds[] = {
        {"Button", 32774, "Button", "Button", {72, 22}, {22, 22}, {-1, -1}, "All", "S"},
        {"StaticText", 32780, "Static Text", "Static Text", {80, 18}, {20, 18}, {-1, -1}, "All", "M"},
        {"Edit", 32781, "Edit", "Edit", {90, 20}, {20, 20}, {-1, -1}, "All", "MVH"},
        {"CheckBox", 32782, "Check Box", "Check Box", {80, 14}, {28, 14}, {-1, -1}, "All", "M"},
        {"RadioButton", 32783, "Radio Button", "Radio Button", {90, 14}, {28, 14}, {-1, -1}, "All", "M"},
        {"ComboBox", 32784, "Combo Box", "Combo Box", {90, 20}, {40, 20}, {-1, 20}, "LeftRight", "S"},
        {"ListBox", 32785, "List Box", "Item 1\r\nItem 2\r\nItem 3", {60, 80}, {20, 20}, {-1, -1}, "All", "MV"},
        {"Tree", 32827, "Tree", "Item 1\r\n Item 2\r\n  Item 3\r\n Item 4", {100, 90}, {20, 20}, {-1, -1}, "All", "M"},
        {"DataGrid", 32829, "Data Grid", "Header A, Header B, Header C\r\nItem 1A, Item 1B, Item 1C\r\nItem 2A, Item 2B, Item 2C", {280, 100}, {20, 24}, {-1, -1}, "All", "MVH"},
        {"Spin", 32821, "Spin", "3", {50, 20}, {40, 20}, {-1, 20}, "LeftRight", "S"},
        {"DatePicker", 32856, "Date Picker", "2/5/2010", {90, 20}, {20, 20}, {-1, 20}, "LeftRight", "S"},
        {"Calendar", 32855, "Calendar", "Calendar", {150, 130}, {70, 20}, {-1, -1}, "All", ""},
        {"Tooltip", 32850, "Tooltip", "Tooltip", {90, 28}, {20, 20}, {-1, -1}, "All", "M"},
        {"GroupBox", 32786, "Group Box", "Group Box", {90, 70}, {20, 20}, {-1, -1}, "All", "S"},
        {"Tab", 32830, "Tab", "One, Two, Three, Four", {220, 120}, {40, 20}, {-1, -1}, "All", "S"},
        {"Accordion", 32851, "Accordion", "Item 1\r\nItem 2\r\nItem 3\r\nItem 4", {70, 140}, {20, 20}, {-1, -1}, "All", "M"},
        {"PopupMenu", 32832, "Popup Menu", "Cut\r\nCopy\r\nPaste\r\n-\r\nDelete", {50, 100}, {20, 20}, {-1, -1}, "All", "M"},
        {"MenuBar", 32824, "Menu Bar", "File, Edit, View, Help", {160, 20}, {40, 20}, {-1, 20}, "LeftRight", "S"},
        {"ToolBar", 32826, "Tool Bar", "Tool Bar", {148, 28}, {56, 28}, {-1, 28}, "LeftRight", ""},
        {"HScrollBar", 32819, "Horizontal Scroll Bar", "Horizontal Scroll Bar", {136, 16}, {32, 16}, {-1, 16}, "LeftRight", ""},
        {"VScrollBar", 32820, "Vertical Scroll Bar", "Vertical Scroll Bar", {16, 136}, {16, 32}, {16, -1}, "TopBottom", ""},
        {"Window", 32825, "Window", "Window", {160, 120}, {20, 20}, {-1, -1}, "All", "SVH"},
        {"Link", 32833, "Link", "Link", {48, 20}, {20, 20}, {-1, -1}, "LeftRight", "S"},
        {"LinkBar", 32834, "Link Bar", "Home, Products, About, Contact", {240, 20}, {20, 20}, {-1, -1}, "LeftRight", "S"},
        {"VLinkBar", 32835, "Vertical Link Bar", "Home\r\nProducts\r\nAbout\r\nContact", {72, 90}, {20, 20}, {-1, -1}, "All", "M"},
        {"Breadcrumb", 32852, "Breadcrumb", "Home, Products, Abc, Features", {260, 20}, {20, 20}, {-1, -1}, "LeftRight", "S"},
        {"Title", 32836, "Title", "Title", {140, 30}, {20, 20}, {-1, -1}, "LeftRight", "S"},
        {"Table", 32828, "Table", "Header A, Header B, Header C\r\nItem 1A, Item 1B, Item 1C\r\nItem 2A, Item 2B, Item 2C", {256, 24}, {20, 24}, {-1, -1}, "LeftRight", "M"},
        {"BrowserWindow", 32860, "Browser Window", "http://", {260, 120}, {120, 24}, {-1, -1}, "All", "S"},
        {"HLine", 32839, "Line", "Line", {64, 6}, {12, 6}, {-1, 6}, "LeftRight", ""},
        {"VLine", 32840, "Vertical Line", "Vertical Line", {6, 64}, {6, 12}, {6, -1}, "TopBottom", ""},
        {"Rectangle", 32841, "Rectangle", "Rectangle", {90, 70}, {20, 20}, {-1, -1}, "All", ""},
        {"Image", 32842, "Image", "Image", {90, 70}, {20, 20}, {-1, -1}, "All", ""},
        {"LineChart", 32843, "Line Chart", "Line Chart", {90, 70}, {20, 20}, {-1, -1}, "All", ""},
        {"BarChart", 32847, "Bar Chart", "Bar Chart", {90, 70}, {20, 20}, {-1, -1}, "All", ""},
        {"ColumnChart", 32848, "Column Chart", "Column Chart", {70, 70}, {20, 20}, {-1, -1}, "All", ""},
        {"PieChart", 32849, "Pie Chart", "Pie Chart", {70, 70}, {20, 20}, {-1, -1}, "All", ""},
        {"Slider", 32822, "Horizontal Slider", "Horizontal Slider", {136, 16}, {32, 16}, {-1, 16}, "LeftRight", ""},
        {"VSlider", 32823, "Vertical Slider", "Vertical Slider", {16, 136}, {16, 32}, {16, -1}, "TopBottom", ""},
        {"ProgressBar", 32831, "Progress Bar", "Progress Bar", {136, 16}, {32, 16}, {-1, 16}, "LeftRight", ""},
        {"Playback", 32857, "Playback", "Playback", {62, 20}, {62, 20}, {62, 20}, "LeftRight", ""},
        {"VideoPlayer", 32858, "Video Player", "Video Player", {150, 130}, {80, 20}, {-1, -1}, "All", ""},
        {"StreetMap", 32854, "Street Map", "Street Map", {160, 140}, {20, 20}, {-1, -1}, "All", ""},
        {"Webcam", 32853, "Webcam", "Webcam", {110, 90}, {20, 20}, {-1, -1}, "All", ""},
        {"StickyNote", 32845, "Sticky Note", "Sticky Note", {160, 40}, {20, 20}, {-1, -1}, "All", "M"},
        {"RedX", 32846, "Red X", "Red X", {70, 70}, {20, 20}, {-1, -1}, "All", ""},
};
// clang-format on

std::array<int, 8> MarkersFor(const char* markers) {
    // The flags follow m_markerEnabled's order: LeftRight turns on only the fifth and sixth, and
    // TopBottom only the seventh and eighth.
    const QString set = QString::fromLatin1(markers);
    if (set == "LeftRight") {
        return {0, 0, 0, 0, 1, 1, 0, 0};
    }
    if (set == "TopBottom") {
        return {0, 0, 0, 0, 0, 0, 1, 1};
    }
    // All, and any other word, enables every marker.
    return {1, 1, 1, 1, 1, 1, 1, 1};
}

std::unique_ptr<CDiagramEntity> MakeKind(const KindRow& row) {
    const ControlKind* kind = FindControlKind(QString::fromLatin1(row.kindName));
    // An unknown name gives null instead of failing here.
    return std::unique_ptr<CDiagramEntity>(kind != nullptr ? kind->create() : nullptr);
}

} // namespace

TEST(ControlCatalogueTest, HoldsAllKindsInPaletteOrderWithUniqueNamesAndCommands) {
    // Equal counts mean that a kind added to the catalogue without a row here fails at once.
    ASSERT_EQ(ControlCatalogue().size(), std::size(kKinds));
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        const ControlKind& kind = ControlCatalogue()[i];
        SCOPED_TRACE(kKinds[i].kindName);
        EXPECT_EQ(kind.kindName, QString::fromLatin1(kKinds[i].kindName));
        // Each id equals its position, which the catalogue drawing test relies on to index the
        // catalogue by id.
        EXPECT_EQ(static_cast<size_t>(kind.id), i);
        // Because every command leads back to this very entry, no two kinds can share a command.
        EXPECT_EQ(FindControlKindByCommand(kKinds[i].command), &kind);
    }
}

TEST(ControlCatalogueTest, EveryKindConstructsWithItsValues) {
    for (const KindRow& row : kKinds) {
        SCOPED_TRACE(row.kindName);
        const std::unique_ptr<CDiagramEntity> entity = MakeKind(row);
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->GetKindName(), QString::fromLatin1(row.kindName));
        EXPECT_EQ(entity->GetName(), QString::fromLatin1(row.name));
        EXPECT_EQ(entity->GetText(), QString::fromUtf8(row.text));
        EXPECT_EQ(entity->GetDefaultSize(), row.defaultSize);
        EXPECT_EQ(entity->GetMinimumSize(), row.minimumSize);
        EXPECT_EQ(entity->GetMaximumSize(), row.maximumSize);
        EXPECT_EQ(entity->m_markerEnabled, MarkersFor(row.markers));
        // A new control has an empty rectangle at the origin; the default size is not applied on
        // construction.
        EXPECT_EQ(entity->GetRect(), CRect(0, 0, 0, 0));
        // Both scroll-bar switches start off, whatever fields the dialog shows.
        EXPECT_EQ(entity->m_record.verticalScrollBar, 0);
        EXPECT_EQ(entity->m_record.horizontalScrollBar, 0);

        const QString fields = QString::fromLatin1(row.fields);
        // hasProperties is 1 exactly when the row lists at least one dialog field.
        EXPECT_EQ(entity->m_record.hasProperties, fields.isEmpty() ? 0 : 1);
        if (fields.isEmpty()) {
            // Without fields there is no dialog at all, and its id stays 0.
            EXPECT_EQ(entity->m_propertyDialog, nullptr);
            EXPECT_EQ(entity->m_propertyDialogId, 0);
            continue;
        }
        // The dialog must be a CDiagramPropertyDlg; dynamic_cast makes any other class fail the
        // assertion.
        auto* dialog = dynamic_cast<CDiagramPropertyDlg*>(entity->m_propertyDialog);
        ASSERT_NE(dialog, nullptr);
        // Every kind with a dialog uses the same dialog id, 1200.
        EXPECT_EQ(entity->m_propertyDialogId, 1200);
        // The dialog points back at the control that holds it.
        EXPECT_EQ(dialog->m_entity, entity.get());
        // Each field letter switches on one section of the dialog, and a missing letter leaves
        // that section off.
        EXPECT_EQ(dialog->m_showSingleLineText, fields.contains('S'));
        EXPECT_EQ(dialog->m_showMultiLineText, fields.contains('M'));
        EXPECT_EQ(dialog->m_showVerticalScrollBar, fields.contains('V'));
        EXPECT_EQ(dialog->m_showHorizontalScrollBar, fields.contains('H'));
        // Constructing a control creates no window for its dialog.
        EXPECT_FALSE(dialog->HasWindow());
    }
}

TEST(ControlCatalogueTest, CreateCopyKeepsClassAndFieldsWithItsOwnDialog) {
    for (const KindRow& row : kKinds) {
        SCOPED_TRACE(row.kindName);
        const std::unique_ptr<CDiagramEntity> entity = MakeKind(row);
        // Text, rectangle, group and one scroll bar are changed from their defaults, so the copy
        // must carry the current values, not the kind's.
        entity->SetText(QStringLiteral("changed"));
        entity->SetRect(10, 20, 200, 300);
        entity->SetGroup(7);
        entity->m_record.verticalScrollBar = 1;
        const std::unique_ptr<CDiagramEntity> copy(entity->CreateCopy());
        // typeid on the dereferenced pointers compares the dynamic classes, so a copy sliced to a
        // base class fails.
        EXPECT_EQ(typeid(*copy), typeid(*entity));
        EXPECT_EQ(copy->GetKindName(), entity->GetKindName());
        EXPECT_EQ(copy->GetName(), entity->GetName());
        EXPECT_EQ(copy->GetText(), "changed");
        EXPECT_EQ(copy->GetRect(), entity->GetRect());
        EXPECT_EQ(copy->GetGroup(), 7);
        EXPECT_EQ(copy->m_record.verticalScrollBar, 1);
        EXPECT_EQ(copy->m_record.hasProperties, entity->m_record.hasProperties);
        if (entity->m_propertyDialog != nullptr) {
            // The copy gets a dialog of its own that points at the copy, so editing its properties
            // never reaches the original.
            EXPECT_NE(copy->m_propertyDialog, entity->m_propertyDialog);
            EXPECT_EQ(static_cast<CDiagramPropertyDlg*>(copy->m_propertyDialog)->m_entity, copy.get());
        }
    }
}

TEST(ControlCatalogueTest, FactoryRoundTripsEveryKindAndRestoresProperties) {
    for (const KindRow& row : kKinds) {
        SCOPED_TRACE(row.kindName);
        EntityRecord record;
        record.kindName = QString::fromLatin1(row.kindName);
        record.text = QStringLiteral("from file");
        record.left = 5;
        record.top = 6;
        record.right = 7; // narrower than any minimum: the record is not limited
        record.bottom = 8;
        // The record says no properties, yet the control reports its kind's value: hasProperties
        // comes from the kind, not from the record.
        record.hasProperties = 0;
        const std::unique_ptr<CDiagramEntity> entity(CreateEntityForKind(record));
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->GetKindName(), record.kindName);
        EXPECT_EQ(entity->GetText(), "from file");
        // Factory-made controls have an empty display name, unlike constructed ones.
        EXPECT_EQ(entity->GetName(), "");
        EXPECT_EQ(entity->GetRect(), CRect(5, 6, 7, 8));
        EXPECT_EQ(entity->m_record.hasProperties, QString::fromLatin1(row.fields).isEmpty() ? 0 : 1);
        // Size limits still come from the kind, even though the rectangle ignores them.
        EXPECT_EQ(entity->GetMinimumSize(), row.minimumSize);
    }
}

TEST(ControlCatalogueTest, FactoryNamesAreExactWithTabsAsAlias) {
    struct Row {
        const char* name;
        const char* expectedKind; // null: no entity
    };
    // Tabs is the only extra alias; case changes, surrounding spaces, an empty name and an unknown
    // word all give no entity.
    const Row rows[] = {
        {"Tabs", "Tab"}, {"Tab", "Tab"}, {"checkbox", nullptr}, {" CheckBox", nullptr},
        {"CheckBox ", nullptr}, {"", nullptr}, {"basic", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EntityRecord record;
        record.kindName = QString::fromLatin1(row.name);
        const std::unique_ptr<CDiagramEntity> entity(CreateEntityForKind(record));
        if (row.expectedKind == nullptr) {
            EXPECT_EQ(entity, nullptr);
        } else {
            ASSERT_NE(entity, nullptr);
            // The control keeps the name it was created under, so Tabs stays Tabs, while its kind
            // info is the Tab entry.
            EXPECT_EQ(entity->GetKindName(), QString::fromLatin1(row.name));
            // The cast assumes that factory-made entities are CDiagramControl objects.
            EXPECT_EQ(static_cast<CDiagramControl*>(entity.get())->GetKindInfo().kindName, row.expectedKind);
        }
    }
}

