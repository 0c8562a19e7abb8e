#include "editor/DirtyArea.h"

#include <algorithm>

namespace {

CRect Union(const CRect& a, const CRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Window rectangles are clipped to the window, so areas fit in 64 bits.
long long Area(const CRect& rect) {
    return static_cast<long long>(rect.Width()) * rect.Height();
}

// Two rectangles are drawn as one when their union wastes little: one pass
// over the entities costs more than a few more pixels.
bool WorthMerging(const CRect& a, const CRect& b) {
    return Area(Union(a, b)) <= 2 * (Area(a) + Area(b));
}

} // namespace

void CDirtyArea::Add(CRect rect, CRect window) {
    rect = CRect::Intersection(rect, window);
    if (rect.IsRectEmpty()) {
        return;
    }
    // A merged rectangle may now be worth merging with another, so keep
    // folding until nothing merges.
    for (auto it = m_rects.begin(); it != m_rects.end();) {
        if (WorthMerging(*it, rect)) {
            rect = Union(*it, rect);
            m_rects.erase(it);
            it = m_rects.begin();
        } else {
            ++it;
        }
    }
    m_rects.push_back(rect);
    if (m_rects.size() > kMaxRects) {
        CRect all = m_rects.front();
        for (const CRect& r : m_rects) {
            all = Union(all, r);
        }
        m_rects.assign(1, all);
    }
}

QRegion CDirtyArea::Region() const {
    QRegion region;
    for (const CRect& rect : m_rects) {
        region += QRect(rect.left, rect.top, rect.Width(), rect.Height());
    }
    return region;
}

bool CDirtyArea::IsMostOf(CRect window) const {
    long long covered = 0;
    for (const CRect& rect : m_rects) {
        covered += Area(rect);
    }
    return covered * 2 > Area(window);
}
