/*
 * Holds the single table of control kinds and the lookups that turn a stored kind name or a
 * palette command id into a row, and a row plus a record into a new entity. ControlCatalogue
 * builds the table on its first call and keeps it for the life of the program. The name index,
 * built on the first name lookup, stores pointers into that table, so the rows must never be
 * copied or moved once built. CreateEntityForKind chains the name lookup with CreateEntityOfKind,
 * which makes the concrete class through the row's factory and hands it the record.
 */
#include "controls/ControlCatalogue.h"

#include "controls/CalendarControls.h"
#include "controls/ChartControls.h"
#include "controls/FormControls.h"
#include "controls/GridControls.h"
#include "controls/ListControls.h"
#include "controls/MediaControls.h"
#include "controls/NavigationControls.h"
#include "controls/ShapeControls.h"
#include "controls/TextControls.h"
#include "controls/TreeWindowControls.h"

#include <QHash>

#include <memory>
#include <utility>

namespace {

// Gives each row a factory for its own class with no captures, so a row's create field can be a
// plain function pointer. The object is made with new and returned as its CDiagramEntity base.
// Whoever calls the factory owns the object, and CreateEntityOfKind wraps it in a unique_ptr at
// once.
template <class Kind>
CDiagramEntity* Create() {
    return new Kind;
}

// Builds the rows with designated initializers, so the fields in each row must stay in the order
// ControlKind declares them. Rows are grouped by palette tab in the order Common, Desktop, Web,
// Shape, Media, Markup. In every row the default size is at least the minimum on both axes, and
// wherever a maximum differs from -1 the default equals it: ComboBox is 90 x 20 with a maximum of
// -1 x 20. Every row that pins its height this way uses LeftRight markers, while VScrollBar, VLine
// and VSlider pin their width and use TopBottom. The dialogFields values are flags combined with
// |.
std::vector<ControlKind> BuildCatalogue() {
    // clang-format off
    std::vector<ControlKind> kinds = {
        {.id = ControlKindId::Button, .kindName = QStringLiteral("Button"), .commandId = 32774, .tab = PaletteTab::Common,
         .name = QStringLiteral("Button"), .text = QStringLiteral("Button"),
         .defaultSize = {72, 22}, .minimumSize = {22, 22}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELD_SINGLE_LINE_TEXT, .create = &Create<CDiagramButton>},
        {.id = ControlKindId::StaticText, .kindName = QStringLiteral("StaticText"), .commandId = 32780, .tab = PaletteTab::Common,
         .name = QStringLiteral("Static Text"), .text = QStringLiteral("Static Text"),
         .defaultSize = {80, 18}, .minimumSize = {20, 18}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELD_MULTI_LINE_TEXT, .create = &Create<CDiagramStatic>},
        {.id = ControlKindId::Edit, .kindName = QStringLiteral("Edit"), .commandId = 32781, .tab = PaletteTab::Common,
         .name = QStringLiteral("Edit"), .text = QStringLiteral("Edit"),
         .defaultSize = {90, 20}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELD_MULTI_LINE_TEXT | FIELD_VERTICAL_SCROLL_BAR | FIELD_HORIZONTAL_SCROLL_BAR, .create = &Create<CDiagramEdit>},
        {.id = ControlKindId::CheckBox, .kindName = QStringLiteral("CheckBox"), .commandId = 32782, .tab = PaletteTab::Common,
         .name = QStringLiteral("Check Box"), .text = QStringLiteral("Check Box"),
         .defaultSize = {80, 14}, .minimumSize = {28, 14}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELD_MULTI_LINE_TEXT, .create = &Create<CDiagramCheckbox>},
        {.id = ControlKindId::RadioButton, .kindName = QStringLiteral("RadioButton"), .commandId = 32783, .tab = PaletteTab::Common,
         .name = QStringLiteral("Radio Button"), .text = QStringLiteral("Radio Button"),
         .defaultSize = {90, 14}, .minimumSize = {28, 14}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELD_MULTI_LINE_TEXT, .create = &Create<CDiagramRadiobutton>},
        {.id = ControlKindId::ComboBox, .kindName = QStringLiteral("ComboBox"), .commandId = 32784, .tab = PaletteTab::Common,
         .name = QStringLiteral("Combo Box"), .text = QStringLiteral("Combo Box"),
         .defaultSize = {90, 20}, .minimumSize = {40, 20}, .maximumSize = {-1, 20},
         .markers = MarkerSet::LeftRight, .dialogFields = FIELD_SINGLE_LINE_TEXT, .create = &Create<CDiagramCombobox>},
        {.id = ControlKindId::ListBox, .kindName = QStringLiteral("ListBox"), .commandId = 32785, .tab = PaletteTab::Common,
         .name = QStringLiteral("List Box"), .text = QStringLiteral("Item 1\r\nItem 2\r\nItem 3"),
         .defaultSize = {60, 80}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELD_MULTI_LINE_TEXT | FIELD_VERTICAL_SCROLL_BAR, .create = &Create<CDiagramListbox>},
        {.id = ControlKindId::Tree, .kindName = QStringLiteral("Tree"), .commandId = 32827, .tab = PaletteTab::Desktop,
         .name = QStringLiteral("Tree"), .text = QStringLiteral("Item 1\r\n Item 2\r\n  Item 3\r\n Item 4"),
         .defaultSize = {100, 90}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELD_MULTI_LINE_TEXT, .create = &Create<CDiagramTree>},
        {.id = ControlKindId::DataGrid, .kindName = QStringLiteral("DataGrid"), .commandId = 32829, .tab = PaletteTab::Desktop,
         .name = QStringLiteral("Data Grid"), .text = QStringLiteral("Header A, Header B, Header C\r\nItem 1A, Item 1B, Item 1C\r\nItem 2A, Item 2B, Item 2C"),
         .defaultSize = {280, 100}, .minimumSize = {20, 24}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELD_MULTI_LINE_TEXT | FIELD_VERTICAL_SCROLL_BAR | FIELD_HORIZONTAL_SCROLL_BAR, .create = &Create<CDiagramDataGrid>},
        {.id = ControlKindId::Spin, .kindName = QStringLiteral("Spin"), .commandId = 32821, .tab = PaletteTab::Desktop,
         .name = QStringLiteral("Spin"), .text = QStringLiteral("3"),
         .defaultSize = {50, 20}, .minimumSize = {40, 20}, .maximumSize = {-1, 20},
         .markers = MarkerSet::LeftRight, .dialogFields = FIELD_SINGLE_LINE_TEXT, .create = &Create<CDiagramSpin>},
        {.id = ControlKindId::DatePicker, .kindName = QStringLiteral("DatePicker"), .commandId = 32856, .tab = PaletteTab::Desktop,
         .name = QStringLiteral("Date Picker"), .text = QStringLiteral("2/5/2010"),
         .defaultSize = {90, 20}, .minimumSize = {20, 20}, .maximumSize = {-1, 20},
         .markers = MarkerSet::LeftRight, .dialogFields = FIELD_SINGLE_LINE_TEXT, .create = &Create<CDiagramDatePicker>},
        {.id = ControlKindId::Calendar, .kindName = QStringLiteral("Calendar"), .commandId = 32855, .tab = PaletteTab::Desktop,
         .name = QStringLiteral("Calendar"), .text = QStringLiteral("Calendar"),
         .defaultSize = {150, 130}, .minimumSize = {70, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramCalendar>},
        {.id = ControlKindId::Tooltip, .kindName = QStringLiteral("Tooltip"), .commandId = 32850, .tab = PaletteTab::Desktop,
         .name = QStringLiteral("Tooltip"), .text = QStringLiteral("Tooltip"),
         .defaultSize = {90, 28}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELD_MULTI_LINE_TEXT, .create = &Create<CDiagramTooltip>},
        {.id = ControlKindId::GroupBox, .kindName = QStringLiteral("GroupBox"), .commandId = 32786, .tab = PaletteTab::Desktop,
         .name = QStringLiteral("Group Box"), .text = QStringLiteral("Group Box"),
         .defaultSize = {90, 70}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELD_SINGLE_LINE_TEXT, .create = &Create<CDiagramGroupbox>},
        {.id = ControlKindId::Tab, .kindName = QStringLiteral("Tab"), .commandId = 32830, .tab = PaletteTab::Desktop,
         .name = QStringLiteral("Tab"), .text = QStringLiteral("One, Two, Three, Four"),
         .defaultSize = {220, 120}, .minimumSize = {40, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELD_SINGLE_LINE_TEXT, .create = &Create<CDiagramTabs>},
        {.id = ControlKindId::Accordion, .kindName = QStringLiteral("Accordion"), .commandId = 32851, .tab = PaletteTab::Desktop,
         .name = QStringLiteral("Accordion"), .text = QStringLiteral("Item 1\r\nItem 2\r\nItem 3\r\nItem 4"),
         .defaultSize = {70, 140}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELD_MULTI_LINE_TEXT, .create = &Create<CDiagramAccordion>},
        {.id = ControlKindId::PopupMenu, .kindName = QStringLiteral("PopupMenu"), .commandId = 32832, .tab = PaletteTab::Desktop,
         .name = QStringLiteral("Popup Menu"), .text = QStringLiteral("Cut\r\nCopy\r\nPaste\r\n-\r\nDelete"),
         .defaultSize = {50, 100}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELD_MULTI_LINE_TEXT, .create = &Create<CDiagramPopupMenu>},
        {.id = ControlKindId::MenuBar, .kindName = QStringLiteral("MenuBar"), .commandId = 32824, .tab = PaletteTab::Desktop,
         .name = QStringLiteral("Menu Bar"), .text = QStringLiteral("File, Edit, View, Help"),
         .defaultSize = {160, 20}, .minimumSize = {40, 20}, .maximumSize = {-1, 20},
         .markers = MarkerSet::LeftRight, .dialogFields = FIELD_SINGLE_LINE_TEXT, .create = &Create<CDiagramMenuBar>},
        {.id = ControlKindId::ToolBar, .kindName = QStringLiteral("ToolBar"), .commandId = 32826, .tab = PaletteTab::Desktop,
         .name = QStringLiteral("Tool Bar"), .text = QStringLiteral("Tool Bar"),
         .defaultSize = {148, 28}, .minimumSize = {56, 28}, .maximumSize = {-1, 28},
         .markers = MarkerSet::LeftRight, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramToolBar>},
        {.id = ControlKindId::HScrollBar, .kindName = QStringLiteral("HScrollBar"), .commandId = 32819, .tab = PaletteTab::Desktop,
         .name = QStringLiteral("Horizontal Scroll Bar"), .text = QStringLiteral("Horizontal Scroll Bar"),
         .defaultSize = {136, 16}, .minimumSize = {32, 16}, .maximumSize = {-1, 16},
         .markers = MarkerSet::LeftRight, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramHScrollBar>},
        {.id = ControlKindId::VScrollBar, .kindName = QStringLiteral("VScrollBar"), .commandId = 32820, .tab = PaletteTab::Desktop,
         .name = QStringLiteral("Vertical Scroll Bar"), .text = QStringLiteral("Vertical Scroll Bar"),
         .defaultSize = {16, 136}, .minimumSize = {16, 32}, .maximumSize = {16, -1},
         .markers = MarkerSet::TopBottom, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramVScrollBar>},
        {.id = ControlKindId::Window, .kindName = QStringLiteral("Window"), .commandId = 32825, .tab = PaletteTab::Desktop,
         .name = QStringLiteral("Window"), .text = QStringLiteral("Window"),
         .defaultSize = {160, 120}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELD_SINGLE_LINE_TEXT | FIELD_VERTICAL_SCROLL_BAR | FIELD_HORIZONTAL_SCROLL_BAR, .create = &Create<CDiagramWindow>},
        {.id = ControlKindId::Link, .kindName = QStringLiteral("Link"), .commandId = 32833, .tab = PaletteTab::Web,
         .name = QStringLiteral("Link"), .text = QStringLiteral("Link"),
         .defaultSize = {48, 20}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::LeftRight, .dialogFields = FIELD_SINGLE_LINE_TEXT, .create = &Create<CDiagramLink>},
        {.id = ControlKindId::LinkBar, .kindName = QStringLiteral("LinkBar"), .commandId = 32834, .tab = PaletteTab::Web,
         .name = QStringLiteral("Link Bar"), .text = QStringLiteral("Home, Products, About, Contact"),
         .defaultSize = {240, 20}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::LeftRight, .dialogFields = FIELD_SINGLE_LINE_TEXT, .create = &Create<CDiagramLinkBar>},
        {.id = ControlKindId::VLinkBar, .kindName = QStringLiteral("VLinkBar"), .commandId = 32835, .tab = PaletteTab::Web,
         .name = QStringLiteral("Vertical Link Bar"), .text = QStringLiteral("Home\r\nProducts\r\nAbout\r\nContact"),
         .defaultSize = {72, 90}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELD_MULTI_LINE_TEXT, .create = &Create<CDiagramVLinkBar>},
        {.id = ControlKindId::Breadcrumb, .kindName = QStringLiteral("Breadcrumb"), .commandId = 32852, .tab = PaletteTab::Web,
         .name = QStringLiteral("Breadcrumb"), .text = QStringLiteral("Home, Products, Abc, Features"),
         .defaultSize = {260, 20}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::LeftRight, .dialogFields = FIELD_SINGLE_LINE_TEXT, .create = &Create<CDiagramBreadcrumb>},
        {.id = ControlKindId::Title, .kindName = QStringLiteral("Title"), .commandId = 32836, .tab = PaletteTab::Web,
         .name = QStringLiteral("Title"), .text = QStringLiteral("Title"),
         .defaultSize = {140, 30}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::LeftRight, .dialogFields = FIELD_SINGLE_LINE_TEXT, .create = &Create<CDiagramTitle>},
        {.id = ControlKindId::Table, .kindName = QStringLiteral("Table"), .commandId = 32828, .tab = PaletteTab::Web,
         .name = QStringLiteral("Table"), .text = QStringLiteral("Header A, Header B, Header C\r\nItem 1A, Item 1B, Item 1C\r\nItem 2A, Item 2B, Item 2C"),
         .defaultSize = {256, 24}, .minimumSize = {20, 24}, .maximumSize = {-1, -1},
         .markers = MarkerSet::LeftRight, .dialogFields = FIELD_MULTI_LINE_TEXT, .create = &Create<CDiagramTable>},
        {.id = ControlKindId::BrowserWindow, .kindName = QStringLiteral("BrowserWindow"), .commandId = 32860, .tab = PaletteTab::Web,
         .name = QStringLiteral("Browser Window"), .text = QStringLiteral("http://"),
         .defaultSize = {260, 120}, .minimumSize = {120, 24}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELD_SINGLE_LINE_TEXT, .create = &Create<CDiagramBrowserWindow>},
        {.id = ControlKindId::HLine, .kindName = QStringLiteral("HLine"), .commandId = 32839, .tab = PaletteTab::Shape,
         .name = QStringLiteral("Line"), .text = QStringLiteral("Line"),
         .defaultSize = {64, 6}, .minimumSize = {12, 6}, .maximumSize = {-1, 6},
         .markers = MarkerSet::LeftRight, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramHLine>},
        {.id = ControlKindId::VLine, .kindName = QStringLiteral("VLine"), .commandId = 32840, .tab = PaletteTab::Shape,
         .name = QStringLiteral("Vertical Line"), .text = QStringLiteral("Vertical Line"),
         .defaultSize = {6, 64}, .minimumSize = {6, 12}, .maximumSize = {6, -1},
         .markers = MarkerSet::TopBottom, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramVLine>},
        {.id = ControlKindId::Rectangle, .kindName = QStringLiteral("Rectangle"), .commandId = 32841, .tab = PaletteTab::Shape,
         .name = QStringLiteral("Rectangle"), .text = QStringLiteral("Rectangle"),
         .defaultSize = {90, 70}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramRectangle>},
        {.id = ControlKindId::Image, .kindName = QStringLiteral("Image"), .commandId = 32842, .tab = PaletteTab::Media,
         .name = QStringLiteral("Image"), .text = QStringLiteral("Image"),
         .defaultSize = {90, 70}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramImage>},
        {.id = ControlKindId::LineChart, .kindName = QStringLiteral("LineChart"), .commandId = 32843, .tab = PaletteTab::Media,
         .name = QStringLiteral("Line Chart"), .text = QStringLiteral("Line Chart"),
         .defaultSize = {90, 70}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramLineChart>},
        {.id = ControlKindId::BarChart, .kindName = QStringLiteral("BarChart"), .commandId = 32847, .tab = PaletteTab::Media,
         .name = QStringLiteral("Bar Chart"), .text = QStringLiteral("Bar Chart"),
         .defaultSize = {90, 70}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramBarChart>},
        {.id = ControlKindId::ColumnChart, .kindName = QStringLiteral("ColumnChart"), .commandId = 32848, .tab = PaletteTab::Media,
         .name = QStringLiteral("Column Chart"), .text = QStringLiteral("Column Chart"),
         .defaultSize = {70, 70}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramColumnChart>},
        {.id = ControlKindId::PieChart, .kindName = QStringLiteral("PieChart"), .commandId = 32849, .tab = PaletteTab::Media,
         .name = QStringLiteral("Pie Chart"), .text = QStringLiteral("Pie Chart"),
         .defaultSize = {70, 70}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramPieChart>},
        {.id = ControlKindId::Slider, .kindName = QStringLiteral("Slider"), .commandId = 32822, .tab = PaletteTab::Media,
         .name = QStringLiteral("Horizontal Slider"), .text = QStringLiteral("Horizontal Slider"),
         .defaultSize = {136, 16}, .minimumSize = {32, 16}, .maximumSize = {-1, 16},
         .markers = MarkerSet::LeftRight, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramSlider>},
        {.id = ControlKindId::VSlider, .kindName = QStringLiteral("VSlider"), .commandId = 32823, .tab = PaletteTab::Media,
         .name = QStringLiteral("Vertical Slider"), .text = QStringLiteral("Vertical Slider"),
         .defaultSize = {16, 136}, .minimumSize = {16, 32}, .maximumSize = {16, -1},
         .markers = MarkerSet::TopBottom, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramVSlider>},
        {.id = ControlKindId::ProgressBar, .kindName = QStringLiteral("ProgressBar"), .commandId = 32831, .tab = PaletteTab::Media,
         .name = QStringLiteral("Progress Bar"), .text = QStringLiteral("Progress Bar"),
         .defaultSize = {136, 16}, .minimumSize = {32, 16}, .maximumSize = {-1, 16},
         .markers = MarkerSet::LeftRight, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramProgressBar>},
        {.id = ControlKindId::Playback, .kindName = QStringLiteral("Playback"), .commandId = 32857, .tab = PaletteTab::Media,
         .name = QStringLiteral("Playback"), .text = QStringLiteral("Playback"),
         .defaultSize = {62, 20}, .minimumSize = {62, 20}, .maximumSize = {62, 20},
         .markers = MarkerSet::LeftRight, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramPlayback>},
        {.id = ControlKindId::VideoPlayer, .kindName = QStringLiteral("VideoPlayer"), .commandId = 32858, .tab = PaletteTab::Media,
         .name = QStringLiteral("Video Player"), .text = QStringLiteral("Video Player"),
         .defaultSize = {150, 130}, .minimumSize = {80, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramVideoPlayer>},
        {.id = ControlKindId::StreetMap, .kindName = QStringLiteral("StreetMap"), .commandId = 32854, .tab = PaletteTab::Media,
         .name = QStringLiteral("Street Map"), .text = QStringLiteral("Street Map"),
         .defaultSize = {160, 140}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramStreetMap>},
        {.id = ControlKindId::Webcam, .kindName = QStringLiteral("Webcam"), .commandId = 32853, .tab = PaletteTab::Media,
         .name = QStringLiteral("Webcam"), .text = QStringLiteral("Webcam"),
         .defaultSize = {110, 90}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramWebcam>},
        {.id = ControlKindId::StickyNote, .kindName = QStringLiteral("StickyNote"), .commandId = 32845, .tab = PaletteTab::Markup,
         .name = QStringLiteral("Sticky Note"), .text = QStringLiteral("Sticky Note"),
         .defaultSize = {160, 40}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELD_MULTI_LINE_TEXT, .create = &Create<CDiagramStickyNote>},
        {.id = ControlKindId::RedX, .kindName = QStringLiteral("RedX"), .commandId = 32846, .tab = PaletteTab::Markup,
         .name = QStringLiteral("Red X"), .text = QStringLiteral("Red X"),
         .defaultSize = {70, 70}, .minimumSize = {20, 20}, .maximumSize = {-1, -1},
         .markers = MarkerSet::All, .dialogFields = FIELDS_NONE, .create = &Create<CDiagramRedX>},
    };
    // clang-format on
    return kinds;
}

// Maps each row's kind name to the address of that row in the catalogue. The addresses stay valid
// because ControlCatalogue's vector is a const static that is never resized. QHash::insert
// replaces an existing key, so if two rows shared a kind name, the later row would win and the
// earlier one could not be found by name.
QHash<QString, const ControlKind*> BuildNameIndex() {
    QHash<QString, const ControlKind*> index;
    // Iterating by reference keeps the stored addresses pointing into the static table rather than
    // at a loop copy. This call also builds the table, if the name index is the first thing asked
    // for.
    for (const ControlKind& kind : ControlCatalogue()) {
        index.insert(kind.kindName, &kind);
    }
    // Files may name the tab control by its class's plural.
    index.insert(QStringLiteral("Tabs"), &ControlCatalogue()[static_cast<size_t>(ControlKindId::Tab)]);
    // The "Tabs" alias above is fetched by position: the entry at index
    // static_cast<size_t>(ControlKindId::Tab) is the Tab row only while the table lists the kinds
    // in the order of the enum's values. Reordering the rows or the enum would make "Tabs" resolve
    // to another kind, with no error. The alias is inserted after all the rows, so it would also
    // replace a row whose kind name were "Tabs".
    return index;
}

} // namespace

// Returns the table built on the first call. C++ runs the initializer of a function-local static
// exactly once, even when the first calls come from several threads at the same time. The vector
// is const and lives until the program ends, so a reference or a row pointer taken from it stays
// valid, which the name index relies on.
const std::vector<ControlKind>& ControlCatalogue() {
    static const std::vector<ControlKind> catalogue = BuildCatalogue();
    return catalogue;
}

// Looks a kind name up in an index that is built on the first call. The match is exact and
// case-sensitive: "Button" finds the Button row and "button" gives null. Both "Tab" and "Tabs"
// give the Tab row.
const ControlKind* FindControlKind(const QString& kindName) {
    static const QHash<QString, const ControlKind*> index = BuildNameIndex();
    // value with a nullptr default returns null for a missing name without inserting that name
    // into the index.
    return index.value(kindName, nullptr);
}

// Scans the rows in table order and returns the first row whose command id matches, so each lookup
// is a pass over the table rather than a hash probe. For example, 32830 returns the Tab row.
const ControlKind* FindControlKindByCommand(int commandId) {
    for (const ControlKind& kind : ControlCatalogue()) {
        if (kind.commandId == commandId) {
            // The result is the address of the row inside the static table, never a copy, so
            // comparing two results by pointer compares kinds.
            return &kind;
        }
    }
    // Every id that no row carries gives null here, including 0 and negative ids.
    return nullptr;
}

// Turns a record into an entity of the kind the record names. An unknown kind name and a record
// that the entity rejects both give null, so the result alone cannot tell the caller which of the
// two happened. The record is copied into CreateEntityOfKind's by-value parameter.
CDiagramEntity* CreateEntityForKind(const EntityRecord& record) {
    const ControlKind* kind = FindControlKind(record.kindName);
    // The factory runs only when a row is found, so an unknown name allocates nothing.
    return kind != nullptr ? CreateEntityOfKind(*kind, record) : nullptr;
}

// Takes the record by value so it can be moved into the new entity without the caller giving up
// its own copy.
CDiagramEntity* CreateEntityOfKind(const ControlKind& kind, EntityRecord record) {
    // create is called without a null check, so every row must set it; each row in BuildCatalogue
    // does.
    std::unique_ptr<CDiagramEntity> entity(kind.create());
    // If AssignRecord refuses the record, the unique_ptr deletes the half-made entity on the way
    // out and null comes back. After the move, the local record is not read again.
    if (!entity->AssignRecord(std::move(record))) {
        return nullptr;
    }
    // A control read from a file keeps its dialog and writes its text again.
    entity->m_record.hasProperties = kind.HasProperties() ? 1 : 0;
    // Ownership leaves the unique_ptr only here, after the record has been accepted and the flag
    // set; the returned pointer is the caller's to delete.
    return entity.release();
}
