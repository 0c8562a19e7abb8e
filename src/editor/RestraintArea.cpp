/*
 * Answers the canvas's placement and clamping questions against one rectangle, doing nothing when
 * unbounded. ClampBox and ClampOffset shift by the left and top overshoot first, then let the
 * right and bottom tests override that shift.
 */
#include "editor/RestraintArea.h"

CRestraintArea CRestraintArea::Within(const CanvasBox& limits) {
    CRestraintArea area;
    area.m_bounded = true;
    area.m_limits = limits;
    return area;
}

bool CRestraintArea::Allows(double x, double y) const {
    if (!m_bounded) {
        return true;
    }
    return x >= m_limits.left && x <= m_limits.right && y >= m_limits.top && y <= m_limits.bottom;
}

void CRestraintArea::ClampPoint(double& x, double& y) const {
    if (!m_bounded) {
        return;
    }
    // Written as two tests rather than std::clamp: limits may cross (margins
    // wider than the page) and must not reach undefined behaviour.
    if (x < m_limits.left) {
        x = m_limits.left;
    }
    // When the limits cross, the second test wins: left 100, right 50 and x 70 give 100, then 50.
    if (x > m_limits.right) {
        x = m_limits.right;
    }
    if (y < m_limits.top) {
        y = m_limits.top;
    }
    if (y > m_limits.bottom) {
        y = m_limits.bottom;
    }
}

CanvasBox CRestraintArea::ClampBox(CanvasBox box) const {
    if (!m_bounded) {
        return box;
    }
    double dx = 0.0;
    double dy = 0.0;
    if (box.left < m_limits.left) {
        dx = m_limits.left - box.left;
    }
    if (box.top < m_limits.top) {
        dy = m_limits.top - box.top;
    }
    // Tested with the left shift applied: limits 0 to 100 and a box from -10 to 120 give dx 10,
    // then 130 exceeds 100, so dx becomes -20 and the box spans -30 to 100.
    if (box.right + dx > m_limits.right) {
        dx = m_limits.right - box.right;
    }
    if (box.bottom + dy > m_limits.bottom) {
        dy = m_limits.bottom - box.bottom;
    }
    return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

void CRestraintArea::ClampOffset(const CanvasBox& box, double& dx, double& dy) const {
    if (!m_bounded) {
        return;
    }
    // E.g. a box from 10 to 30 moved by -20 within limits starting at 0 would reach -10, so dx
    // shrinks to -10.
    if (box.left + dx < m_limits.left) {
        dx = m_limits.left - box.left;
    }
    if (box.top + dy < m_limits.top) {
        dy = m_limits.top - box.top;
    }
    if (box.right + dx > m_limits.right) {
        dx = m_limits.right - box.right;
    }
    if (box.bottom + dy > m_limits.bottom) {
        dy = m_limits.bottom - box.bottom;
    }
}
