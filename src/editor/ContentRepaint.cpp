#include "editor/ContentRepaint.h"

#include "editor/DiagramEditor.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

namespace {

// Comparing more entities than this costs about as much as drawing them.
constexpr size_t kMostShown = 4096;

} // namespace

CContentRepaint::CContentRepaint(CDiagramEditor& editor) : m_editor(editor), m_view(CanvasView::Of(editor)) {
    ++m_editor.m_partialRepaints;
    // A picture that is due whole anyway needs no notes.
    m_worthIt = m_editor.m_backBufferCurrent && NoteShownBefore();
}

CContentRepaint::~CContentRepaint() {
    --m_editor.m_partialRepaints;
    std::vector<ShownAfter> after;
    if (!m_worthIt || CanvasView::Of(m_editor) != m_view || !NoteShownAfter(after)) {
        m_editor.Redraw();
        return;
    }
    m_editor.RedrawAreas(ChangedAreas(after));
}

bool CContentRepaint::IsSame(const ShownBefore& before, const ShownAfter& after) {
    return before.selected == after.entity->IsSelected() && before.copy->HasSameContent(*after.entity);
}

bool CContentRepaint::NoteShownBefore() {
    // The entity may be deleted or replaced by the change; its stored copy,
    // shared with the undo history, stands for it.
    return m_view.ForEachShown(m_editor.EntitiesInWindow(), kMostShown, [this](CDiagramEntity* entity, CRect area) {
        m_before.push_back({entity->StoredCopy(), entity->IsSelected(), area});
    });
}

bool CContentRepaint::NoteShownAfter(std::vector<ShownAfter>& shown) const {
    return m_view.ForEachShown(m_editor.EntitiesInWindow(), kMostShown,
                               [&shown](CDiagramEntity* entity, CRect area) { shown.push_back({entity, area}); });
}

std::vector<CRect> CContentRepaint::ChangedAreas(const std::vector<ShownAfter>& after) const {
    // What is the same at the front and at the back of the two runs keeps
    // its place in the picture; only the run in between changed.
    size_t front = 0;
    while (front < m_before.size() && front < after.size() && IsSame(m_before[front], after[front])) {
        ++front;
    }
    size_t beforeEnd = m_before.size();
    size_t afterEnd = after.size();
    while (beforeEnd > front && afterEnd > front && IsSame(m_before[beforeEnd - 1], after[afterEnd - 1])) {
        --beforeEnd;
        --afterEnd;
    }
    std::vector<CRect> areas;
    for (size_t i = front; i < beforeEnd; ++i) {
        areas.push_back(m_before[i].area);
    }
    for (size_t i = front; i < afterEnd; ++i) {
        areas.push_back(after[i].area);
    }
    return areas;
}
