/*
 * Computes zoom factors from a fixed ladder of rungs, wheel deltas, pinch changes and
 * fit-to-window sizes, and applies them to a CDiagramEditor. It applies them through ZoomAround,
 * which rescrolls so that a chosen window point keeps showing the same page point. Menu steps zoom
 * about the client centre, and the wheel and pinches zoom about the pointer. ActualSize and
 * ZoomToFit set the factor directly, and ZoomToFit also scrolls to the origin. Every function is
 * static and keeps no state between calls.
 */
#include "view/ViewZoom.h"

#include "editor/DiagramEditor.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::array kSteps{0.1, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0, 10.0};

// Factors this close count as the same rung, so that 0.75 reached by
// adding the canvas's fine steps is not "below" 0.75.
constexpr double kTolerance = 1e-6;

// A wheel notch, in the units of the wheel's delta.
constexpr int kNotch = 120;

// A fine wheel delta of this many units doubles the zoom (four notches'
// worth of fine scrolling).
constexpr double kDeltaPerDoubling = 4.0 * kNotch;

// The snapshot's margin: the fitted picture shows what a snapshot shows.
constexpr int kFitMargin = 2;

} // namespace

double CViewZoom::StepIn(double zoom, double largest) {
    for (double step : kSteps) {
        // Examples: from 0.8 with largest 4 the next rung is 1.0. From 5.0 it is 6.0, capped to 4.
        // From 10.0 no rung is higher, so largest is returned.
        if (step > zoom + kTolerance) {
            return std::min(step, largest);
        }
    }
    return largest;
}

double CViewZoom::StepOut(double zoom) {
    for (auto step = kSteps.rbegin(); step != kSteps.rend(); ++step) {
        // Examples: from 0.3 this gives 0.25. From 0.1 or below no rung is lower, and the floor
        // 0.1 is returned.
        if (*step < zoom - kTolerance) {
            return *step;
        }
    }
    return kSmallestStep;
}

double CViewZoom::WheelStep(double zoom, int delta, double largest) {
    // Whole notches step the ladder. Delta 240 from 1.0 goes 1.25 then 1.5, and delta -120 takes
    // one rung down. Delta 0 also lands here and returns zoom unchanged.
    if (delta % kNotch == 0) {
        for (int notch = 0; notch < std::abs(delta / kNotch); ++notch) {
            zoom = delta > 0 ? StepIn(zoom, largest) : StepOut(zoom);
        }
        return zoom;
    }
    // Example: delta 60 gives 2^(60/480), about 1.09, so 1.0 becomes about 1.09; delta -480 halves
    // the zoom. Taking the max of largest and the smallest step keeps clamp's low bound below its
    // high bound even when largest is under 0.1.
    const double factor = std::pow(2.0, delta / kDeltaPerDoubling);
    return std::clamp(zoom * factor, kSmallestStep, std::max(largest, kSmallestStep));
}

double CViewZoom::FitFactor(CSize extent, CSize client, double largest) {
    // An empty or negative size would divide by zero or fit nothing, so it returns 1.0 instead.
    if (extent.cx <= 0 || extent.cy <= 0 || client.cx <= 0 || client.cy <= 0) {
        return 1.0;
    }
    // Example: extent 400x300 in a 600x600 client gives min(600/402, 600/302), which is about
    // 1.49, limited by the width.
    const double factor = std::min(static_cast<double>(client.cx) / (extent.cx + kFitMargin),
                                   static_cast<double>(client.cy) / (extent.cy + kFitMargin));
    return std::clamp(factor, kSmallestStep, std::max(largest, kSmallestStep));
}

QString CViewZoom::PercentText(double zoom) {
    return QStringLiteral("%1%").arg(std::lround(zoom * 100.0));
}

bool CViewZoom::CanZoomIn(const CDiagramEditor& view) {
    // The tolerance counts a factor within 1e-6 of the maximum as already at it, so the command
    // disables there.
    return view.GetZoom() < view.m_zoomMax - kTolerance;
}

bool CViewZoom::CanZoomOut(const CDiagramEditor& view) {
    return view.GetZoom() > kSmallestStep + kTolerance;
}

namespace {

CPoint CentreOf(const CDiagramEditor& view) {
    const CRect client = view.GetClientRect();
    return {client.Width() / 2, client.Height() / 2};
}

} // namespace

void CViewZoom::ZoomIn(CDiagramEditor& view) {
    ZoomAround(view, StepIn(view.GetZoom(), view.m_zoomMax), CentreOf(view));
}

void CViewZoom::ZoomOut(CDiagramEditor& view) {
    ZoomAround(view, StepOut(view.GetZoom()), CentreOf(view));
}

void CViewZoom::ZoomAround(CDiagramEditor& view, double zoom, CPoint windowPoint) {
    const double before = view.GetDrawingZoom();
    // The window point is turned into page coordinates with the drawing zoom before SetZoom, and
    // the scroll is rebuilt with the drawing zoom read after it. Example: window point (100,50)
    // with scroll (0,0) at 1.0 is page (100,50). At 2.0 the scroll becomes (100,50), so that page
    // point stays at window (100,50).
    const double pageX = (windowPoint.x + view.GetHScroll()) / before;
    const double pageY = (windowPoint.y + view.GetVScroll()) / before;
    view.SetZoom(zoom);
    const double after = view.GetDrawingZoom();
    view.SetHScroll(RoundToInt(pageX * after - windowPoint.x));
    view.SetVScroll(RoundToInt(pageY * after - windowPoint.y));
}

void CViewZoom::ZoomByWheel(CDiagramEditor& view, int delta, CPoint windowPoint) {
    ZoomAround(view, WheelStep(view.GetZoom(), delta, view.m_zoomMax), windowPoint);
}

void CViewZoom::ZoomByPinch(CDiagramEditor& view, double change, CPoint windowPoint) {
    const double zoom = std::clamp(view.GetZoom() * (1.0 + change), kSmallestStep,
                                   std::max(view.m_zoomMax, kSmallestStep));
    ZoomAround(view, zoom, windowPoint);
}

void CViewZoom::ActualSize(CDiagramEditor& view) {
    view.SetZoom(1.0);
}

void CViewZoom::ZoomToFit(CDiagramEditor& view) {
    view.SetZoom(FitFactor(view.GetObjectsExtent(), view.GetClientRect().Size(), view.m_zoomMax));
    view.SetHScroll(0);
    view.SetVScroll(0);
}
