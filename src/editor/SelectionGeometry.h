#pragma once

#include "platform/Geometry.h"

#include <QString>

// Where the one selected (or the grabbed) control lies, in canvas units, and
// during a move how far it has gone since the button went down, for the
// status bar.
struct SelectionGeometry {
    bool shown = false; // false: no single control to report
    CRect rect;
    bool moving = false;
    CSize offset;

    // "X 10  Y 20  W 100  H 30", with "  Moved +5, -3" during a move; empty
    // when nothing is shown.
    QString Text() const;

    friend bool operator==(const SelectionGeometry&, const SelectionGeometry&) = default;
};
