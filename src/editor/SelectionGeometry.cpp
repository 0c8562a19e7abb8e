/*
 * Formats the status-bar text of SelectionGeometry from its rectangle and, during a move, its
 * offset.
 */
#include "editor/SelectionGeometry.h"

namespace {

QString Signed(int value) {
    // Zero shows as 0 with no sign; negatives keep the minus that QString::number gives.
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

} // namespace

QString SelectionGeometry::Text() const {
    if (!shown) {
        return {};
    }
    QString text = QStringLiteral("X %1  Y %2  W %3  H %4")
                       .arg(rect.left)
                       .arg(rect.top)
                       .arg(rect.Width())
                       .arg(rect.Height());
    if (moving) {
        text += QStringLiteral("  Moved %1, %2").arg(Signed(offset.cx), Signed(offset.cy));
    }
    return text;
}
