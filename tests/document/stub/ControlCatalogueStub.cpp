// TEMPORARY stand-in for the control catalogue; deleted when it lands.
#include "controls/ControlCatalogue.h"

#include "model/DiagramEntity.h"

#include <QHash>

// Looks up the record's kind name and returns nullptr for an unknown kind. Otherwise it allocates
// a new entity whose hasProperties comes from the table value: 1 for the eleven kinds from Button
// to Window, 0 for the four after them.
CDiagramEntity* CreateEntityForKind(const EntityRecord& record) {
    static const QHash<QString, int> kinds = {
        {"Button", 1}, {"ListBox", 1}, {"Edit", 1}, {"Tab", 1}, {"Tabs", 1}, {"CheckBox", 1},
        {"StaticText", 1}, {"Table", 1}, {"LinkBar", 1}, {"Title", 1}, {"Window", 1},
        {"HLine", 0}, {"Rectangle", 0}, {"Calendar", 0}, {"Image", 0},
    };
    const auto kind = kinds.find(record.kindName);
    if (kind == kinds.end()) {
        return nullptr;
    }
    auto* entity = new CDiagramEntity;
    entity->AssignRecord(record);
    // "Tabs" is stored under the kind name "Tab". Every other name is kept as given.
    entity->SetKindName(record.kindName == "Tabs" ? QStringLiteral("Tab") : record.kindName);
    entity->m_record.hasProperties = kind.value();
    return entity;
}
