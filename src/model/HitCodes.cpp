/*
 * Maps hit codes to rectangle geometry: EdgesMovedBy tells which edges a marker drags,
 * MarkerCentre puts the marker on those edges or halfway along the others, and MarkerRect grows
 * that centre into a box. Saturating arithmetic keeps huge rectangles from overflowing.
 */
#include "model/HitCodes.h"

#include "platform/Numbers.h"

bool IsMarker(int hitCode) {
    return hitCode >= HIT_TOP_LEFT && hitCode <= HIT_RIGHT_MIDDLE;
}

MovedEdges EdgesMovedBy(int hitCode) {
    switch (hitCode) {
    case HIT_TOP_LEFT: return {true, true, false, false};
    case HIT_TOP_MIDDLE: return {false, true, false, false};
    case HIT_TOP_RIGHT: return {false, true, true, false};
    case HIT_BOTTOM_LEFT: return {true, false, false, true};
    case HIT_BOTTOM_MIDDLE: return {false, false, false, true};
    case HIT_BOTTOM_RIGHT: return {false, false, true, true};
    case HIT_LEFT_MIDDLE: return {true, false, false, false};
    case HIT_RIGHT_MIDDLE: return {false, false, true, false};
    default: return {};
    }
}

CPoint MarkerCentre(int hitCode, CRect rect) {
    const MovedEdges edges = EdgesMovedBy(hitCode);
    // Example: for rect (0,0,10,6) and HIT_TOP_MIDDLE only the top edge moves, so x is midX = 0 +
    // 10/2 = 5 and y is top = 0, giving (5,0).
    const int midX = SaturatedAdd(rect.left, rect.Width() / 2);
    const int midY = SaturatedAdd(rect.top, rect.Height() / 2);
    // A marker sits on the edges it moves, and halfway along an edge it leaves alone.
    const int x = edges.left ? rect.left : (edges.right ? rect.right : midX);
    const int y = edges.top ? rect.top : (edges.bottom ? rect.bottom : midY);
    return {x, y};
}

CRect MarkerRect(int hitCode, CRect rect, CSize size) {
    if (!IsMarker(hitCode)) {
        return {};
    }
    const CPoint centre = MarkerCentre(hitCode, rect);
    // An odd size loses a pixel: a width of 7 gives hw = 3 and a box 6 wide.
    const int hw = size.cx / 2;
    const int hh = size.cy / 2;
    return {SaturatedSub(centre.x, hw), SaturatedSub(centre.y, hh), SaturatedAdd(centre.x, hw),
            SaturatedAdd(centre.y, hh)};
}
