#include "model/DiagramClipboardHandler.h"

#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <algorithm>

CDiagramClipboardHandler::EntityCopies& CDiagramClipboardHandler::PasteList() {
    static EntityCopies list;
    return list;
}

CDiagramClipboardHandler::~CDiagramClipboardHandler() {
    ClearPaste();
}

void CDiagramClipboardHandler::AppendCopy(const CDiagramEntity* entity) {
    std::unique_ptr<CDiagramEntity> copy(entity->CreateCopy());
    copy->Select(true);
    copy->MoveBy(10.0, 10.0);
    copy->SetGroup(entity->GetGroup());
    // The copy may outlive the document it came from; it must not keep
    // pointing at that container.
    copy->m_container = nullptr;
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
    const int count = container->GetCount();
    for (int i = 0; i < count; ++i) {
        const CDiagramEntity* entity = container->GetAt(i);
        if (entity->IsSelected()) {
            AppendCopy(entity);
        }
    }
}

void CDiagramClipboardHandler::Paste(CDiagramEntityList* container) {
    if (container == nullptr) {
        return;
    }
    // Pasted groups get fresh numbers so they never join a group that
    // already exists on the canvas.
    std::vector<int> oldGroups;
    std::vector<int> newGroups;
    for (const auto& copy : PasteList()) {
        const int group = copy->GetGroup();
        if (group != 0 && std::find(oldGroups.begin(), oldGroups.end(), group) == oldGroups.end()) {
            oldGroups.push_back(group);
            newGroups.push_back(++g_groupCounter);
        }
    }
    for (const auto& copy : PasteList()) {
        CDiagramEntity* entity = copy->CreateCopy();
        const int group = copy->GetGroup();
        int newGroup = 0;
        if (group != 0) {
            const auto it = std::find(oldGroups.begin(), oldGroups.end(), group);
            newGroup = newGroups[static_cast<size_t>(it - oldGroups.begin())];
        }
        entity->SetGroup(newGroup);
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
