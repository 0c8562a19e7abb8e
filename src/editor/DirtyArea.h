#pragma once

#include "platform/Geometry.h"

#include <QRegion>
#include <vector>

// The parts of a window that must be drawn again, kept as a few rectangles:
// ones that overlap or lie close are merged, so that a paint walks the
// entities once per rectangle and a handful of rectangles stays a handful.
class CDirtyArea {
public:
    // Adds a rectangle, clipped to the window; empty ones are dropped.
    void Add(CRect rect, CRect window);
    void Clear() { m_rects.clear(); }
    bool IsEmpty() const { return m_rects.empty(); }
    const std::vector<CRect>& Rects() const { return m_rects; }
    QRegion Region() const;
    // True when the rectangles cover so much of the window that drawing
    // the whole window is about as cheap.
    bool IsMostOf(CRect window) const;

private:
    static constexpr size_t kMaxRects = 8;
    std::vector<CRect> m_rects;
};
