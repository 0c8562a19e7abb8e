#pragma once

#include "platform/Geometry.h"

#include <QString>

class CDiagramEntity;

// Every control kind, in palette order.
enum class ControlKindId {
    Button, StaticText, Edit, CheckBox, RadioButton, ComboBox, ListBox,
    Tree, DataGrid, Spin, DatePicker, Calendar, Tooltip, GroupBox, Tab, Accordion, PopupMenu, MenuBar,
    ToolBar, HScrollBar, VScrollBar, Window,
    Link, LinkBar, VLinkBar, Breadcrumb, Title, Table, BrowserWindow,
    HLine, VLine, Rectangle,
    Image, LineChart, BarChart, ColumnChart, PieChart, Slider, VSlider, ProgressBar, Playback, VideoPlayer,
    StreetMap, Webcam,
    StickyNote, RedX,
    Count
};

enum class PaletteTab { Common, Desktop, Web, Shape, Media, Markup };

// Which resize markers a kind keeps.
enum class MarkerSet { All, LeftRight, TopBottom };

// Fields of the property dialog a kind shows.
enum DialogField : unsigned {
    FIELDS_NONE = 0,
    FIELD_SINGLE_LINE_TEXT = 1u << 0,
    FIELD_MULTI_LINE_TEXT = 1u << 1,
    FIELD_VERTICAL_SCROLL_BAR = 1u << 2,
    FIELD_HORIZONTAL_SCROLL_BAR = 1u << 3,
};

// One row of the catalogue: everything the factory, the insert commands and
// the palette need to know about a kind.
struct ControlKind {
    ControlKindId id;
    QString kindName; // as stored in files
    int commandId; // the insert command
    PaletteTab tab; // the kinds of a tab follow one another in the catalogue
    QString name; // default name
    QString text; // default text
    CSize defaultSize;
    CSize minimumSize;
    CSize maximumSize; // -1 in a component: no limit that way
    MarkerSet markers;
    unsigned dialogFields;
    CDiagramEntity* (*create)();

    bool HasProperties() const { return dialogFields != FIELDS_NONE; }
    // The palette button's tooltip names the kind as a new control is named.
    const QString& Tooltip() const { return name; }
};
