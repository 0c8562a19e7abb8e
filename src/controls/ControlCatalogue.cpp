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

namespace {

template <class Kind>
CDiagramEntity* Create() {
    return new Kind;
}

std::vector<ControlKind> BuildCatalogue() {
    // clang-format off
    std::vector<ControlKind> kinds = {
        {ControlKindId::Button, QStringLiteral("Button"), QStringLiteral("CDiagramButton"), 32774, QStringLiteral("Button"), PaletteTab::Common, 0,
         QStringLiteral("Button"), QStringLiteral("Button"),
         {72, 22}, {22, 22}, {-1, -1}, MarkerSet::All, FIELD_SINGLE_LINE_TEXT,
         &Create<CDiagramButton>},
        {ControlKindId::StaticText, QStringLiteral("StaticText"), QStringLiteral("CDiagramStatic"), 32780, QStringLiteral("Static Text"), PaletteTab::Common, 1,
         QStringLiteral("Static Text"), QStringLiteral("Static Text"),
         {80, 18}, {20, 18}, {-1, -1}, MarkerSet::All, FIELD_MULTI_LINE_TEXT,
         &Create<CDiagramStatic>},
        {ControlKindId::Edit, QStringLiteral("Edit"), QStringLiteral("CDiagramEdit"), 32781, QStringLiteral("Edit"), PaletteTab::Common, 2,
         QStringLiteral("Edit"), QStringLiteral("Edit"),
         {90, 20}, {20, 20}, {-1, -1}, MarkerSet::All, FIELD_MULTI_LINE_TEXT | FIELD_VERTICAL_SCROLL_BAR | FIELD_HORIZONTAL_SCROLL_BAR,
         &Create<CDiagramEdit>},
        {ControlKindId::CheckBox, QStringLiteral("CheckBox"), QStringLiteral("CDiagramCheckbox"), 32782, QStringLiteral("Check Box"), PaletteTab::Common, 3,
         QStringLiteral("Check Box"), QStringLiteral("Check Box"),
         {80, 14}, {28, 14}, {-1, -1}, MarkerSet::All, FIELD_MULTI_LINE_TEXT,
         &Create<CDiagramCheckbox>},
        {ControlKindId::RadioButton, QStringLiteral("RadioButton"), QStringLiteral("CDiagramRadiobutton"), 32783, QStringLiteral("Radio Button"), PaletteTab::Common, 4,
         QStringLiteral("Radio Button"), QStringLiteral("Radio Button"),
         {90, 14}, {28, 14}, {-1, -1}, MarkerSet::All, FIELD_MULTI_LINE_TEXT,
         &Create<CDiagramRadiobutton>},
        {ControlKindId::ComboBox, QStringLiteral("ComboBox"), QStringLiteral("CDiagramCombobox"), 32784, QStringLiteral("Combo Box"), PaletteTab::Common, 5,
         QStringLiteral("Combo Box"), QStringLiteral("Combo Box"),
         {90, 20}, {40, 20}, {-1, 20}, MarkerSet::LeftRight, FIELD_SINGLE_LINE_TEXT,
         &Create<CDiagramCombobox>},
        {ControlKindId::ListBox, QStringLiteral("ListBox"), QStringLiteral("CDiagramListbox"), 32785, QStringLiteral("List Box"), PaletteTab::Common, 6,
         QStringLiteral("List Box"), QStringLiteral("Item 1\r\nItem 2\r\nItem 3"),
         {60, 80}, {20, 20}, {-1, -1}, MarkerSet::All, FIELD_MULTI_LINE_TEXT | FIELD_VERTICAL_SCROLL_BAR,
         &Create<CDiagramListbox>},
        {ControlKindId::Tree, QStringLiteral("Tree"), QStringLiteral("CDiagramTree"), 32827, QStringLiteral("Tree"), PaletteTab::Desktop, 0,
         QStringLiteral("Tree"), QStringLiteral("Item 1\r\n Item 2\r\n  Item 3\r\n Item 4"),
         {100, 90}, {20, 20}, {-1, -1}, MarkerSet::All, FIELD_MULTI_LINE_TEXT,
         &Create<CDiagramTree>},
        {ControlKindId::DataGrid, QStringLiteral("DataGrid"), QStringLiteral("CDiagramDataGrid"), 32829, QStringLiteral("Data Grid"), PaletteTab::Desktop, 1,
         QStringLiteral("Data Grid"), QStringLiteral("Header A, Header B, Header C\r\nItem 1A, Item 1B, Item 1C\r\nItem 2A, Item 2B, Item 2C"),
         {280, 100}, {20, 24}, {-1, -1}, MarkerSet::All, FIELD_MULTI_LINE_TEXT | FIELD_VERTICAL_SCROLL_BAR | FIELD_HORIZONTAL_SCROLL_BAR,
         &Create<CDiagramDataGrid>},
        {ControlKindId::Spin, QStringLiteral("Spin"), QStringLiteral("CDiagramSpin"), 32821, QStringLiteral("Spin"), PaletteTab::Desktop, 2,
         QStringLiteral("Spin"), QStringLiteral("3"),
         {50, 20}, {40, 20}, {-1, 20}, MarkerSet::LeftRight, FIELD_SINGLE_LINE_TEXT,
         &Create<CDiagramSpin>},
        {ControlKindId::DatePicker, QStringLiteral("DatePicker"), QStringLiteral("CDiagramDatePicker"), 32856, QStringLiteral("Date Picker"), PaletteTab::Desktop, 3,
         QStringLiteral("Date Picker"), QStringLiteral("2/5/2010"),
         {90, 20}, {20, 20}, {-1, 20}, MarkerSet::LeftRight, FIELD_SINGLE_LINE_TEXT,
         &Create<CDiagramDatePicker>},
        {ControlKindId::Calendar, QStringLiteral("Calendar"), QStringLiteral("CDiagramCalendar"), 32855, QStringLiteral("Calendar"), PaletteTab::Desktop, 4,
         QStringLiteral("Calendar"), QStringLiteral("Calendar"),
         {150, 130}, {70, 20}, {-1, -1}, MarkerSet::All, FIELDS_NONE,
         &Create<CDiagramCalendar>},
        {ControlKindId::Tooltip, QStringLiteral("Tooltip"), QStringLiteral("CDiagramTooltip"), 32850, QStringLiteral("Tooltip"), PaletteTab::Desktop, 5,
         QStringLiteral("Tooltip"), QStringLiteral("Tooltip"),
         {90, 28}, {20, 20}, {-1, -1}, MarkerSet::All, FIELD_MULTI_LINE_TEXT,
         &Create<CDiagramTooltip>},
        {ControlKindId::GroupBox, QStringLiteral("GroupBox"), QStringLiteral("CDiagramGroupbox"), 32786, QStringLiteral("Group Box"), PaletteTab::Desktop, 6,
         QStringLiteral("Group Box"), QStringLiteral("Group Box"),
         {90, 70}, {20, 20}, {-1, -1}, MarkerSet::All, FIELD_SINGLE_LINE_TEXT,
         &Create<CDiagramGroupbox>},
        {ControlKindId::Tab, QStringLiteral("Tab"), QStringLiteral("CDiagramTabs"), 32830, QStringLiteral("Tab"), PaletteTab::Desktop, 7,
         QStringLiteral("Tab"), QStringLiteral("One, Two, Three, Four"),
         {220, 120}, {40, 20}, {-1, -1}, MarkerSet::All, FIELD_SINGLE_LINE_TEXT,
         &Create<CDiagramTabs>},
        {ControlKindId::Accordion, QStringLiteral("Accordion"), QStringLiteral("CDiagramAccordion"), 32851, QStringLiteral("Accordion"), PaletteTab::Desktop, 8,
         QStringLiteral("Accordion"), QStringLiteral("Item 1\r\nItem 2\r\nItem 3\r\nItem 4"),
         {70, 140}, {20, 20}, {-1, -1}, MarkerSet::All, FIELD_MULTI_LINE_TEXT,
         &Create<CDiagramAccordion>},
        {ControlKindId::PopupMenu, QStringLiteral("PopupMenu"), QStringLiteral("CDiagramPopupMenu"), 32832, QStringLiteral("Popup Menu"), PaletteTab::Desktop, 9,
         QStringLiteral("Popup Menu"), QStringLiteral("Cut\r\nCopy\r\nPaste\r\n-\r\nDelete"),
         {50, 100}, {20, 20}, {-1, -1}, MarkerSet::All, FIELD_MULTI_LINE_TEXT,
         &Create<CDiagramPopupMenu>},
        {ControlKindId::MenuBar, QStringLiteral("MenuBar"), QStringLiteral("CDiagramMenuBar"), 32824, QStringLiteral("Menu Bar"), PaletteTab::Desktop, 10,
         QStringLiteral("Menu Bar"), QStringLiteral("File, Edit, View, Help"),
         {160, 20}, {40, 20}, {-1, 20}, MarkerSet::LeftRight, FIELD_SINGLE_LINE_TEXT,
         &Create<CDiagramMenuBar>},
        {ControlKindId::ToolBar, QStringLiteral("ToolBar"), QStringLiteral("CDiagramToolBar"), 32826, QStringLiteral("Tool Bar"), PaletteTab::Desktop, 11,
         QStringLiteral("Tool Bar"), QStringLiteral("Tool Bar"),
         {148, 28}, {56, 28}, {-1, 28}, MarkerSet::LeftRight, FIELDS_NONE,
         &Create<CDiagramToolBar>},
        {ControlKindId::HScrollBar, QStringLiteral("HScrollBar"), QStringLiteral("CDiagramHScrollBar"), 32819, QStringLiteral("Horizontal Scroll Bar"), PaletteTab::Desktop, 12,
         QStringLiteral("Horizontal Scroll Bar"), QStringLiteral("Horizontal Scroll Bar"),
         {136, 16}, {32, 16}, {-1, 16}, MarkerSet::LeftRight, FIELDS_NONE,
         &Create<CDiagramHScrollBar>},
        {ControlKindId::VScrollBar, QStringLiteral("VScrollBar"), QStringLiteral("CDiagramVScrollBar"), 32820, QStringLiteral("Vertical Scroll Bar"), PaletteTab::Desktop, 13,
         QStringLiteral("Vertical Scroll Bar"), QStringLiteral("Vertical Scroll Bar"),
         {16, 136}, {16, 32}, {16, -1}, MarkerSet::TopBottom, FIELDS_NONE,
         &Create<CDiagramVScrollBar>},
        {ControlKindId::Window, QStringLiteral("Window"), QStringLiteral("CDiagramWindow"), 32825, QStringLiteral("Window"), PaletteTab::Desktop, 14,
         QStringLiteral("Window"), QStringLiteral("Window"),
         {160, 120}, {20, 20}, {-1, -1}, MarkerSet::All, FIELD_SINGLE_LINE_TEXT | FIELD_VERTICAL_SCROLL_BAR | FIELD_HORIZONTAL_SCROLL_BAR,
         &Create<CDiagramWindow>},
        {ControlKindId::Link, QStringLiteral("Link"), QStringLiteral("CDiagramLink"), 32833, QStringLiteral("Link"), PaletteTab::Web, 0,
         QStringLiteral("Link"), QStringLiteral("Link"),
         {48, 20}, {20, 20}, {-1, -1}, MarkerSet::LeftRight, FIELD_SINGLE_LINE_TEXT,
         &Create<CDiagramLink>},
        {ControlKindId::LinkBar, QStringLiteral("LinkBar"), QStringLiteral("CDiagramLinkBar"), 32834, QStringLiteral("Link Bar"), PaletteTab::Web, 1,
         QStringLiteral("Link Bar"), QStringLiteral("Home, Products, About, Contact"),
         {240, 20}, {20, 20}, {-1, -1}, MarkerSet::LeftRight, FIELD_SINGLE_LINE_TEXT,
         &Create<CDiagramLinkBar>},
        {ControlKindId::VLinkBar, QStringLiteral("VLinkBar"), QStringLiteral("CDiagramVLinkBar"), 32835, QStringLiteral("Vertical Link Bar"), PaletteTab::Web, 2,
         QStringLiteral("Vertical Link Bar"), QStringLiteral("Home\r\nProducts\r\nAbout\r\nContact"),
         {72, 90}, {20, 20}, {-1, -1}, MarkerSet::All, FIELD_MULTI_LINE_TEXT,
         &Create<CDiagramVLinkBar>},
        {ControlKindId::Breadcrumb, QStringLiteral("Breadcrumb"), QStringLiteral("CDiagramBreadcrumb"), 32852, QStringLiteral("Breadcrumb"), PaletteTab::Web, 3,
         QStringLiteral("Breadcrumb"), QStringLiteral("Home, Products, Abc, Features"),
         {260, 20}, {20, 20}, {-1, -1}, MarkerSet::LeftRight, FIELD_SINGLE_LINE_TEXT,
         &Create<CDiagramBreadcrumb>},
        {ControlKindId::Title, QStringLiteral("Title"), QStringLiteral("CDiagramTitle"), 32836, QStringLiteral("Title"), PaletteTab::Web, 4,
         QStringLiteral("Title"), QStringLiteral("Title"),
         {140, 30}, {20, 20}, {-1, -1}, MarkerSet::LeftRight, FIELD_SINGLE_LINE_TEXT,
         &Create<CDiagramTitle>},
        {ControlKindId::Table, QStringLiteral("Table"), QStringLiteral("CDiagramTable"), 32828, QStringLiteral("Table"), PaletteTab::Web, 5,
         QStringLiteral("Table"), QStringLiteral("Header A, Header B, Header C\r\nItem 1A, Item 1B, Item 1C\r\nItem 2A, Item 2B, Item 2C"),
         {256, 24}, {20, 24}, {-1, -1}, MarkerSet::LeftRight, FIELD_MULTI_LINE_TEXT,
         &Create<CDiagramTable>},
        {ControlKindId::BrowserWindow, QStringLiteral("BrowserWindow"), QStringLiteral("CDiagramBrowserWindow"), 32860, QStringLiteral("Browser Window"), PaletteTab::Web, 6,
         QStringLiteral("Browser Window"), QStringLiteral("http://"),
         {260, 120}, {120, 24}, {-1, -1}, MarkerSet::All, FIELD_SINGLE_LINE_TEXT,
         &Create<CDiagramBrowserWindow>},
        {ControlKindId::HLine, QStringLiteral("HLine"), QStringLiteral("CDiagramHLine"), 32839, QStringLiteral("Line"), PaletteTab::Shape, 0,
         QStringLiteral("Line"), QStringLiteral("Line"),
         {64, 6}, {12, 6}, {-1, 6}, MarkerSet::LeftRight, FIELDS_NONE,
         &Create<CDiagramHLine>},
        {ControlKindId::VLine, QStringLiteral("VLine"), QStringLiteral("CDiagramVLine"), 32840, QStringLiteral("Vertical Line"), PaletteTab::Shape, 1,
         QStringLiteral("Vertical Line"), QStringLiteral("Vertical Line"),
         {6, 64}, {6, 12}, {6, -1}, MarkerSet::TopBottom, FIELDS_NONE,
         &Create<CDiagramVLine>},
        {ControlKindId::Rectangle, QStringLiteral("Rectangle"), QStringLiteral("CDiagramRectangle"), 32841, QStringLiteral("Rectangle"), PaletteTab::Shape, 2,
         QStringLiteral("Rectangle"), QStringLiteral("Rectangle"),
         {90, 70}, {20, 20}, {-1, -1}, MarkerSet::All, FIELDS_NONE,
         &Create<CDiagramRectangle>},
        {ControlKindId::Image, QStringLiteral("Image"), QStringLiteral("CDiagramImage"), 32842, QStringLiteral("Image"), PaletteTab::Media, 0,
         QStringLiteral("Image"), QStringLiteral("Image"),
         {90, 70}, {20, 20}, {-1, -1}, MarkerSet::All, FIELDS_NONE,
         &Create<CDiagramImage>},
        {ControlKindId::LineChart, QStringLiteral("LineChart"), QStringLiteral("CDiagramLineChart"), 32843, QStringLiteral("Line Chart"), PaletteTab::Media, 1,
         QStringLiteral("Line Chart"), QStringLiteral("Line Chart"),
         {90, 70}, {20, 20}, {-1, -1}, MarkerSet::All, FIELDS_NONE,
         &Create<CDiagramLineChart>},
        {ControlKindId::BarChart, QStringLiteral("BarChart"), QStringLiteral("CDiagramBarChart"), 32847, QStringLiteral("Bar Chart"), PaletteTab::Media, 2,
         QStringLiteral("Bar Chart"), QStringLiteral("Bar Chart"),
         {90, 70}, {20, 20}, {-1, -1}, MarkerSet::All, FIELDS_NONE,
         &Create<CDiagramBarChart>},
        {ControlKindId::ColumnChart, QStringLiteral("ColumnChart"), QStringLiteral("CDiagramColumnChart"), 32848, QStringLiteral("Column Chart"), PaletteTab::Media, 3,
         QStringLiteral("Column Chart"), QStringLiteral("Column Chart"),
         {70, 70}, {20, 20}, {-1, -1}, MarkerSet::All, FIELDS_NONE,
         &Create<CDiagramColumnChart>},
        {ControlKindId::PieChart, QStringLiteral("PieChart"), QStringLiteral("CDiagramPieChart"), 32849, QStringLiteral("Pie Chart"), PaletteTab::Media, 4,
         QStringLiteral("Pie Chart"), QStringLiteral("Pie Chart"),
         {70, 70}, {20, 20}, {-1, -1}, MarkerSet::All, FIELDS_NONE,
         &Create<CDiagramPieChart>},
        {ControlKindId::Slider, QStringLiteral("Slider"), QStringLiteral("CDiagramSlider"), 32822, QStringLiteral("Horizontal Slider"), PaletteTab::Media, 5,
         QStringLiteral("Horizontal Slider"), QStringLiteral("Horizontal Slider"),
         {136, 16}, {32, 16}, {-1, 16}, MarkerSet::LeftRight, FIELDS_NONE,
         &Create<CDiagramSlider>},
        {ControlKindId::VSlider, QStringLiteral("VSlider"), QStringLiteral("CDiagramVSlider"), 32823, QStringLiteral("Vertical Slider"), PaletteTab::Media, 6,
         QStringLiteral("Vertical Slider"), QStringLiteral("Vertical Slider"),
         {16, 136}, {16, 32}, {16, -1}, MarkerSet::TopBottom, FIELDS_NONE,
         &Create<CDiagramVSlider>},
        {ControlKindId::ProgressBar, QStringLiteral("ProgressBar"), QStringLiteral("CDiagramProgressBar"), 32831, QStringLiteral("Progress Bar"), PaletteTab::Media, 7,
         QStringLiteral("Progress Bar"), QStringLiteral("Progress Bar"),
         {136, 16}, {32, 16}, {-1, 16}, MarkerSet::LeftRight, FIELDS_NONE,
         &Create<CDiagramProgressBar>},
        {ControlKindId::Playback, QStringLiteral("Playback"), QStringLiteral("CDiagramPlayback"), 32857, QStringLiteral("Playback"), PaletteTab::Media, 8,
         QStringLiteral("Playback"), QStringLiteral("Playback"),
         {62, 20}, {62, 20}, {62, 20}, MarkerSet::LeftRight, FIELDS_NONE,
         &Create<CDiagramPlayback>},
        {ControlKindId::VideoPlayer, QStringLiteral("VideoPlayer"), QStringLiteral("CDiagramVideoPlayer"), 32858, QStringLiteral("Video Player"), PaletteTab::Media, 9,
         QStringLiteral("Video Player"), QStringLiteral("Video Player"),
         {150, 130}, {80, 20}, {-1, -1}, MarkerSet::All, FIELDS_NONE,
         &Create<CDiagramVideoPlayer>},
        {ControlKindId::StreetMap, QStringLiteral("StreetMap"), QStringLiteral("CDiagramStreetMap"), 32854, QStringLiteral("Street Map"), PaletteTab::Media, 10,
         QStringLiteral("Street Map"), QStringLiteral("Street Map"),
         {160, 140}, {20, 20}, {-1, -1}, MarkerSet::All, FIELDS_NONE,
         &Create<CDiagramStreetMap>},
        {ControlKindId::Webcam, QStringLiteral("Webcam"), QStringLiteral("CDiagramWebcam"), 32853, QStringLiteral("Webcam"), PaletteTab::Media, 11,
         QStringLiteral("Webcam"), QStringLiteral("Webcam"),
         {110, 90}, {20, 20}, {-1, -1}, MarkerSet::All, FIELDS_NONE,
         &Create<CDiagramWebcam>},
        {ControlKindId::StickyNote, QStringLiteral("StickyNote"), QStringLiteral("CDiagramStickyNote"), 32845, QStringLiteral("Sticky Note"), PaletteTab::Markup, 0,
         QStringLiteral("Sticky Note"), QStringLiteral("Sticky Note"),
         {160, 40}, {20, 20}, {-1, -1}, MarkerSet::All, FIELD_MULTI_LINE_TEXT,
         &Create<CDiagramStickyNote>},
        {ControlKindId::RedX, QStringLiteral("RedX"), QStringLiteral("CDiagramRedX"), 32846, QStringLiteral("Red X"), PaletteTab::Markup, 1,
         QStringLiteral("Red X"), QStringLiteral("Red X"),
         {70, 70}, {20, 20}, {-1, -1}, MarkerSet::All, FIELDS_NONE,
         &Create<CDiagramRedX>},
    };
    // clang-format on
    return kinds;
}

QHash<QString, const ControlKind*> BuildNameIndex() {
    QHash<QString, const ControlKind*> index;
    for (const ControlKind& kind : ControlCatalogue()) {
        index.insert(kind.kindName, &kind);
    }
    // Files may name the tab control by its class's plural.
    index.insert(QStringLiteral("Tabs"), &ControlCatalogue()[static_cast<size_t>(ControlKindId::Tab)]);
    return index;
}

} // namespace

const std::vector<ControlKind>& ControlCatalogue() {
    static const std::vector<ControlKind> catalogue = BuildCatalogue();
    return catalogue;
}

const ControlKind* FindControlKind(const QString& kindName) {
    static const QHash<QString, const ControlKind*> index = BuildNameIndex();
    return index.value(kindName, nullptr);
}

const ControlKind* FindControlKindByCommand(int commandId) {
    for (const ControlKind& kind : ControlCatalogue()) {
        if (kind.commandId == commandId) {
            return &kind;
        }
    }
    return nullptr;
}

CDiagramEntity* CreateEntityForKind(const EntityRecord& record) {
    const ControlKind* kind = FindControlKind(record.kindName);
    return kind != nullptr ? CreateEntityOfKind(*kind, record) : nullptr;
}

CDiagramEntity* CreateEntityOfKind(const ControlKind& kind, const EntityRecord& record) {
    std::unique_ptr<CDiagramEntity> entity(kind.create());
    if (!entity->AssignRecord(record)) {
        return nullptr;
    }
    // A control read from a file keeps its dialog and writes its text again.
    entity->m_record.hasProperties = kind.HasProperties() ? 1 : 0;
    return entity.release();
}
