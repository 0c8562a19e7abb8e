/*
 * Copies every entity and the virtual size when constructed, then writes only those copies as
 * mockup XML and converts that text to UTF-8 bytes.
 */
#include "app/DocumentSnapshot.h"

#include "document/ByteText.h"
#include "document/MockupFormat.h"
#include "model/DiagramEntity.h"

CDocumentSnapshot::CDocumentSnapshot(const CDiagramEntityList& entities) {
    m_entities.SetVirtualSize(entities.GetVirtualSize());
    for (int i = 0; i < entities.GetCount(); ++i) {
        m_entities.Add(entities.GetAt(i)->CreateCopy());
    }
}

QByteArray CDocumentSnapshot::ToMockupBytes() {
    CByteText bytes;
    bytes.FromUtf16(WriteEntitiesXml(m_entities, false));
    return bytes.ToByteArray();
}
