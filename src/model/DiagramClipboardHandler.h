#pragma once

#include <memory>
#include <vector>

class CDiagramEntity;
class CDiagramEntityList;

// The entity clipboard. All handlers share one process-wide paste list of
// entity copies; it never touches the system clipboard. Destroying any
// handler empties the list, so closing a document empties the clipboard.
class CDiagramClipboardHandler {
public:
    using EntityCopies = std::vector<std::unique_ptr<CDiagramEntity>>;

    CDiagramClipboardHandler() = default;
    virtual ~CDiagramClipboardHandler();
    CDiagramClipboardHandler(const CDiagramClipboardHandler&) = delete;
    CDiagramClipboardHandler& operator=(const CDiagramClipboardHandler&) = delete;

    virtual void CopyEntity(const CDiagramEntity* entity);
    virtual void Paste(CDiagramEntityList* container);
    virtual void CopySelected(const CDiagramEntityList* container);
    virtual int GetPasteCount() const;
    virtual void ClearPaste();
    virtual EntityCopies& GetPasteList();

    // A handler of a container that is no document (the stand-in of a canvas
    // not yet bound to one) leaves the paste list alone when it goes.
    void KeepPasteListWhenDestroyed() { m_clearsPasteListWhenDestroyed = false; }

private:
    static EntityCopies& PasteList();
    static void AppendCopy(const CDiagramEntity* entity);

    bool m_clearsPasteListWhenDestroyed = true;
};
