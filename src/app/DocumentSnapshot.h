#pragma once

#include "model/DiagramEntityList.h"

#include <QByteArray>

// A frozen copy of a mockup's entities, taken on the UI thread so that the
// mockup text can be made on another one while the user goes on editing.
//
// Taking it costs what one undo snapshot costs: one copy of every entity,
// whose strings are shared, not copied. Everything after that (writing the
// XML and the UTF-8) only reads the copies, which no other thread can reach.
class CDocumentSnapshot {
public:
    explicit CDocumentSnapshot(const CDiagramEntityList& entities);
    CDocumentSnapshot(const CDocumentSnapshot&) = delete;
    CDocumentSnapshot& operator=(const CDocumentSnapshot&) = delete;

    int GetCount() const { return m_entities.GetCount(); }

    // The bytes a mockup file holds for these entities, exactly as saving the
    // document writes them. Safe on any thread.
    QByteArray ToMockupBytes();

private:
    CDiagramEntityList m_entities;
};
