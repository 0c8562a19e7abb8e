#pragma once

#include "model/EntityRecord.h"
#include "platform/Geometry.h"

#include <QByteArray>

#include <vector>

class CDiagramEntityList;

// A frozen copy of what a mockup file keeps of each entity, taken on the UI
// thread so that the mockup text can be made on another one while the user
// goes on editing.
//
// Taking it costs less than one undo snapshot: one block of plain records
// whose strings are shared, not copied, instead of one entity object each.
// Everything after that happens on the thread that makes the text, which
// owns every object it builds, so that no entity ever crosses threads.
class CDocumentSnapshot {
public:
    explicit CDocumentSnapshot(const CDiagramEntityList& entities);

    int GetCount() const { return static_cast<int>(m_records.size()); }

    // The bytes a mockup file holds for these entities, exactly as saving the
    // document writes them. Safe on any thread.
    QByteArray ToMockupBytes() const;

private:
    std::vector<EntityRecord> m_records;
    CSize m_virtualSize;
};
