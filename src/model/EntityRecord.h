#pragma once

#include <QString>

// The stored part of an entity: what the mockup format keeps and what
// AssignRecord copies. Plain data, cheap to copy (the strings are shared).
struct EntityRecord {
    QString kindName;
    QString name;
    QString text; // several lines are separated by CR LF
    int group = 0;
    int hasProperties = 0;
    int verticalScrollBar = 0;
    int horizontalScrollBar = 0;
    double left = 0.0;
    double top = 0.0;
    double right = 0.0; // exclusive
    double bottom = 0.0; // exclusive
};
