#pragma once

#include "controls/ControlCatalogue.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

// Mixed kinds in palette order, with texts that need escaping (line breaks,
// tabs, per-cent signs) and markup characters.
inline void FillMockup(CDiagramEntityList& container, int controls) {
    const std::vector<ControlKind>& kinds = ControlCatalogue();
    for (int i = 0; i < controls; ++i) {
        const ControlKind& kind = kinds[static_cast<size_t>(i) % kinds.size()];
        EntityRecord record;
        record.kindName = kind.kindName;
        record.text = QStringLiteral("%1\r\n#%2: 50% <done>\tok").arg(kind.text).arg(i);
        record.left = (i % 40) * 25.5;
        record.top = (i / 40) * 30.25;
        record.right = record.left + kind.defaultSize.cx;
        record.bottom = record.top + kind.defaultSize.cy;
        record.group = i % 7 == 0 ? i / 7 : 0;
        record.verticalScrollBar = i % 3 == 0 ? 1 : 0;
        container.Add(CreateEntityForKind(record));
    }
}
