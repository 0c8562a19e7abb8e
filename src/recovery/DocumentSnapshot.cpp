#include "recovery/DocumentSnapshot.h"

#include "document/ByteText.h"
#include "document/MockupFormat.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

CDocumentSnapshot::CDocumentSnapshot(const CDiagramEntityList& entities) : m_virtualSize(entities.GetVirtualSize()) {
    m_records.reserve(static_cast<size_t>(entities.GetCount()));
    for (int i = 0; i < entities.GetCount(); ++i) {
        const CDiagramEntity& entity = *entities.GetAt(i);
        m_records.push_back(entity.m_record);
        // The writer stores what GetText answers, which a kind may derive.
        m_records.back().text = entity.GetText();
    }
}

// The writer reads only the record and the text of each entity, so plain
// entities carrying the records give the same bytes as the originals.
QByteArray CDocumentSnapshot::ToMockupBytes() const {
    CDiagramEntityList entities;
    entities.SetVirtualSize(m_virtualSize);
    for (const EntityRecord& record : m_records) {
        auto* entity = new CDiagramEntity;
        entity->m_record = record;
        entities.Add(entity);
    }
    CByteText bytes;
    bytes.FromUtf16(WriteEntitiesXml(entities, false));
    return bytes.ToByteArray();
}
