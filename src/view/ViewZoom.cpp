#include "view/ViewZoom.h"

#include "editor/DiagramEditor.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array kSteps{0.1, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0, 10.0};

// Factors this close count as the same rung, so that 0.75 reached by
// adding the canvas's fine steps is not "below" 0.75.
constexpr double kTolerance = 1e-6;

// The snapshot's margin: the fitted picture shows what a snapshot shows.
constexpr int kFitMargin = 2;

} // namespace

double CViewZoom::StepIn(double zoom, double largest) {
    for (double step : kSteps) {
        if (step > zoom + kTolerance) {
            return std::min(step, largest);
        }
    }
    return largest;
}

double CViewZoom::StepOut(double zoom) {
    for (auto step = kSteps.rbegin(); step != kSteps.rend(); ++step) {
        if (*step < zoom - kTolerance) {
            return *step;
        }
    }
    return kSmallestStep;
}

double CViewZoom::FitFactor(CSize extent, CSize client, double largest) {
    if (extent.cx <= 0 || extent.cy <= 0 || client.cx <= 0 || client.cy <= 0) {
        return 1.0;
    }
    const double factor = std::min(static_cast<double>(client.cx) / (extent.cx + kFitMargin),
                                   static_cast<double>(client.cy) / (extent.cy + kFitMargin));
    return std::clamp(factor, kSmallestStep, std::max(largest, kSmallestStep));
}

QString CViewZoom::PercentText(double zoom) {
    return QStringLiteral("%1%").arg(std::lround(zoom * 100.0));
}

bool CViewZoom::CanZoomIn(const CDiagramEditor& view) {
    return view.GetZoom() < view.m_zoomMax - kTolerance;
}

bool CViewZoom::CanZoomOut(const CDiagramEditor& view) {
    return view.GetZoom() > kSmallestStep + kTolerance;
}

void CViewZoom::ZoomIn(CDiagramEditor& view) {
    view.SetZoom(StepIn(view.GetZoom(), view.m_zoomMax));
}

void CViewZoom::ZoomOut(CDiagramEditor& view) {
    view.SetZoom(StepOut(view.GetZoom()));
}

void CViewZoom::ActualSize(CDiagramEditor& view) {
    view.SetZoom(1.0);
}

void CViewZoom::ZoomToFit(CDiagramEditor& view) {
    view.SetZoom(FitFactor(view.GetObjectsExtent(), view.GetClientRect().Size(), view.m_zoomMax));
    view.SetHScroll(0);
    view.SetVScroll(0);
}
