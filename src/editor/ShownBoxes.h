#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

class CDiagramEntity;
class CDiagramEntityList;

// How far each entity of a container reaches on the canvas at one zoom,
// kept in z-order in one compact array. A paint picks the entities it must
// draw from here instead of fetching every entity from memory, which on a
// large mockup costs more than drawing the few that the window shows. The
// boxes stay true while the container's content revision and the zoom do.
class CShownBoxes {
public:
    // An entity's device rectangle at a zoom, normalized and widened by the
    // selection markers (half a marker) and by `frameReach`, the pixels a
    // frame or the rounding of an edge can reach beyond it.
    struct Box {
        Box(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}
        explicit Box(const CRect& rect) : Box(rect.left, rect.top, rect.right, rect.bottom) {}
        double left;
        double top;
        double right;
        double bottom;
    };

    static Box BoxOf(const CDiagramEntity& entity, double zoom, double frameReach);
    // Whether anything drawn within the box can fall inside `area`. A box
    // with NaN edges reaches everywhere: the entity decides what it draws.
    static bool Reaches(const Box& box, const CRect& area) { return Reaches(box, Box(area)); }
    static bool Reaches(const Box& box, const Box& area) {
        return !(box.left >= area.right || box.right <= area.left || box.top >= area.bottom ||
                 box.bottom <= area.top);
    }

    // Makes the boxes those of the container's entities as drawn at `zoom`,
    // each entity fitted to its drawing at `fitZoom` first (a table's height
    // follows its rows), unless they already are.
    void Update(const CDiagramEntityList& container, double fitZoom, double zoom, double frameReach);

    // Calls visit(entity), back to front, for every entity whose box reaches
    // `area` and, when `areas` holds more than one rectangle, one of those.
    template <class Visit>
    void ForEachReaching(const CRect& area, const std::vector<CRect>& areas, const Visit& visit) const {
        // Taken once here: `visit` may write anywhere, as far as the
        // compiler knows, so it would read the area again for every box.
        const Box bounds(area);
        for (size_t i = 0; i < m_boxes.size(); ++i) {
            const Box& box = m_boxes[i];
            if (Reaches(box, bounds) && (areas.size() <= 1 || ReachesAny(box, areas))) {
                visit(m_entities[i]);
            }
        }
    }

private:
    struct Key {
        const CDiagramEntityList* container;
        std::uint64_t revision;
        double fitZoom;
        double zoom;
        double frameReach;
        bool operator==(const Key&) const = default;
    };

    static bool ReachesAny(const Box& box, const std::vector<CRect>& areas);
    // Whether every box is still its entity's: an entity written to without
    // NoteChanged would be culled where it no longer is.
    bool MatchesEntities(double zoom, double frameReach) const;

    std::optional<Key> m_key;
    std::vector<Box> m_boxes;
    std::vector<CDiagramEntity*> m_entities; // beside the boxes, read only for those that reach
};
