/*
 * Turns pointer drags and wheel events into scroll-offset changes on a CDiagramEditor. BeginDrag
 * records the start point and button. Each DragTo subtracts the pointer's movement from both
 * scroll offsets and moves the remembered point on. EndDrag clears it, so DragTo does nothing
 * until the next BeginDrag. Wheel scrolling keeps no state.
 */
#include "view/ViewPan.h"

#include "editor/DiagramEditor.h"
#include "platform/Numbers.h"

#include <QApplication>
#include <QWheelEvent>

namespace {

constexpr int kNotch = 120;
constexpr int kLinePixels = 20;

} // namespace

void CViewPan::BeginDrag(Qt::MouseButton button, QPoint at) {
    m_last = at;
    m_button = button;
}

void CViewPan::DragTo(CDiagramEditor& view, QPoint at) {
    if (!m_last) {
        return;
    }
    const QPoint moved = at - *m_last;
    m_last = at;
    if (moved.x() != 0) {
        // Subtracting the movement means that dragging right lowers the scroll offset, so the page
        // follows the pointer.
        view.SetHScroll(SaturatedSub(view.GetHScroll(), moved.x()));
    }
    if (moved.y() != 0) {
        view.SetVScroll(SaturatedSub(view.GetVScroll(), moved.y()));
    }
}

void CViewPan::EndDrag() {
    m_last.reset();
    m_button = Qt::NoButton;
}

void CViewPan::ScrollByWheel(CDiagramEditor& view, const QWheelEvent& event) {
    QPoint pixels = event.pixelDelta();
    if (pixels.isNull()) {
        const int lineStep = QApplication::wheelScrollLines() * kLinePixels;
        // Multiplying before dividing keeps partial notches. With three lines, one 120-unit notch
        // gives 120 * 60 / 120 = 60 pixels.
        pixels = event.angleDelta() * lineStep / kNotch;
    }
    // A plain wheel with Shift held means sideways; some platforms already
    // report it on the other axis.
    if ((event.modifiers() & Qt::ShiftModifier) && pixels.x() == 0) {
        pixels = QPoint(pixels.y(), 0);
    }
    if (pixels.x() != 0) {
        view.SetHScroll(SaturatedSub(view.GetHScroll(), pixels.x()));
    }
    if (pixels.y() != 0) {
        view.SetVScroll(SaturatedSub(view.GetVScroll(), pixels.y()));
    }
}
