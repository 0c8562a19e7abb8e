#pragma once

// TEMPORARY stand-in for the control catalogue; deleted when it lands.
#include "model/EntityRecord.h"

class CDiagramEntity;

CDiagramEntity* CreateEntityForKind(const EntityRecord& record);
