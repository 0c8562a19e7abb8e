#pragma once

#include "editor/CanvasView.h"

#include <memory>
#include <vector>

class CDiagramEditor;
class CDiagramEntity;

// Repaints after any change of the entities, such as an undo, by comparing
// the entities that show in the window before and after it: the run of them
// that differs in content, selection or order is drawn again, and what
// stays the same in front of and behind that run keeps its pixels. When the
// view changed meanwhile, or too much shows, the whole canvas is drawn again.
class CContentRepaint {
public:
    explicit CContentRepaint(CDiagramEditor& editor);
    ~CContentRepaint();
    CContentRepaint(const CContentRepaint&) = delete;
    CContentRepaint& operator=(const CContentRepaint&) = delete;

private:
    // An entity as it showed before the change.
    struct ShownBefore {
        std::shared_ptr<const CDiagramEntity> copy;
        bool selected;
        CRect area;
    };
    struct ShownAfter {
        const CDiagramEntity* entity;
        CRect area;
    };
    static bool IsSame(const ShownBefore& before, const ShownAfter& after);
    // False when more entities show than are worth comparing.
    bool NoteShownBefore();
    bool NoteShownAfter(std::vector<ShownAfter>& shown) const;
    std::vector<CRect> ChangedAreas(const std::vector<ShownAfter>& after) const;

    CDiagramEditor& m_editor;
    CanvasView m_view;
    bool m_worthIt = true;
    std::vector<ShownBefore> m_before;
};
