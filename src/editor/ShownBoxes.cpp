#include "editor/ShownBoxes.h"

#include "model/EntityWalk.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstring>

CShownBoxes::Box CShownBoxes::BoxOf(const CDiagramEntity& entity, double zoom, double frameReach) {
    // Worked in doubles so that huge edges cannot overflow; NaN edges stay
    // NaN and compare false everywhere.
    const CSize marker = entity.GetMarkerSize();
    const double marginX = std::abs(marker.cx / 2) + frameReach;
    const double marginY = std::abs(marker.cy / 2) + frameReach;
    return {std::min(entity.GetLeft(), entity.GetRight()) * zoom - marginX,
            std::min(entity.GetTop(), entity.GetBottom()) * zoom - marginY,
            std::max(entity.GetLeft(), entity.GetRight()) * zoom + marginX,
            std::max(entity.GetTop(), entity.GetBottom()) * zoom + marginY};
}

bool CShownBoxes::ReachesAny(const Box& box, const std::vector<CRect>& areas) {
    return std::ranges::any_of(areas, [&box](const CRect& area) { return Reaches(box, area); });
}

void CShownBoxes::Update(const CDiagramEntityList& container, double fitZoom, double zoom, double frameReach) {
    if (m_key == Key{&container, container.GetContentRevision(), fitZoom, zoom, frameReach}) {
        Q_ASSERT_X(MatchesEntities(zoom, frameReach), "CShownBoxes::Update",
                   "an entity of the list changed without NoteChanged");
        return;
    }
    m_boxes.clear();
    m_entities.clear();
    m_boxes.reserve(static_cast<size_t>(container.GetCount()));
    m_entities.reserve(static_cast<size_t>(container.GetCount()));
    ForEachEntityPrefetched(container, [&](CDiagramEntity* entity) {
        // Fitted first, so that an entity is culled by the rectangle it will draw.
        entity->FitToDrawing(fitZoom);
        m_boxes.push_back(BoxOf(*entity, zoom, frameReach));
        m_entities.push_back(entity);
    });
    // Taken after the fitting, which may have changed some entities.
    m_key = Key{&container, container.GetContentRevision(), fitZoom, zoom, frameReach};
}

bool CShownBoxes::MatchesEntities(double zoom, double frameReach) const {
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const Box box = BoxOf(*m_entities[i], zoom, frameReach);
        // Compared bit for bit, so that NaN edges match themselves.
        if (std::memcmp(&box, &m_boxes[i], sizeof(Box)) != 0) {
            return false;
        }
    }
    return true;
}
