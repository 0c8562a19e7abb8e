/*
 * Point, size and rectangle value types, where a rectangle spans left up to but not including
 * right, and top up to but not including bottom. Edge arithmetic goes through the saturating
 * helpers of Numbers.h, so moving or growing a rectangle near the int limits clamps instead of
 * overflowing. No method normalizes by itself: an inverted rectangle stays inverted until
 * NormalizeRect is called.
 */
#pragma once

#include "platform/Numbers.h"

#include <algorithm>

// The three small value types of the drawing layer. They live together because
// they are used together everywhere and are too small to stand alone.

struct CPoint {
    int x = 0;
    int y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(int px, int py) : x(px), y(py) {}
    friend constexpr bool operator==(const CPoint&, const CPoint&) = default;
};

struct CSize {
    int cx = 0;
    int cy = 0;

    constexpr CSize() = default;
    constexpr CSize(int w, int h) : cx(w), cy(h) {}
    friend constexpr bool operator==(const CSize&, const CSize&) = default;
};

// A rectangle with exclusive right and bottom edges.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    friend constexpr bool operator==(const CRect&, const CRect&) = default;

    // Saturates: left INT_MIN and right INT_MAX give INT_MAX, not an overflow; an inverted
    // rectangle gives a negative width.
    int Width() const { return SaturatedSub(right, left); }
    int Height() const { return SaturatedSub(bottom, top); }
    CSize Size() const { return {Width(), Height()}; }
    CPoint TopLeft() const { return {left, top}; }
    CPoint BottomRight() const { return {right, bottom}; }
    // Zero-size and inverted rectangles both count as empty, so (5,5,5,9) is empty though not
    // null.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Exclusive edges: (0,0,10,10) holds (9,9) but not (10,5).
    bool PtInRect(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { *this = CRect(); }

    // Swaps each pair independently, e.g. (10,0,2,4) becomes (2,0,10,4).
    void NormalizeRect() {
        if (left > right) {
            std::swap(left, right);
        }
        if (top > bottom) {
            std::swap(top, bottom);
        }
    }

    void OffsetRect(int dx, int dy) {
        left = SaturatedAdd(left, dx);
        right = SaturatedAdd(right, dx);
        top = SaturatedAdd(top, dy);
        bottom = SaturatedAdd(bottom, dy);
    }

    // Each edge moves outward, so the width grows by 2*dx; negative values shrink and can invert
    // the rectangle.
    void InflateRect(int dx, int dy) {
        left = SaturatedSub(left, dx);
        top = SaturatedSub(top, dy);
        right = SaturatedAdd(right, dx);
        bottom = SaturatedAdd(bottom, dy);
    }

    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }

    // The intersection, or an empty rectangle when the two do not overlap.
    static CRect Intersection(const CRect& a, const CRect& b) {
        // (0,0,10,10) and (5,5,20,20) give (5,5,10,10); rectangles that only touch, such as
        // (0,0,5,5) and (5,0,9,5), give right == left, hence the all-zero result.
        CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
        return r.IsRectEmpty() ? CRect() : r;
    }
};
