// The mockup view's zooming and panning by mouse, keys and gestures.
#include "view/SkelvarView.h"

#include "view/ViewZoom.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QWheelEvent>

namespace {

// Rounds each coordinate of a Qt event position to the nearest integer through QPointF::toPoint,
// giving the canvas framework's window point; for example (10.6, 3.2) becomes (11, 3).
CPoint WindowPoint(QPointF position) {
    const QPoint p = position.toPoint();
    return {p.x(), p.y()};
}

} // namespace

// Ctrl with the wheel zooms around the pointer, and any other turn scrolls through the pan helper.
// The event is accepted either way, so it never reaches a parent widget.
void CSkelvarView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        const QPoint angle = event->angleDelta();
        // Vertical movement decides; a turn with only horizontal movement uses its x instead, and
        // a delta of zero zooms nothing.
        const int delta = angle.y() != 0 ? angle.y() : angle.x();
        if (delta != 0) {
            CViewZoom::ZoomByWheel(*this, delta, WindowPoint(event->position()));
        }
    } else {
        CViewPan::ScrollByWheel(*this, *event);
    }
    event->accept();
}

// A pinch arrives at the viewport as a native zoom gesture: its value zooms around the gesture's
// position and the event stops here. Every other event takes the editor's usual route.
bool CSkelvarView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        const auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            CViewZoom::ZoomByPinch(*this, gesture->value(), WindowPoint(gesture->position()));
            return true;
        }
    }
    return CDiagramEditor::viewportEvent(event);
}

void CSkelvarView::mousePressEvent(QMouseEvent* event) {
    // A click outside the text being edited commits it before the click
    // does anything, so its undo step comes first.
    CommitTextEditor();
    // The middle button always grabs the page, and the left button grabs it only while Space is
    // held. A second button pressed during a drag goes to the canvas rather than starting another
    // drag.
    const bool grabs = event->button() == Qt::MiddleButton ||
                       (event->button() == Qt::LeftButton && m_pan.IsSpaceHeld());
    if (!grabs || m_pan.IsDragging()) {
        CDiagramEditor::mousePressEvent(event);
        return;
    }
    m_pan.BeginDrag(event->button(), event->position().toPoint());
    UpdatePanCursor(event->position().toPoint());
    event->accept();
}

void CSkelvarView::mouseMoveEvent(QMouseEvent* event) {
    // While the page is being dragged, every move scrolls it and the canvas sees none of the
    // moves.
    if (m_pan.IsDragging()) {
        m_pan.DragTo(*this, event->position().toPoint());
        return;
    }
    // With Space held and no button down, only the cursor changes; the canvas's own move handling
    // is skipped.
    if (m_pan.IsSpaceHeld() && event->buttons() == Qt::NoButton) {
        UpdatePanCursor(event->position().toPoint());
        return;
    }
    CDiagramEditor::mouseMoveEvent(event);
}

void CSkelvarView::mouseReleaseEvent(QMouseEvent* event) {
    // Only the release of the button that began the drag ends it. The last step to the release
    // point is applied before the drag ends, so no movement is lost.
    if (m_pan.IsDragging() && event->button() == m_pan.DraggingButton()) {
        m_pan.DragTo(*this, event->position().toPoint());
        m_pan.EndDrag();
        UpdatePanCursor(event->position().toPoint());
        event->accept();
        return;
    }
    CDiagramEditor::mouseReleaseEvent(event);
}

void CSkelvarView::keyPressEvent(QKeyEvent* event) {
    // Space only arms the hand; held down, it repeats, and the repeats
    // mean nothing either. While a gesture runs, it is a key like others.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier &&
        (m_interactMode == MODE_NONE || m_pan.IsSpaceHeld())) {
        if (!event->isAutoRepeat()) {
            m_pan.SetSpaceHeld(true);
            UpdatePanCursor(viewport()->mapFromGlobal(QCursor::pos()));
        }
        event->accept();
        return;
    }
    if (StartsTextEditing(*event)) {
        event->accept();
        emit commandStateChanged();
        return;
    }
    CDiagramEditor::keyPressEvent(event);
}

void CSkelvarView::keyReleaseEvent(QKeyEvent* event) {
    // Only a real release ends the hand, and only when this view saw Space go down; repeats and
    // stray releases go to the canvas.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_pan.IsSpaceHeld()) {
        m_pan.SetSpaceHeld(false);
        UpdatePanCursor(viewport()->mapFromGlobal(QCursor::pos()));
        event->accept();
        return;
    }
    CDiagramEditor::keyReleaseEvent(event);
}

void CSkelvarView::focusOutEvent(QFocusEvent* event) {
    // The Space release goes to whichever window has the focus then.
    m_pan.SetSpaceHeld(false);
    // A drag in progress ends too, because its button release may never reach this view.
    m_pan.EndDrag();
    CDiagramEditor::focusOutEvent(event);
}

// Dragging takes precedence over a held Space, so the closed hand shows even when both are true.
void CSkelvarView::UpdatePanCursor(QPoint at) {
    if (m_pan.IsDragging()) {
        viewport()->setCursor(Qt::ClosedHandCursor);
    } else if (m_pan.IsSpaceHeld()) {
        viewport()->setCursor(Qt::OpenHandCursor);
    } else {
        OnSetCursor(CPoint(at.x(), at.y()));
    }
}
