#pragma once

#include "platform/Geometry.h"

// Hit codes: where a point lies on an entity (or on the page, whose handles
// sit where an entity's markers do).
enum HitCode {
    HIT_NONE = 0,
    HIT_BODY = 1,
    HIT_TOP_LEFT = 2,
    HIT_TOP_MIDDLE = 3,
    HIT_TOP_RIGHT = 4,
    HIT_BOTTOM_LEFT = 5,
    HIT_BOTTOM_MIDDLE = 6,
    HIT_BOTTOM_RIGHT = 7,
    HIT_LEFT_MIDDLE = 8,
    HIT_RIGHT_MIDDLE = 9,
};

// A resize marker (2..9), not the body or nothing.
bool IsMarker(int hitCode);

// The edges of a rectangle that dragging a marker moves.
struct MovedEdges {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    bool Any() const { return left || top || right || bottom; }
};

MovedEdges EdgesMovedBy(int hitCode);

// The centre of a marker on a rectangle: a corner or the middle of an edge,
// the middle found by truncating division. Meaningful for markers only.
CPoint MarkerCentre(int hitCode, CRect rect);

// A marker of `size` centred on its place on `rect`; an empty rectangle for
// anything but a marker.
CRect MarkerRect(int hitCode, CRect rect, CSize size);
