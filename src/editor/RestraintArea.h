#pragma once

// A rectangle in canvas units with double edges, as entities store them.
struct CanvasBox {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// Where entities may go on the canvas: anywhere, or inside fixed limits (the
// virtual page, or the page inside its margins). The canvas asks it for the
// three clamps of its gestures and for whether a new entity may be placed.
class CRestraintArea {
public:
    static CRestraintArea Anywhere() { return CRestraintArea(); }
    static CRestraintArea Within(const CanvasBox& limits);

    bool IsBounded() const { return m_bounded; }
    const CanvasBox& Limits() const { return m_limits; }

    // Whether a new entity may be placed at this point (limits inclusive).
    bool Allows(double x, double y) const;
    // The dragged point of a resize, pulled into the limits.
    void ClampPoint(double& x, double& y) const;
    // A moved rectangle shifted back inside, keeping its size. Left and top
    // are tested first, so a rectangle wider than the area ends at the right.
    CanvasBox ClampBox(CanvasBox box) const;
    // Reduces an offset so that the box moved by it stays inside.
    void ClampOffset(const CanvasBox& box, double& dx, double& dy) const;

private:
    CRestraintArea() = default;

    bool m_bounded = false;
    CanvasBox m_limits;
};
