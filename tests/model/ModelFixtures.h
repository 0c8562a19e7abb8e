#pragma once

#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <QStringList>

// A container of plain entities, one per name, each 10 x 10 and 20 units apart.
inline void FillContainer(CDiagramEntityList& list, const QStringList& names) {
    double x = 0.0;
    for (const QString& name : names) {
        auto* entity = new CDiagramEntity;
        entity->SetName(name);
        entity->SetText(name);
        entity->SetRect(x, 0.0, x + 10.0, 10.0);
        list.Add(entity);
        x += 20.0;
    }
}

// The texts of the container's entities, back to front.
inline QStringList Texts(const CDiagramEntityList& list) {
    QStringList out;
    for (int i = 0; i < list.GetCount(); ++i) {
        out << list.GetAt(i)->GetText();
    }
    return out;
}
