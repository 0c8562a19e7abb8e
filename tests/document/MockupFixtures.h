/*
 * Builds controls for the document tests the way the file reader does: a ControlSpec fills an
 * EntityRecord, the catalogue makes the entity, and AddControl appends it. FillExampleMockup and
 * ExampleMockupText describe the same three controls, once as entities and once as the text the
 * writer gives for them, so one cannot change without the other.
 */
#pragma once

#include "controls/ControlCatalogue.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <QString>

// One control to add through the catalogue, as the reader would.
struct ControlSpec {
    QString kind;
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    QString text;
    int group = 0;
    int horizontalScrollBar = 0;
    int verticalScrollBar = 0;
};

// Returns null and adds nothing when the catalogue has no entity for the kind, so callers can
// check the pointer or the container count.
inline CDiagramEntity* AddControl(CDiagramEntityList& container, const ControlSpec& spec) {
    EntityRecord record;
    record.kindName = spec.kind;
    record.left = spec.left;
    record.top = spec.top;
    record.right = spec.right;
    record.bottom = spec.bottom;
    record.text = spec.text;
    record.group = spec.group;
    record.horizontalScrollBar = spec.horizontalScrollBar;
    record.verticalScrollBar = spec.verticalScrollBar;
    CDiagramEntity* entity = CreateEntityForKind(record);
    if (entity != nullptr) {
        container.Add(entity);
    }
    return entity;
}

// The mockup example: a button, a list box with a vertical scroll bar and a
// line that forms group 2 with the list box.
inline void FillExampleMockup(CDiagramEntityList& container) {
    AddControl(container, {"Button", 40, 30, 115, 53, "OK"});
    AddControl(container, {"ListBox", 40, 70, 160, 150, "Item 1\r\nItem 2\r\nItem 3", 2, 0, 1});
    AddControl(container, {"HLine", 10, 160, 210, 166, "", 2});
}

// Edges are stored as left, top, width and height: the button's 40..115 by 30..53 becomes width 75
// and height 23. Line breaks in the text appear as %0D%0A. The line is a kind without properties
// and is written as an empty element, though it shares group 2.
inline const char* ExampleMockupText() {
    return "<skelvar version=\"1.0\" encoding=\"UTF-8\"><controls>"
           "<control type=\"Button\" left=\"40\" top=\"30\" width=\"75\" height=\"23\" group=\"0\">"
           "<properties><text>OK</text></properties></control>"
           "<control type=\"ListBox\" left=\"40\" top=\"70\" width=\"120\" height=\"80\" group=\"2\">"
           "<properties><text>Item 1%0D%0AItem 2%0D%0AItem 3</text><vscrollbar>true</vscrollbar>"
           "</properties></control>"
           "<control type=\"HLine\" left=\"10\" top=\"160\" width=\"200\" height=\"6\" group=\"2\"/>"
           "</controls></skelvar>";
}
