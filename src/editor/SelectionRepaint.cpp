#include "editor/SelectionRepaint.h"

#include "editor/DiagramEditor.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <cstdlib>

namespace {

// Past this many selected entities in the window, drawing the whole window
// is as cheap as drawing their areas.
constexpr size_t kMostAreas = 64;

} // namespace

CSelectionRepaint::CSelectionRepaint(CDiagramEditor& editor) : m_editor(editor), m_before(CurrentViewState()) {
    ++m_editor.m_selectionRepaints;
    m_worthIt = NoteSelectedAreas();
}

CSelectionRepaint::~CSelectionRepaint() {
    --m_editor.m_selectionRepaints;
    if (!m_worthIt || CurrentViewState() != m_before || !NoteSelectedAreas()) {
        m_editor.Redraw();
        return;
    }
    m_editor.RedrawAreas(m_areas);
    if (m_before.rubberBand) {
        // The band is drawn on the window, not into the picture: all of the
        // window is shown again to take it away.
        m_editor.viewport()->update();
    }
}

CSelectionRepaint::ViewState CSelectionRepaint::CurrentViewState() const {
    return {CPoint(m_editor.GetHScroll(), m_editor.GetVScroll()),
            m_editor.GetDrawingZoom(),
            m_editor.GetVirtualSize(),
            m_editor.GetClientRect(),
            m_editor.IsPageSelected(),
            m_editor.IsPanning(),
            m_editor.GetInteractMode() == MODE_RUBBERBANDING};
}

bool CSelectionRepaint::NoteSelectedAreas() {
    const double zoom = m_before.zoom;
    const CRect client = m_before.client;
    for (CDiagramEntity* entity : m_editor.GetDiagramEntityContainer()->SelectedEntities()) {
        // A table's height follows its drawing, so it is fitted as the paint will.
        entity->FitToDrawing(zoom);
        CRect area = entity->GetDeviceRect(zoom);
        area.NormalizeRect();
        area.OffsetRect(-m_before.scroll.x, -m_before.scroll.y);
        // The markers reach half a marker beyond the rectangle, and frames
        // a pixel or two beyond their edges.
        const CSize marker = entity->GetMarkerSize();
        area.InflateRect(std::abs(marker.cx / 2) + 3, std::abs(marker.cy / 2) + 3);
        if (CRect::Intersection(area, client).IsRectEmpty()) {
            continue;
        }
        if (m_areas.size() == kMostAreas) {
            return false;
        }
        m_areas.push_back(area);
    }
    return true;
}
