#include "editor/CanvasView.h"

#include "editor/DiagramEditor.h"
#include "model/DiagramEntity.h"

#include <cstdlib>

CanvasView CanvasView::Of(const CDiagramEditor& editor) {
    return {CPoint(editor.GetHScroll(), editor.GetVScroll()),
            editor.GetDrawingZoom(),
            editor.GetVirtualSize(),
            editor.GetClientRect(),
            editor.IsPageSelected(),
            editor.IsPanning(),
            editor.GetInteractMode() == MODE_RUBBERBANDING};
}

CRect CanvasView::AreaOf(CDiagramEntity& entity) const {
    // A table's height follows its drawing.
    entity.FitToDrawing(zoom);
    CRect area = entity.GetDeviceRect(zoom);
    area.NormalizeRect();
    area.OffsetRect(-scroll.x, -scroll.y);
    // The markers reach half a marker beyond the rectangle, and frames a
    // pixel or two beyond their edges.
    const CSize marker = entity.GetMarkerSize();
    area.InflateRect(std::abs(marker.cx / 2) + 3, std::abs(marker.cy / 2) + 3);
    return area;
}
