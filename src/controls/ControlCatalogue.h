#pragma once

#include "controls/ControlKind.h"
#include "model/EntityRecord.h"

#include <vector>

// The one table of all 46 control kinds, in palette order; index it with
// ControlKindId. The factory, the insert commands and the palette all read it.
const std::vector<ControlKind>& ControlCatalogue();

// Exact, case-sensitive lookup by the kind name stored in files ("Tabs" also
// names the tab control); null for an unknown name.
const ControlKind* FindControlKind(const QString& kindName);
const ControlKind* FindControlKindByCommand(int commandId);

// A new entity of the kind the record names, holding the record; null for an
// unknown kind. The caller owns the result.
CDiagramEntity* CreateEntityForKind(const EntityRecord& record);
// The same for a kind already looked up by the record's kind name: readers
// of many records look each name up once.
CDiagramEntity* CreateEntityOfKind(const ControlKind& kind, EntityRecord record);
