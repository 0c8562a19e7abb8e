#pragma once

#include <QCursor>

// System cursor identifiers. CURSOR_NONE means "no cursor of its own": the
// caller falls back to its own choice.
enum CursorId {
    CURSOR_NONE = 0,
    IDC_ARROW,
    IDC_CROSS,
    IDC_SIZEALL,
    IDC_SIZENWSE,
    IDC_SIZENESW,
    IDC_SIZENS,
    IDC_SIZEWE,
};

Qt::CursorShape ToCursorShape(CursorId id);
