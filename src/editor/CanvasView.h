#pragma once

#include "platform/Geometry.h"

class CDiagramEditor;
class CDiagramEntity;

// Everything the canvas's picture depends on besides its entities: when it
// changes, the whole picture is drawn again.
struct CanvasView {
    CPoint scroll;
    double zoom = 1.0;
    CSize page;
    CRect client;
    bool pageSelected = false;
    bool panning = false;
    bool rubberBand = false;
    friend bool operator==(const CanvasView&, const CanvasView&) = default;

    static CanvasView Of(const CDiagramEditor& editor);
    // The window pixels the entity's picture and its markers may cover, as
    // it is drawn in this view. Fits it first, as a paint would.
    CRect AreaOf(CDiagramEntity& entity) const;
    bool Shows(const CRect& area) const { return !CRect::Intersection(area, client).IsRectEmpty(); }
};
