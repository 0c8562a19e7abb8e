#include "editor/CanvasView.h"

#include "editor/DiagramEditor.h"
#include "model/DiagramEntity.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

CanvasView CanvasView::Of(const CDiagramEditor& editor) {
    return {CPoint(editor.GetHScroll(), editor.GetVScroll()),
            editor.GetDrawingZoom(),
            editor.GetVirtualSize(),
            editor.GetClientRect(),
            editor.IsPageSelected(),
            editor.IsPanning(),
            editor.GetInteractMode() == MODE_RUBBERBANDING,
            editor.IsPictureScaled()};
}

CRect CanvasView::AreaOf(CDiagramEntity& entity) const {
    // A table's height follows its drawing.
    entity.FitToDrawing(pictureScaled ? 1.0 : zoom);
    CRect area = entity.GetDeviceRect(zoom);
    area.NormalizeRect();
    area.OffsetRect(-scroll.x, -scroll.y);
    // The markers reach half a marker beyond the rectangle, and frames a
    // pixel or two beyond their edges, which a scaled picture scales too.
    const CSize marker = entity.GetMarkerSize();
    const int reach = pictureScaled ? static_cast<int>(std::ceil(3.0 * std::max(zoom, 1.0))) : 3;
    area.InflateRect(std::abs(marker.cx / 2) + reach, std::abs(marker.cy / 2) + reach);
    return area;
}
