/*
 * Makes each entity's culling box and decides whether the cached boxes are still current: the
 * cache is keyed by container address, content revision and scale, and debug builds also check
 * each cached box against one made anew.
 */
#include "editor/ShownBoxes.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstring>

CShownBoxes::Box CShownBoxes::BoxOf(const CDiagramEntity& entity, const Scale& scale) {
    // Worked in doubles so that huge edges cannot overflow; NaN edges stay
    // NaN and compare false everywhere.
    const CSize marker = entity.GetMarkerSize();
    // Half the marker is an integer division, so a 7-pixel marker adds 3 before the frame reach.
    const double marginX = std::abs(marker.cx / 2) + scale.frameReach;
    const double marginY = std::abs(marker.cy / 2) + scale.frameReach;
    return {std::min(entity.GetLeft(), entity.GetRight()) * scale.zoom - marginX,
            std::min(entity.GetTop(), entity.GetBottom()) * scale.zoom - marginY,
            std::max(entity.GetLeft(), entity.GetRight()) * scale.zoom + marginX,
            std::max(entity.GetTop(), entity.GetBottom()) * scale.zoom + marginY};
}

bool CShownBoxes::ReachesAny(const Box& box, const std::vector<CRect>& areas) {
    return std::ranges::any_of(areas, [&box](const CRect& area) { return Reaches(box, area); });
}

bool CShownBoxes::IsCurrent(const CDiagramEntityList& container, const Scale& scale) const {
    if (m_key != Key{&container, container.GetContentRevision(), scale}) {
        return false;
    }
    // Q_ASSERT_X is compiled out of release builds, so this full recheck costs only in debug
    // builds.
    Q_ASSERT_X(MatchesEntities(scale), "CShownBoxes", "an entity of the list changed without NoteChanged");
    return true;
}

void CShownBoxes::StartAgain(const CDiagramEntityList& container) {
    // The key is dropped first and set only after a full walk, so a walk that stops early leaves
    // nothing taken as current.
    m_key.reset();
    m_boxes.clear();
    m_entities.clear();
    m_boxes.reserve(static_cast<size_t>(container.GetCount()));
    m_entities.reserve(static_cast<size_t>(container.GetCount()));
}

bool CShownBoxes::MatchesEntities(const Scale& scale) const {
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const Box box = BoxOf(*m_entities[i], scale);
        // Compared bit for bit, so that NaN edges match themselves.
        if (std::memcmp(&box, &m_boxes[i], sizeof(Box)) != 0) {
            return false;
        }
    }
    return true;
}
