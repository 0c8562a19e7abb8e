/*
 * Translates cursor identifiers to Qt shapes. CURSOR_NONE and IDC_ARROW fall through to the arrow,
 * as does any value outside the enum.
 */
#include "platform/Cursors.h"

Qt::CursorShape ToCursorShape(CursorId id) {
    switch (id) {
    case IDC_CROSS: return Qt::CrossCursor;
    case IDC_SIZEALL: return Qt::SizeAllCursor;
    case IDC_SIZENWSE: return Qt::SizeFDiagCursor;
    case IDC_SIZENESW: return Qt::SizeBDiagCursor;
    case IDC_SIZENS: return Qt::SizeVerCursor;
    case IDC_SIZEWE: return Qt::SizeHorCursor;
    case CURSOR_NONE:
    case IDC_ARROW: break;
    }
    return Qt::ArrowCursor;
}
