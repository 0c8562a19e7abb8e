#pragma once

#include "platform/Geometry.h"

#include <QString>

class CDiagramEditor;

// The zoom steps of the View menu: a ladder of familiar factors from 10 % to
// the canvas's largest zoom. The canvas's own keypad keys and wheel keep
// their fine steps; from any factor they leave, the ladder goes on to the
// next rung up or down.
class CViewZoom {
public:
    static constexpr double kSmallestStep = 0.1;

    static void ZoomIn(CDiagramEditor& view);
    static void ZoomOut(CDiagramEditor& view);
    static void ActualSize(CDiagramEditor& view);
    // The whole mockup (from the page's origin to its farthest control) in
    // the window, scrolled home; an empty mockup is shown at actual size.
    static void ZoomToFit(CDiagramEditor& view);
    static bool CanZoomIn(const CDiagramEditor& view);
    static bool CanZoomOut(const CDiagramEditor& view);

    // The rung above or below a zoom factor.
    static double StepIn(double zoom, double largest);
    static double StepOut(double zoom);
    // The factor at which extent fits into client, between the smallest step
    // and largest.
    static double FitFactor(CSize extent, CSize client, double largest);
    // "100%" for 1.0.
    static QString PercentText(double zoom);
};
