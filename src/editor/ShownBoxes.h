#pragma once

#include "model/EntityWalk.h"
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
    // selection markers (half a marker) and by the pixels a frame or the
    // rounding of an edge can reach beyond it.
    struct Box {
        Box(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}
        explicit Box(const CRect& rect) : Box(rect.left, rect.top, rect.right, rect.bottom) {}
        double left;
        double top;
        double right;
        double bottom;
    };
    // How the entities are drawn: each fitted to its drawing at `fitZoom`
    // (a table's height follows its rows), drawn at `zoom`, its frames
    // reaching `frameReach` pixels beyond its rectangle.
    struct Scale {
        double fitZoom;
        double zoom;
        double frameReach;
        bool operator==(const Scale&) const = default;
    };

    static Box BoxOf(const CDiagramEntity& entity, const Scale& scale);
    // Whether anything drawn within the box can fall inside `area`. A box
    // with NaN edges reaches everywhere: the entity decides what it draws.
    static bool Reaches(const Box& box, const CRect& area) { return Reaches(box, Box(area)); }
    static bool Reaches(const Box& box, const Box& area) {
        return !(box.left >= area.right || box.right <= area.left || box.top >= area.bottom ||
                 box.bottom <= area.top);
    }

    // Calls visit(entity), back to front, for every entity of the container
    // whose box reaches `area` and, when `areas` holds more than one
    // rectangle, one of those. When the container or the scale changed
    // since the last call, every entity is fitted and its box made anew on
    // the way, in the one walk that the visit needs anyway.
    template <class Visit>
    void ForEachReaching(const CDiagramEntityList& container, const Scale& scale, const CRect& area,
                         const std::vector<CRect>& areas, const Visit& visit) {
        // Taken once here: `visit` may write anywhere, as far as the
        // compiler knows, so it would read all of these again for every box.
        const Box bounds(area);
        const bool oneArea = areas.size() <= 1;
        const auto visitIfReaching = [&](const Box& box, CDiagramEntity* entity) {
            if (Reaches(box, bounds) && (oneArea || ReachesAny(box, areas))) {
                visit(entity);
            }
        };
        if (IsCurrent(container, scale)) {
            const Box* const boxes = m_boxes.data();
            CDiagramEntity* const* const entities = m_entities.data();
            const size_t count = m_boxes.size();
            for (size_t i = 0; i < count; ++i) {
                visitIfReaching(boxes[i], entities[i]);
            }
            return;
        }
        StartAgain(container);
        ForEachEntityPrefetched(container, [&](CDiagramEntity* entity) {
            // Fitted first, so that an entity is culled by the rectangle it will draw.
            entity->FitToDrawing(scale.fitZoom);
            m_boxes.push_back(BoxOf(*entity, scale));
            m_entities.push_back(entity);
            visitIfReaching(m_boxes.back(), entity);
        });
        // Taken after the fitting, which may have changed some entities.
        m_key = Key{&container, container.GetContentRevision(), scale};
    }

private:
    struct Key {
        const CDiagramEntityList* container;
        std::uint64_t revision;
        Scale scale;
        bool operator==(const Key&) const = default;
    };

    static bool ReachesAny(const Box& box, const std::vector<CRect>& areas);
    bool IsCurrent(const CDiagramEntityList& container, const Scale& scale) const;
    void StartAgain(const CDiagramEntityList& container);
    // Whether every box is still its entity's: an entity written to without
    // NoteChanged would be culled where it no longer is.
    bool MatchesEntities(const Scale& scale) const;

    std::optional<Key> m_key;
    std::vector<Box> m_boxes;
    std::vector<CDiagramEntity*> m_entities; // beside the boxes, read only for those that reach
};
