#include "editor/SelectionRepaint.h"

#include "editor/DiagramEditor.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <algorithm>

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
    // Both notes count toward the limit.
    return m_before.ForEachShown(m_editor.GetDiagramEntityContainer()->SelectedEntities(),
                                 kMostAreas - std::min(m_areas.size(), kMostAreas),
                                 [this](CDiagramEntity*, CRect area) { m_areas.push_back(area); });
}
