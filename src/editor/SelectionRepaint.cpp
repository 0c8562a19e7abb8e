#include "editor/SelectionRepaint.h"

#include "editor/DiagramEditor.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

namespace {

// Past this many selected entities in the window, drawing the whole window
// is as cheap as drawing their areas.
constexpr size_t kMostAreas = 64;

} // namespace

CSelectionRepaint::CSelectionRepaint(CDiagramEditor& editor)
    : m_editor(editor), m_before(CanvasView::Of(editor)) {
    ++m_editor.m_partialRepaints;
    // A picture that is due whole anyway needs no notes.
    m_worthIt = m_editor.m_backBufferCurrent && NoteSelectedAreas();
}

CSelectionRepaint::~CSelectionRepaint() {
    --m_editor.m_partialRepaints;
    if (!m_worthIt || CanvasView::Of(m_editor) != m_before || !NoteSelectedAreas()) {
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

bool CSelectionRepaint::NoteSelectedAreas() {
    for (CDiagramEntity* entity : m_editor.GetDiagramEntityContainer()->SelectedEntities()) {
        const CRect area = m_before.AreaOf(*entity);
        if (!m_before.Shows(area)) {
            continue;
        }
        if (m_areas.size() == kMostAreas) {
            return false;
        }
        m_areas.push_back(area);
    }
    return true;
}
