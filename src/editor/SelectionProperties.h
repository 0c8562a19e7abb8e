#pragma once

#include "editor/RestraintArea.h"

#include <QString>
#include <optional>
#include <vector>

class CDiagramEntity;

// A field of the selection that can be set to one value for every selected
// control at once.
enum class InspectorField { X, Y, Width, Height, Group, Text, HorizontalScrollBar, VerticalScrollBar };

// What the selected controls share, for a panel that shows and edits them.
// A field is offered when every selected control has it, and holds a value
// when they all agree; empty otherwise. X and Y are those of the blocks that
// move as one (a group, or a control of its own); the sizes are the controls'.
struct SelectionProperties {
    int count = 0;
    QString kind; // the name every selected control shares, else empty
    std::optional<int> x, y, width, height, group;
    bool hasText = false;
    bool multiLineText = false; // every one of them takes several lines
    std::optional<QString> text; // lines separated by CR LF, as entities keep them
    bool hasHorizontalScrollBar = false;
    bool hasVerticalScrollBar = false;
    std::optional<bool> horizontalScrollBar, verticalScrollBar;

    // Of the selected entities and the boxes of the blocks they form.
    static SelectionProperties Of(const std::vector<CDiagramEntity*>& entities, const std::vector<CanvasBox>& blocks);
};
