#include "model/DiagramClipboardHandler.h"

#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "platform/Numbers.h"

#include <QHash>

CDiagramClipboardHandler::EntityCopies& CDiagramClipboardHandler::PasteList() {
    static EntityCopies list;
    return list;
}

CDiagramClipboardHandler::~CDiagramClipboardHandler() {
    if (m_clearsPasteListWhenDestroyed) {
        ClearPaste();
    }
}

void CDiagramClipboardHandler::AppendCopy(const CDiagramEntity* entity) {
    std::unique_ptr<CDiagramEntity> copy(entity->CreateCopy());
    // The copy may outlive the document it came from, so it must not point at
    // that container; detached first, selecting it also cannot broadcast to
    // the document (which would mark it modified and cost a walk per copy).
    copy->m_container = nullptr;
    copy->Select(true);
    copy->MoveBy(10.0, 10.0);
    copy->SetGroup(entity->GetGroup());
    PasteList().push_back(std::move(copy));
}

void CDiagramClipboardHandler::CopyEntity(const CDiagramEntity* entity) {
    ClearPaste();
    if (entity != nullptr) {
        AppendCopy(entity);
    }
}

void CDiagramClipboardHandler::CopySelected(const CDiagramEntityList* container) {
    ClearPaste();
    if (container == nullptr) {
        return;
    }
    for (const CDiagramEntity* entity : container->SelectedEntities()) {
        AppendCopy(entity);
    }
}

void CDiagramClipboardHandler::Paste(CDiagramEntityList* container) {
    if (container == nullptr) {
        return;
    }
    // Pasted groups get fresh numbers so they never join a group that
    // already exists on the canvas.
    // Numbers are handed out in the order the groups first appear.
    QHash<int, int> newGroupOf;
    container->RaiseGroupCounterAboveGroups();
    for (const auto& copy : PasteList()) {
        const int group = copy->GetGroup();
        if (group != 0 && !newGroupOf.contains(group)) {
            g_groupCounter = SaturatedAdd(g_groupCounter, 1);
            newGroupOf.insert(group, g_groupCounter);
        }
    }
    const CDiagramEntityList::ChangeBatch batch(*container);
    for (const auto& copy : PasteList()) {
        CDiagramEntity* entity = copy->CreateCopy();
        entity->SetGroup(newGroupOf.value(copy->GetGroup(), 0));
        container->Add(entity);
    }
}

int CDiagramClipboardHandler::GetPasteCount() const {
    return static_cast<int>(PasteList().size());
}

void CDiagramClipboardHandler::ClearPaste() {
    EntityCopies& list = PasteList();
    while (!list.empty()) {
        list.pop_back();
    }
}

CDiagramClipboardHandler::EntityCopies& CDiagramClipboardHandler::GetPasteList() {
    return PasteList();
}
