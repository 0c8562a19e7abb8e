#pragma once

#include "platform/PainterDC.h"

// A painter surface that measures text exactly as the real one on the same
// device does but turns no primitive into pixels. Running pictures on it is
// a cheap way to learn the state each leaves on the surface for the next.
class CMeasuringDC : public CPainterDC {
public:
    explicit CMeasuringDC(QPaintDevice* device) : CPainterDC(device) {}

    using CDC::Ellipse;
    using CDC::FillSolidRect;
    using CDC::Rectangle;

    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void RoundRect(int, int, int, int, int, int) override {}
    void Pie(int, int, int, int, int, int, int, int) override {}
    void Arc(int, int, int, int, int, int, int, int) override {}
    void FillSolidRect(const CRect&, COLORREF) override {}
    void DrawFocusRect(const CRect&) override {}
    int DrawText(const QString&, const CRect&, unsigned) override { return 0; }
    void DrawIcon(int, int, const CIcon&, int, int) override {}

protected:
    void DrawLine(CPoint, CPoint) override {}
};
