#pragma once

#include "platform/Geometry.h"

#include <cstddef>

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
    bool pictureScaled = false;
    friend bool operator==(const CanvasView&, const CanvasView&) = default;

    static CanvasView Of(const CDiagramEditor& editor);
    // The window pixels the entity's picture and its markers may cover, as
    // it is drawn in this view. Fits it first, as a paint would.
    CRect AreaOf(CDiagramEntity& entity) const;
    bool Shows(const CRect& area) const { return !CRect::Intersection(area, client).IsRectEmpty(); }
    // Calls note(entity, area) for each of the entities that shows, in their
    // order; false, and stops, when more than `most` show.
    template <typename Entities, typename Note> bool ForEachShown(Entities&& entities, size_t most, Note note) const {
        size_t shown = 0;
        for (CDiagramEntity* entity : entities) {
            const CRect area = AreaOf(*entity);
            if (!Shows(area)) {
                continue;
            }
            if (shown++ == most) {
                return false;
            }
            note(entity, area);
        }
        return true;
    }
};
