#pragma once

#include <QPoint>
#include <qnamespace.h>
#include <optional>

class CDiagramEditor;
class QWheelEvent;

// Moving the page by hand: a drag with the middle button, or with the left
// button while Space is held, pulls the page along under the pointer; the
// wheel scrolls it.
class CViewPan {
public:
    bool IsDragging() const { return m_last.has_value(); }
    Qt::MouseButton DraggingButton() const { return m_button; }
    void BeginDrag(Qt::MouseButton button, QPoint at);
    // Scrolls the view by how far the pointer moved since the last call, so
    // that the page point under it stays under it.
    void DragTo(CDiagramEditor& view, QPoint at);
    void EndDrag();

    bool IsSpaceHeld() const { return m_spaceHeld; }
    void SetSpaceHeld(bool held) { m_spaceHeld = held; }

    // The wheel scrolls vertically, with Shift (or a sideways wheel)
    // horizontally: by the pixels a touchpad reports, or by three lines of
    // 20 pixels a notch.
    static void ScrollByWheel(CDiagramEditor& view, const QWheelEvent& event);

private:
    std::optional<QPoint> m_last;
    Qt::MouseButton m_button = Qt::NoButton;
    bool m_spaceHeld = false;
};
