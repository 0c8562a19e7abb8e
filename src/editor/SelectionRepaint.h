#pragma once

#include "editor/CanvasView.h"

#include <vector>

class CDiagramEditor;

// Repaints after a change that only moves, resizes, selects, unselects,
// adds selected or deletes selected entities: it notes the window areas the
// selected entities cover when it is made and those they cover when it ends,
// and has the canvas draw only those again. When the view changed meanwhile
// (scrolling, zoom, the page, panning), the whole canvas is drawn again.
class CSelectionRepaint {
public:
    explicit CSelectionRepaint(CDiagramEditor& editor);
    ~CSelectionRepaint();
    CSelectionRepaint(const CSelectionRepaint&) = delete;
    CSelectionRepaint& operator=(const CSelectionRepaint&) = delete;

private:
    // False when the selected entities showing are too many to be worth it.
    bool NoteSelectedAreas();

    CDiagramEditor& m_editor;
    CanvasView m_before;
    bool m_worthIt = true;
    std::vector<CRect> m_areas;
};
