#pragma once

#include "platform/Geometry.h"

#include <QString>

class CDiagramEditor;

// The zoom steps of the View menu: a ladder of familiar factors from 10 % to
// the canvas's largest zoom. The canvas's own keypad keys keep their fine
// steps; from any factor they leave, the ladder goes on to the next rung up
// or down. Zooming keeps a point of the page where it was on the screen: the
// window's centre for the menu, the pointer for the wheel and pinches.
class CViewZoom {
public:
    static constexpr double kSmallestStep = 0.1;

    static void ZoomIn(CDiagramEditor& view);
    static void ZoomOut(CDiagramEditor& view);
    static void ActualSize(CDiagramEditor& view);
    // The whole mockup (from the page's origin to its farthest control) in
    // the window, scrolled home; an empty mockup is shown at actual size.
    static void ZoomToFit(CDiagramEditor& view);
    // Zooms to `zoom` (clamped as the canvas clamps it) so that the page
    // point under the window point stays under it, as far as the scroll
    // bars can reach.
    static void ZoomAround(CDiagramEditor& view, double zoom, CPoint windowPoint);
    // Ctrl+wheel: whole notches (120 each) climb or descend the ladder one
    // rung per notch; the finer deltas of high-resolution wheels and
    // touchpads zoom by a factor in proportion to the delta.
    static void ZoomByWheel(CDiagramEditor& view, int delta, CPoint windowPoint);
    // A pinch: the factor changes by `change` (0.1 is 10 % larger).
    static void ZoomByPinch(CDiagramEditor& view, double change, CPoint windowPoint);
    static bool CanZoomIn(const CDiagramEditor& view);
    static bool CanZoomOut(const CDiagramEditor& view);

    // The rung above or below a zoom factor.
    static double StepIn(double zoom, double largest);
    static double StepOut(double zoom);
    // The zoom `delta` of a wheel reaches from `zoom`.
    static double WheelStep(double zoom, int delta, double largest);
    // The factor at which extent fits into client, between the smallest step
    // and largest.
    static double FitFactor(CSize extent, CSize client, double largest);
    // "100%" for 1.0.
    static QString PercentText(double zoom);
};
