// Mouse, keyboard, wheel and timer input of the canvas: the interaction
// states, the gestures that select, move, resize and place entities, page
// handles, panning and cursors.
#include "editor/DiagramEditor.h"

#include "editor/DiagramMenu.h"
#include "editor/EditorCommands.h"
#include "editor/SelectionRepaint.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "platform/PopupMenu.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimerEvent>
#include <QWheelEvent>
#include <optional>
#include <ranges>

namespace {

// Rounds Qt's floating-point position to whole window pixels, because the editor's geometry works
// in integer CPoint coordinates.
CPoint PointOf(const QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

// A dragged edge held so that its distance from the fixed opposite edge
// stays within a size's minimum and maximum (-1: no limit), the minimum
// applied first. `direction` is 1 when the dragged edge lies after the fixed
// one (right, bottom) and -1 when before it (left, top).
double LimitEdge(double edge, double fixed, double direction, int minimum, int maximum) {
    // The maximum is applied second, so it wins over a larger minimum. Example with a right edge,
    // fixed = 100 and direction = 1, minimum 20, maximum 200: an edge at 110 is only 10 away, so
    // it becomes 120; an edge at 400 is 300 away, so it becomes 300. With a left edge, fixed = 100
    // and direction = -1: an edge at 90 is 10 away, so it becomes 80.
    if (minimum != -1 && (edge - fixed) * direction < minimum) {
        edge = fixed + direction * minimum;
    }
    if (maximum != -1 && (edge - fixed) * direction > maximum) {
        edge = fixed + direction * maximum;
    }
    return edge;
}

int SnapToSpacing(int value, int spacing) {
    // Rounds to the nearest multiple of spacing, and the product saturates instead of overflowing.
    // Example with spacing 10: 37 gives 3.7, rounded to 4, so the result is 40. Callers check that
    // the spacing is positive.
    return SaturatedProduct(spacing, RoundToInt(static_cast<double>(value) / spacing));
}

} // namespace

// --- Qt events --------------------------------------------------------------------

void CDiagramEditor::mousePressEvent(QMouseEvent* event) {
    const CPoint point = PointOf(event);
    switch (event->button()) {
    case Qt::LeftButton: OnLButtonDown(event->modifiers(), point); break;
    case Qt::RightButton: OnRButtonDown(event->modifiers(), point); break;
    case Qt::MiddleButton: OnMButtonDown(event->modifiers(), point); break;
    // Other buttons are ignored and emit no commandStateChanged, so Qt can hand the press on.
    default: event->ignore(); return;
    }
    // Emitted after the handler, so command enablement sees the selection the click produced.
    emit commandStateChanged();
}

void CDiagramEditor::mouseReleaseEvent(QMouseEvent* event) {
    const CPoint point = PointOf(event);
    switch (event->button()) {
    case Qt::LeftButton: OnLButtonUp(event->modifiers(), point); break;
    case Qt::RightButton: OnRButtonUp(event->modifiers(), point); break;
    // A middle-button release does nothing, because panning is switched on and off by presses
    // alone.
    default: return;
    }
    emit commandStateChanged();
}

void CDiagramEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends press, release, double-click, release. A left double-click opens properties instead
    // of acting as a second press. Any other button treats the double-click as a press, so a
    // second middle click still switches panning off again.
    if (event->button() == Qt::LeftButton) {
        OnLButtonDblClk(event->modifiers(), PointOf(event));
        emit commandStateChanged();
    } else {
        mousePressEvent(event);
    }
}

void CDiagramEditor::mouseMoveEvent(QMouseEvent* event) {
    // OnMouseMove gets only the held buttons, so this move's modifiers are kept in a member.
    m_moveModifiers = event->modifiers();
    OnMouseMove(event->buttons(), PointOf(event));
}

void CDiagramEditor::keyPressEvent(QKeyEvent* event) {
    // The canvas takes every key, as a window that wants all keys does; the
    // scroll area's own arrow and page scrolling must not run.
    OnKeyDown(event->key(), event->modifiers());
    event->accept();
    emit commandStateChanged();
}

bool CDiagramEditor::focusNextPrevChild(bool) {
    // Returning false stops Qt from using Tab to move focus, so Tab reaches keyPressEvent.
    return false; // Tab is a key like any other here
}

void CDiagramEditor::wheelEvent(QWheelEvent* event) {
    // Qt reports wheel turns in eighths of a degree; a standard notch is 120.
    const int delta = event->angleDelta().y();
    // Sideways wheels and touchpads report vertical deltas of 0; they mean nothing here.
    if (delta != 0) {
        OnMouseWheel(event->modifiers(), delta);
    }
    event->accept();
}

void CDiagramEditor::timerEvent(QTimerEvent* event) {
    // m_panTimer is the middle-button pan timer. Other timers' events go to the base class.
    if (event->timerId() == m_panTimer.timerId()) {
        OnTimer(m_panTimerId);
        return;
    }
    QAbstractScrollArea::timerEvent(event);
}

void CDiagramEditor::focusOutEvent(QFocusEvent* event) {
    // Losing focus ends panning, so the timer does not keep scrolling while another widget has the
    // keyboard.
    OnKillFocus();
    QAbstractScrollArea::focusOutEvent(event);
}

// --- Left button --------------------------------------------------------------------

void CDiagramEditor::OnLButtonDown(Qt::KeyboardModifiers modifiers, CPoint point) {
    // The guard lives until the handler returns, including the early return after a failed
    // placement. The steps run in order: group grab, then drawing placement, then single
    // selection, then page handle, then rubber band.
    const CSelectionRepaint repaint(*this);
    StopPanning();
    const CPoint canvas = WindowToCanvas(point);
    // Gives the canvas keyboard focus so arrows and commands reach OnKeyDown.
    setFocus(Qt::MouseFocusReason);
    // Drawing mode survives the press so that this click places the prototype.
    if (m_interactMode != MODE_DRAWING) {
        m_interactMode = MODE_NONE;
        m_subMode = 0;
    }
    m_pageSelected = false;
    // Per-gesture state is cleared before any branch can set it again.
    m_dragAnchor = nullptr;
    m_gestureMoved = false;
    EndGuides();

    // This may switch to MODE_MOVING. The else-if below then skips SelectAtPoint, so a click on
    // one member of a multi-selection keeps the whole selection.
    StartGroupGrab(modifiers, point, canvas);
    if (m_interactMode == MODE_DRAWING) {
        if (!PlaceNewObject(canvas)) {
            // A click outside the allowed area silently cancels the drawing.
            m_interactMode = MODE_NONE;
            return;
        }
    } else if (m_interactMode == MODE_NONE) {
        SelectAtPoint(modifiers, point);
        // A Ctrl-click toggle or a click on empty canvas leaves MODE_NONE, and then no gesture
        // starts.
        if (m_interactMode != MODE_NONE) {
            BeginGesture();
        }
        // This also covers a Ctrl-click that unselected the last selected entity.
        if (!IsAnySelected()) {
            StartPageGesture(canvas);
            if (m_interactMode == MODE_NONE) {
                // The band starts as a zero-size rectangle at the press point, in window
                // coordinates; TrackRubberBand grows it.
                m_rubberBand = CRect(point.x, point.y, point.x, point.y);
                m_interactMode = MODE_RUBBERBANDING;
            }
        }
    }

    // This must run after the mode is decided, because it records an origin only for a move.
    NoteMoveOrigin();
    CloseUnselectedProperties();
}

void CDiagramEditor::NoteMoveOrigin() {
    // Cleared on every press, so a geometry readout never measures from an earlier gesture.
    m_moveOrigin.reset();
    if (m_interactMode != MODE_MOVING) {
        return;
    }
    // The anchor is preferred in a group move; otherwise the single selected entity is used. The
    // normalized top-left is stored so that GetSelectionGeometry can report how far the move has
    // gone.
    const CDiagramEntity* grabbed = m_dragAnchor != nullptr ? m_dragAnchor : GetSelectedObject();
    if (grabbed != nullptr) {
        CRect rect = grabbed->GetRect();
        rect.NormalizeRect();
        m_moveOrigin = CPoint(rect.left, rect.top);
    }
}

SelectionGeometry CDiagramEditor::GetSelectionGeometry() const {
    SelectionGeometry geometry;
    // A move counts only after the mouse really moved and an origin was recorded. Before that, the
    // plain rectangle is shown without an offset.
    const bool moving = m_interactMode == MODE_MOVING && m_gestureMoved && m_moveOrigin;
    const CDiagramEntity* entity = nullptr;
    // The anchor is used only while the container still holds it; a deleted anchor falls back to a
    // single selection, or to nothing.
    if (moving && m_dragAnchor != nullptr && m_container->Find(m_dragAnchor) >= 0) {
        entity = m_dragAnchor;
    } else if (GetSelectCount() == 1) {
        entity = GetSelectedObject();
    }
    if (entity == nullptr) {
        return geometry;
    }
    geometry.shown = true;
    geometry.rect = entity->GetRect();
    geometry.rect.NormalizeRect();
    if (moving) {
        geometry.moving = true;
        // Example: origin (40, 50), current normalized top-left (55, 45), so the offset is (15,
        // -5).
        geometry.offset = CSize(SaturatedSub(geometry.rect.left, m_moveOrigin->x),
                                SaturatedSub(geometry.rect.top, m_moveOrigin->y));
    }
    return geometry;
}

void CDiagramEditor::StartGroupGrab(Qt::KeyboardModifiers modifiers, CPoint point, CPoint canvas) {
    // Ctrl leaves the choice to SelectAtPoint's toggling. A single selection is moved through
    // SelectAtPoint instead.
    if ((modifiers & Qt::ControlModifier) || GetSelectCount() <= 1) {
        return;
    }
    // The last selected entity under the mouse becomes the anchor that the
    // others follow.
    for (CDiagramEntity* entity : m_container->SelectedEntities()) {
        if (entity->HitTest(canvas) == HIT_BODY) {
            // The loop does not stop at the first hit, so each later hit overwrites the mode,
            // anchor and offset.
            m_interactMode = MODE_MOVING;
            m_dragAnchor = entity;
            m_dragOffset = DragOffsetFor(*entity, point);
        }
    }
    // m_dragAnchor is non-null whenever the loop set MODE_MOVING.
    if (m_interactMode == MODE_MOVING) {
        viewport()->setCursor(ToCursorShape(m_dragAnchor->GetCursor(HIT_BODY)));
        BeginGesture();
    }
}

bool CDiagramEditor::PlaceNewObject(CPoint canvas) {
    // The prototype stays with the editor. PlaceObject receives a fresh copy and owns it.
    if (m_drawPrototype == nullptr ||
        !PlaceObject(std::unique_ptr<CDiagramEntity>(m_drawPrototype->CreateCopy()), canvas)) {
        return false;
    }
    // The drag that follows this click does not resize: the sub-mode is
    // normally 0 here.
    m_interactMode = MODE_RESIZING;
    return true;
}

CDiagramEntity* CDiagramEditor::PlaceObject(std::unique_ptr<CDiagramEntity> entity, CPoint canvas) {
    // A rejected point returns before TakeSnapshot, so a cancelled placement leaves no undo step.
    if (entity == nullptr || !GetRestraintArea().Allows(canvas.x, canvas.y)) {
        return nullptr;
    }
    // The snapshot comes before the selection changes and before the add, so undo restores the
    // state before the click.
    TakeSnapshot();
    UnselectAll();
    const CPoint at(SnapX(canvas.x), SnapY(canvas.y));
    CSize size = entity->GetDefaultSize();
    // A zero or negative default size is raised to 1×1. Example with snapping on a grid of 10: a
    // click at (37, 52) snaps to (40, 50); a default size of 0×20 becomes 1×20, giving (40, 50,
    // 41, 70).
    size.cx = std::max(size.cx, 1);
    size.cy = std::max(size.cy, 1);
    entity->SetRectNormalized(CRect(at.x, at.y, SaturatedAdd(at.x, size.cx), SaturatedAdd(at.y, size.cy)),
                              true);
    entity->Select(true);
    // The raw pointer is taken before release(), because release() leaves entity empty.
    CDiagramEntity* placed = entity.get();
    AddObject(entity.release());
    return placed;
}

void CDiagramEditor::SelectAtPoint(Qt::KeyboardModifiers modifiers, CPoint point) {
    // Without Ctrl, a click that hits nothing leaves everything unselected and the mode at
    // MODE_NONE.
    const bool toggle = modifiers & Qt::ControlModifier;
    if (!toggle) {
        UnselectAll();
        m_keyObject = nullptr;
    }
    // From the front: the entity drawn on top gets the click.
    for (CDiagramEntity* entity : m_container->Entities() | std::views::reverse) {
        // Hit testing happens in window pixels: the entity's canvas rectangle is mapped through
        // the zoom and scroll first.
        const int hit = entity->HitTestInRect(point, CanvasToWindow(entity->GetRect()));
        if (hit == HIT_NONE) {
            continue;
        }
        if (toggle) {
            entity->Select(!entity->IsSelected());
            // The control Ctrl+clicked last into the selection is the one
            // the others align to.
            if (entity->IsSelected()) {
                m_keyObject = entity;
            } else if (entity == m_keyObject) {
                m_keyObject = nullptr;
            }
            // A toggle never starts a drag.
            m_interactMode = MODE_NONE;
        } else {
            entity->Select(true); // everything was unselected above
            if (hit == HIT_BODY) {
                viewport()->setCursor(ToCursorShape(entity->GetCursor(HIT_BODY)));
                m_interactMode = MODE_MOVING;
                if (GetSelectCount() > 1) {
                    m_dragAnchor = entity;
                }
                // Kept in window pixels; MoveSingle and MoveGroup divide it by the zoom on each
                // move.
                m_dragOffset = DragOffsetFor(*entity, point);
            } else {
                m_interactMode = MODE_RESIZING;
                // The hit code names the handle. EdgesMovedBy turns it into the edges to drag.
                m_subMode = hit;
            }
        }
        // Only the front-most hit entity is handled.
        return;
    }
}

void CDiagramEditor::StartPageGesture(CPoint canvas) {
    if (!m_pageResizeAllowed) {
        return;
    }
    const CSize page = GetVirtualSize();
    // Example: a page of 800×600 with a zone of 10 qualifies for x ≥ 790 or y ≥ 590, while still
    // on the page.
    const bool insidePage = canvas.x >= 0 && canvas.x <= page.cx && canvas.y >= 0 && canvas.y <= page.cy;
    const bool nearRight = canvas.x >= SaturatedSub(page.cx, m_pageResizeZone);
    const bool nearBottom = canvas.y >= SaturatedSub(page.cy, m_pageResizeZone);
    if (!insidePage || !(nearRight || nearBottom)) {
        return;
    }
    // The page counts as selected even when no handle is hit, so GetCursor shows page cursors from
    // then on.
    m_pageSelected = true;
    const int hit = PageHitTest(canvas);
    // PageHitTest returns HIT_BODY or HIT_NONE, or a handle code that overrides them; only a
    // handle code starts resizing.
    if (hit > HIT_BODY) {
        m_interactMode = MODE_PAGE_RESIZING;
        m_subMode = hit;
        // A single snapshot covers the whole drag, because ResizePage changes the size on every
        // move.
        TakeSnapshot();
    }
}

CSize CDiagramEditor::DragOffsetFor(const CDiagramEntity& entity, CPoint point) const {
    // The stored left and top edges, even for an entity stored inverted.
    return {SaturatedSub(point.x, CanvasToWindowX(TruncToInt(entity.GetLeft()))),
            SaturatedSub(point.y, CanvasToWindowY(TruncToInt(entity.GetTop())))};
}

void CDiagramEditor::OnLButtonUp(Qt::KeyboardModifiers, CPoint) {
    const CSelectionRepaint repaint(*this);
    switch (m_interactMode) {
    // A press and release without a move in between changed nothing, so
    // nothing is rounded or snapped either.
    case MODE_MOVING:
        // Only a gesture with m_gestureMoved set gets its final snap and rounding.
        if (m_gestureMoved) {
            FinishMove();
        }
        break;
    case MODE_RESIZING:
        if (m_gestureMoved) {
            FinishResize();
        }
        break;
    case MODE_RUBBERBANDING: FinishRubberBand(); break;
    default: break;
    }
    // Guides and the gesture end on every release, whatever the mode was.
    EndGuides();
    EndGesture();
    // The state changes before the repaint, so the finished band is not drawn again.
    if (m_multiDraw && m_drawingPending && m_drawPrototype != nullptr) {
        m_interactMode = MODE_DRAWING;
    } else {
        m_drawingPending = false;
        m_interactMode = MODE_NONE;
    }
    m_subMode = 0;
    m_moveOrigin.reset();
    // The move or resize may have changed the objects' extent and thus the scroll ranges.
    SetupScrollbars();
}

void CDiagramEditor::FinishMove() {
    // Positions become whole canvas units after every move.
    for (CDiagramEntity* entity : m_container->SelectedEntities()) {
        CRect rect = entity->GetRect();
        // Only the left and top edges are snapped, then the whole rectangle is shifted, so width
        // and height stay the same.
        const int left = FinishSnapX(rect.left);
        const int top = FinishSnapY(rect.top);
        rect.OffsetRect(SaturatedSub(left, rect.left), SaturatedSub(top, rect.top));
        SetObjectRect(entity, rect);
    }
}

void CDiagramEditor::FinishResize() {
    if (m_snapToGrid) {
        // Only the edges that the handle moved are snapped, so the fixed edges do not shift. This
        // is applied to every selected entity, not only the one dragged.
        const MovedEdges edges = EdgesMovedBy(m_subMode);
        for (CDiagramEntity* entity : m_container->SelectedEntities()) {
            CRect rect = entity->GetRect();
            rect.left = edges.left ? FinishSnapX(rect.left) : rect.left;
            rect.top = edges.top ? FinishSnapY(rect.top) : rect.top;
            rect.right = edges.right ? FinishSnapX(rect.right) : rect.right;
            rect.bottom = edges.bottom ? FinishSnapY(rect.bottom) : rect.bottom;
            SetObjectRect(entity, rect);
        }
    }
}

void CDiagramEditor::FinishRubberBand() {
    UnselectAll();
    m_keyObject = nullptr;
    // The band is converted to canvas coordinates. Its corners can be in any order, since it was
    // dragged from the press point in any direction.
    CRect band = WindowToCanvas(m_rubberBand);
    // A band that ends where it started picks what lies under that point.
    if (band.left == band.right && band.top == band.bottom) {
        // Example: a click at (50, 60) becomes (49, 59, 51, 61).
        band.InflateRect(1, 1);
    }
    // The band replaces the selection; Ctrl is not considered here.
    std::vector<CDiagramEntity*> caught;
    for (CDiagramEntity* entity : m_container->Entities()) {
        if (entity->IntersectsRect(band)) {
            caught.push_back(entity);
        }
    }
    // One walk for all their groups: a band over thousands of grouped
    // controls would otherwise walk the mockup once per group.
    m_container->SelectWithGroups(caught);
}

void CDiagramEditor::OnLButtonDblClk(Qt::KeyboardModifiers, CPoint) {
    // Properties open only for exactly one selected entity.
    if (GetSelectCount() == 1) {
        GetSelectedObject()->ShowProperties(this, true);
    }
}

// --- Mouse moves --------------------------------------------------------------------

void CDiagramEditor::OnMouseMove(Qt::MouseButtons buttons, CPoint point) {
    // MODE_NONE and MODE_DRAWING do nothing here but the cursor and scrollbar updates.
    if (m_interactMode != MODE_NONE && m_interactMode != MODE_DRAWING) {
        // Moving and resizing change selected entities only.
        std::optional<CSelectionRepaint> repaint;
        if (m_interactMode == MODE_MOVING || m_interactMode == MODE_RESIZING) {
            // Page resizing and rubber banding do not take this guard.
            repaint.emplace(*this);
        }
        const CPoint canvas = WindowToCanvas(point);
        // Any move, even one pixel, makes the release run FinishMove or FinishResize.
        m_gestureMoved = true;
        KeepGestureStart();
        switch (m_interactMode) {
        case MODE_RESIZING: ResizeSelected(canvas); break;
        case MODE_MOVING: MoveSelected(canvas); break;
        case MODE_PAGE_RESIZING: ResizePage(canvas); break;
        default: break;
        }
        // The rubber band scrolls through TrackRubberBand, which also shifts the band. The other
        // gestures scroll the window here.
        if (m_interactMode == MODE_RUBBERBANDING) {
            TrackRubberBand(point);
        } else {
            AutoScroll(point);
        }
        if (m_interactMode == MODE_MOVING || m_interactMode == MODE_RESIZING) {
            // Only moves and resizes change the readout that GetSelectionGeometry feeds.
            emit selectionGeometryChanged();
        }
    }
    // While a button is held the gesture owns the cursor.
    if (buttons == Qt::NoButton) {
        OnSetCursor(point);
    }
    // Runs on every move, because the page or the objects' extent may have grown.
    SetupScrollbars();
}

void CDiagramEditor::ResizeSelected(CPoint canvas) {
    // Only the entity that GetSelectedObject returns is resized, even when more are selected.
    CDiagramEntity* entity = GetSelectedObject();
    const MovedEdges edges = EdgesMovedBy(m_subMode);
    if (entity == nullptr || !edges.Any()) {
        return;
    }
    double x = canvas.x;
    double y = canvas.y;
    // Guides adjust the point first; the size limits, the 0 floor and the restraint clamp then
    // apply in that order, and the restraint clamp, coming last, wins.
    GuideResizePoint(*entity, edges, x, y);
    const CSize minimum = entity->GetMinimumSize();
    const CSize maximum = entity->GetMaximumSize();
    const double left = entity->GetLeft();
    const double top = entity->GetTop();
    const double right = entity->GetRight();
    const double bottom = entity->GetBottom();

    // A moved left or top edge never crosses 0.
    if (edges.left) {
        // Example for the left handle with right = 200 and a minimum width of 30: a mouse x of 190
        // becomes 170. A mouse x of -50 with a maximum of 500 passes LimitEdge and is then floored
        // to 0.
        x = std::max(LimitEdge(x, right, -1.0, minimum.cx, maximum.cx), 0.0);
    }
    if (edges.right) {
        x = LimitEdge(x, left, 1.0, minimum.cx, maximum.cx);
    }
    if (edges.top) {
        y = std::max(LimitEdge(y, bottom, -1.0, minimum.cy, maximum.cy), 0.0);
    }
    if (edges.bottom) {
        y = LimitEdge(y, top, 1.0, minimum.cy, maximum.cy);
    }
    GetRestraintArea().ClampPoint(x, y);
    // Unmoved edges keep their stored double values, so they do not drift.
    entity->SetRect(edges.left ? x : left, edges.top ? y : top, edges.right ? x : right,
                    edges.bottom ? y : bottom, true);
}

CDiagramEntity* CDiagramEditor::ValidDragAnchor() {
    // A key press during the drag (Delete, Ctrl+Z) may have deleted the anchor.
    if (m_dragAnchor != nullptr && m_container->Find(m_dragAnchor) < 0) {
        m_dragAnchor = nullptr;
    }
    return m_dragAnchor;
}

void CDiagramEditor::MoveSelected(CPoint canvas) {
    if (ValidDragAnchor() != nullptr) {
        MoveGroup(canvas);
    } else {
        MoveSingle(canvas);
    }
}

void CDiagramEditor::MoveGroup(CPoint canvas) {
    CDiagramEntity* anchor = m_dragAnchor;
    const double zoom = GetDrawingZoom();
    // Canvas position minus the grab offset turned into canvas units gives the anchor's wanted
    // top-left before guides.
    const CPoint guided = GuidedTopLeft(SaturatedSub(canvas.x, RoundToInt(m_dragOffset.cx / zoom)),
                                        SaturatedSub(canvas.y, RoundToInt(m_dragOffset.cy / zoom)), *anchor);
    const int newLeft = std::max(guided.x, 0);
    const int newTop = std::max(guided.y, 0);
    const int anchorLeft = TruncToInt(anchor->GetLeft());
    const int anchorTop = TruncToInt(anchor->GetTop());

    // The left-most and top-most stored edges of the group are truncated and floored at 0.
    int minLeft = anchorLeft;
    int minTop = anchorTop;
    for (const CDiagramEntity* entity : m_container->SelectedEntities()) {
        minLeft = std::min(minLeft, TruncToInt(entity->GetLeft()));
        minTop = std::min(minTop, TruncToInt(entity->GetTop()));
    }
    minLeft = std::max(minLeft, 0);
    minTop = std::max(minTop, 0);

    // No member of the group may pass x = 0 or y = 0, whichever one is grabbed.
    double dx = static_cast<double>(newLeft) - anchorLeft;
    double dy = static_cast<double>(newTop) - anchorTop;
    // Example: the anchor is at left 100 and another member at 30. A drag that asks for the anchor
    // at 50 gives dx = -50, which is cut to -30; the anchor stops at 70 and the other member at 0.
    if (dx < 0 && minLeft < -dx) {
        dx = -minLeft;
    }
    if (dy < 0 && minTop < -dy) {
        dy = -minTop;
    }
    // The restraint clamp runs after the 0 floor, on the offset of the whole selection box.
    ClampSelectionOffset(dx, dy);

    // The anchor is placed from its truncated left and top, so it lands on the guided position.
    // The others keep their offsets through MoveBy.
    anchor->SetRect(anchorLeft + dx, anchorTop + dy, anchor->GetRight() + dx, anchor->GetBottom() + dy, true);
    for (CDiagramEntity* entity : m_container->SelectedEntities()) {
        if (entity != anchor) {
            entity->MoveBy(dx, dy);
        }
    }
}

void CDiagramEditor::MoveSingle(CPoint canvas) {
    CDiagramEntity* entity = GetSelectedObject();
    if (entity == nullptr) {
        return;
    }
    const double zoom = GetDrawingZoom();
    const CPoint guided = GuidedTopLeft(SaturatedSub(canvas.x, RoundToInt(m_dragOffset.cx / zoom)),
                                        SaturatedSub(canvas.y, RoundToInt(m_dragOffset.cy / zoom)), *entity);
    const double left = std::max(guided.x, 0);
    const double top = std::max(guided.y, 0);
    // Width and height are kept, so ClampBox can only shift the box, not resize it.
    const double width = entity->GetRight() - entity->GetLeft();
    const double height = entity->GetBottom() - entity->GetTop();
    const CanvasBox box = GetRestraintArea().ClampBox({left, top, left + width, top + height});
    entity->SetRect(box.left, box.top, box.right, box.bottom, true);
}

void CDiagramEditor::ResizePage(CPoint canvas) {
    // Snapped, and never below 1 canvas unit on either axis.
    const int x = std::max(SnapX(canvas.x), 1);
    const int y = std::max(SnapY(canvas.y), 1);
    // Only the page's right and bottom edges move; its top-left stays at 0, 0.
    const MovedEdges edges = EdgesMovedBy(m_subMode);
    CSize size = GetVirtualSize();
    if (edges.right) {
        size.cx = x;
    }
    if (edges.bottom) {
        size.cy = y;
    }
    const CSize extent = GetObjectsExtent();
    if (m_restraint == RESTRAINT_VIRTUAL) {
        // The page cannot shrink below what the objects cover.
        size.cx = std::max(size.cx, extent.cx);
        size.cy = std::max(size.cy, extent.cy);
    } else if (m_restraint == RESTRAINT_MARGIN) {
        // Example with left and right margins of 20 and an extent width of 300: cx stays at least
        // max(320, 40) = 320.
        size.cx = std::max({size.cx, SaturatedAdd(extent.cx, m_margins.right),
                            SaturatedAdd(m_margins.left, m_margins.right)});
        size.cy = std::max({size.cy, SaturatedAdd(extent.cy, m_margins.bottom),
                            SaturatedAdd(m_margins.top, m_margins.bottom)});
    }
    SetVirtualSize(size);
    // Called on every move of the drag.
    MarkModified();
}

void CDiagramEditor::TrackRubberBand(CPoint point) {
    // The band's first corner stays on the same canvas spot while the
    // window scrolls under it.
    const CSize scrolled = AutoScroll(point);
    // AutoScroll returns the pixels actually scrolled. The band is shifted back by them: a
    // 10-pixel scroll right moves the start corner 10 pixels left.
    m_rubberBand.OffsetRect(-scrolled.cx, -scrolled.cy);
    m_rubberBand.right = point.x;
    m_rubberBand.bottom = point.y;
    RepaintRubberBand();
}

CSize CDiagramEditor::AutoScroll(CPoint point) {
    // A bar exists exactly when the zoomed page is larger than the window.
    const CRect client = GetClientRect();
    CSize scrolled;
    if (HasHorizontalScrollBar()) {
        // A step is 10 pixels per mouse move, taken only while the mouse is beyond the client
        // area. Right and bottom compare with ≥, because those CRect edges are exclusive.
        const int step = point.x >= client.right ? 10 : (point.x < client.left ? -10 : 0);
        if (step != 0) {
            const int before = GetHScroll();
            SetHScroll(SaturatedAdd(before, step));
            // Measured after the set, so at the end of the range the result is 0 and the band does
            // not shift.
            scrolled.cx = GetHScroll() - before;
        }
    }
    if (HasVerticalScrollBar()) {
        const int step = point.y >= client.bottom ? 10 : (point.y < client.top ? -10 : 0);
        if (step != 0) {
            const int before = GetVScroll();
            SetVScroll(SaturatedAdd(before, step));
            scrolled.cy = GetVScroll() - before;
        }
    }
    return scrolled;
}

// --- Right and middle buttons ------------------------------------------------------

void CDiagramEditor::OnRButtonDown(Qt::KeyboardModifiers, CPoint point) {
    const CSelectionRepaint repaint(*this);
    StopPanning();
    const CPoint canvas = WindowToCanvas(point);
    // All entities are walked back to front, each unselected hit clearing the others. So once any
    // body hit is unselected, the front-most hit ends up as the only selection. A click on already
    // selected entities keeps the selection.
    for (CDiagramEntity* entity : m_container->Entities()) {
        if (entity->HitTest(canvas) == HIT_BODY && !entity->IsSelected()) {
            UnselectAll();
            m_keyObject = nullptr;
            entity->Select(true);
        }
    }
    // A right press cancels any gesture and any pending multi-draw.
    m_interactMode = MODE_NONE;
    m_drawingPending = false;
}

void CDiagramEditor::OnRButtonUp(Qt::KeyboardModifiers, CPoint point) {
    const QPoint screen = viewport()->mapToGlobal(QPoint(point.x, point.y));
    CDiagramEntity* single = GetSelectCount() == 1 ? GetSelectedObject() : nullptr;
    // The entity's own menu appears only for a single selection under the mouse; anything else
    // gets the canvas menu.
    if (single != nullptr && single->HitTest(WindowToCanvas(point)) == HIT_BODY) {
        single->ShowPopupMenu(screen, this);
    } else {
        ShowCanvasMenu(screen);
    }
}

void CDiagramEditor::ShowCanvasMenu(QPoint screenPoint) {
    if (m_canvasMenu == nullptr) {
        // Created on first use and then kept for every later menu.
        m_canvasMenu = std::make_unique<CDiagramMenu>();
    }
    const int chosen = m_canvasMenu->GetPopupMenu(this)->Track(screenPoint, this);
    // A result of 0 is treated as no choice, so dismissing the menu runs nothing.
    if (chosen != 0) {
        OnCommand(chosen);
    }
}

void CDiagramEditor::OnMButtonDown(Qt::KeyboardModifiers, CPoint point) {
    // A middle press switches panning off or on. It starts only when there is something to scroll.
    if (m_panning) {
        StopPanning();
    } else if (HasHorizontalScrollBar() || HasVerticalScrollBar()) {
        m_panOrigin = point;
        m_panning = true;
        // 10 ms ticks; OnTimer scrolls on each one.
        m_panTimer.start(10, this);
    }
    Redraw();
}

void CDiagramEditor::OnTimer(int id) {
    if (id != m_panTimerId || !m_panning) {
        return;
    }
    // The timer is stopped while scrolling and redrawing, then started again with a fresh 10 ms.
    m_panTimer.stop();
    const QPoint mouse = viewport()->mapFromGlobal(QCursor::pos());
    // The speed is the mouse's distance from the origin divided by 16, truncated toward zero.
    // Example: 80 px right gives 5 per tick, and anything within 15 px gives 0.
    SetHScroll(SaturatedAdd(GetHScroll(), (mouse.x() - m_panOrigin.x) / 16));
    SetVScroll(SaturatedAdd(GetVScroll(), (mouse.y() - m_panOrigin.y) / 16));
    Redraw();
    m_panTimer.start(10, this);
}

void CDiagramEditor::OnKillFocus() {
    StopPanning();
}

void CDiagramEditor::StopPanning() {
    // The timer is stopped even when not panning. The redraw happens only when panning was on.
    m_panTimer.stop();
    if (m_panning) {
        m_panning = false;
        Redraw(); // takes the pan marker away
    }
}

// --- Cursors and page handles -------------------------------------------------------

void CDiagramEditor::OnSetCursor(CPoint point) {
    viewport()->setCursor(ToCursorShape(GetCursor(point)));
}

CursorId CDiagramEditor::GetCursor(CPoint point) const {
    if (m_panning) {
        const int dx = point.x - m_panOrigin.x;
        const int dy = point.y - m_panOrigin.y;
        // Example: dx = 20, dy = -30 gives index 1. With dx within ±16, only the sign of dy
        // matters, and dy = 0 counts as down (0).
        int direction = dy < 0 ? 4 : 0; // up : down
        if (dx > 16) {
            direction = dy > 16 ? 3 : (dy < -16 ? 1 : 2);
        } else if (dx < -16) {
            direction = dy > 16 ? 5 : (dy < -16 ? 7 : 6);
        }
        return m_panCursors[static_cast<size_t>(direction)];
    }
    if (m_interactMode == MODE_DRAWING) {
        return IDC_CROSS;
    }
    CursorId cursor = CURSOR_NONE;
    // The last selected entity whose marker is under the mouse decides the cursor.
    for (const CDiagramEntity* entity : m_container->SelectedEntities()) {
        const int hit = entity->HitTestInRect(point, CanvasToWindow(entity->GetRect()));
        if (IsMarker(hit)) {
            cursor = entity->GetCursor(hit);
        }
    }
    // Page handles are checked only when no entity marker matched and the page is selected. If
    // neither applies, CURSOR_NONE is returned.
    if (cursor == CURSOR_NONE && m_pageSelected) {
        cursor = GetPageCursor(PageHitTest(WindowToCanvas(point)));
    }
    return cursor;
}

int CDiagramEditor::PageHitTest(CPoint canvasPoint) const {
    const CSize page = GetVirtualSize();
    // CRect::PtInRect leaves out the right and bottom edges.
    int hit = CRect(0, 0, page.cx, page.cy).PtInRect(canvasPoint) ? HIT_BODY : HIT_NONE;
    const double zoom = GetDrawingZoom();
    // The handle rectangles are in zoomed page pixels with the origin at 0, so the point is zoomed
    // but not scrolled.
    const CPoint device(RoundToInt(canvasPoint.x * zoom), RoundToInt(canvasPoint.y * zoom));
    for (int code = HIT_TOP_LEFT; code <= HIT_RIGHT_MIDDLE; ++code) {
        if (GetPageHandleRect(code).PtInRect(device)) {
            // The loop runs through every handle code, so a later overlapping handle wins.
            hit = code;
        }
    }
    return hit;
}

CRect CDiagramEditor::GetPageHandleRect(int hitCode) const {
    const CSize page = GetVirtualSize();
    const double zoom = GetDrawingZoom();
    return MarkerRect(hitCode, CRect(0, 0, RoundToInt(page.cx * zoom), RoundToInt(page.cy * zoom)),
                      m_pageHandleSize);
}

CursorId CDiagramEditor::GetPageCursor(int hitCode) const {
    switch (hitCode) {
    case HIT_TOP_RIGHT:
    // Handles not listed here, and the page body, show the arrow.
    case HIT_BOTTOM_LEFT: return IDC_SIZENESW;
    case HIT_BOTTOM_MIDDLE: return IDC_SIZENS;
    case HIT_BOTTOM_RIGHT: return IDC_SIZENWSE;
    case HIT_RIGHT_MIDDLE: return IDC_SIZEWE;
    default: return IDC_ARROW;
    }
}

// --- Keyboard and wheel ---------------------------------------------------------------

void CDiagramEditor::OnKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    StopPanning();
    // With no keyboard flags the canvas ignores every key; only the scrollbars are refreshed.
    if (m_keyboardFlags == 0) {
        SetupScrollbars();
        return;
    }
    const bool arrow = key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Left || key == Qt::Key_Right;
    if (arrow && (m_keyboardFlags & KEY_ARROW)) {
        const CSelectionRepaint repaint(*this);
        // Shift with an arrow grows the selection; an arrow alone moves it.
        StepSelected(key, modifiers & Qt::ShiftModifier);
    } else {
        // Commands repaint what they change; a key that does nothing, such
        // as Shift or Ctrl on its own, repaints nothing.
        RunKeyCommand(key, modifiers);
    }
    const bool keypad = modifiers & Qt::KeypadModifier;
    // Escape and keypad +/- are checked after RunKeyCommand, so such a key may also run a command
    // bound to it.
    if (key == Qt::Key_Escape && (m_keyboardFlags & KEY_ESCAPE)) {
        EndGuides();
        m_interactMode = MODE_NONE;
        m_drawingPending = false;
        Redraw(); // a rubber band goes away
    } else if (keypad && key == Qt::Key_Plus && (m_keyboardFlags & KEY_PLUSMINUS)) {
        // Only keypad + and - zoom, in steps of m_zoomStep.
        SetZoom(m_zoom + m_zoomStep);
    } else if (keypad && key == Qt::Key_Minus && (m_keyboardFlags & KEY_PLUSMINUS)) {
        SetZoom(m_zoom - m_zoomStep);
    }
    SetupScrollbars();
}

void CDiagramEditor::StepSelected(int arrowKey, bool grow) {
    // One step is one device pixel, or one grid cell when snapping, but
    // never less than one canvas unit.
    const double zoom = GetDrawingZoom();
    // Example without snapping: at zoom 0.5 the step is 2, at zoom 4 it is max(0.25, 1) = 1. With
    // snapping on a grid of 10 at zoom 2, the step is 5.
    const double stepX = std::max(m_snapToGrid ? m_gridSize.cx / zoom : 1.0 / zoom, 1.0);
    const double stepY = std::max(m_snapToGrid ? m_gridSize.cy / zoom : 1.0 / zoom, 1.0);
    const double dx = arrowKey == Qt::Key_Left ? -stepX : (arrowKey == Qt::Key_Right ? stepX : 0.0);
    const double dy = arrowKey == Qt::Key_Up ? -stepY : (arrowKey == Qt::Key_Down ? stepY : 0.0);
    if (grow) {
        GrowSelected(dx, dy);
    } else {
        NudgeSelected(dx, dy);
    }
}

void CDiagramEditor::RunKeyCommand(int key, Qt::KeyboardModifiers modifiers) {
    // Every other key the canvas knows is a command; its row says which.
    const QKeyCombination pressed(modifiers, static_cast<Qt::Key>(key));
    // Only rows that the current keyboard flags allow are searched; a result of 0 means no match.
    if (const int command = EditorCommands().FindFocusKey(pressed, m_keyboardFlags)) {
        OnCommand(command);
    }
}

void CDiagramEditor::NudgeSelected(double dx, double dy) {
    if (!IsAnySelected()) {
        return; // nothing to move: no undo step, document unchanged
    }
    const CRestraintArea area = GetRestraintArea();
    // The offset is limited for the whole selection before the snapshot. Each entity is then
    // truncated, snapped and clamped on its own, then rounded to whole units.
    ClampSelectionOffset(dx, dy);
    TakeSnapshot();
    for (CDiagramEntity* entity : m_container->SelectedEntities()) {
        const double left = SnapX(entity->GetLeft() + dx);
        const double top = SnapY(entity->GetTop() + dy);
        const CanvasBox box = area.ClampBox({left, top, left + (entity->GetRight() - entity->GetLeft()),
                                             top + (entity->GetBottom() - entity->GetTop())});
        SetObjectRect(entity, CRect(RoundToInt(box.left), RoundToInt(box.top), RoundToInt(box.right),
                                    RoundToInt(box.bottom)));
    }
    MarkModified();
}

void CDiagramEditor::GrowSelected(double dx, double dy) {
    if (!IsAnySelected()) {
        return;
    }
    // Only the right and bottom edges move. The offset is clamped as if the whole selection moved
    // by it.
    TakeSnapshot();
    ClampSelectionOffset(dx, dy);
    for (CDiagramEntity* entity : m_container->SelectedEntities()) {
        entity->SetRect(entity->GetLeft(), entity->GetTop(), SnapX(entity->GetRight() + dx),
                        SnapY(entity->GetBottom() + dy), true);
    }
    MarkModified();
}

void CDiagramEditor::OnMouseWheel(Qt::KeyboardModifiers, int delta) {
    if (m_wheelMode == WHEEL_ZOOM) {
        // A negative delta (wheel turned toward the user) zooms in; a positive one zooms out.
        SetZoom(delta < 0 ? m_zoom + m_zoomStep : m_zoom - m_zoomStep);
        return;
    }
    // Without a bar there is nothing to scroll, and turns made then must not
    // pile up for the first scroll after a bar appears.
    if (!HasVerticalScrollBar() || m_vScrollRange.maximum <= m_vScrollRange.minimum) {
        m_wheelRemainder = 0;
        return;
    }
    // Only what is short of a whole notch carries over to the next turn.
    const int accumulated = SaturatedAdd(m_wheelRemainder, delta);
    // Example: remainder 0, delta 200: 200 / 120 scrolls up 1 and 80 is kept; a next delta of 40
    // makes 120, scrolls 1 more and keeps 0. C++ keeps the sign, so -200 scrolls down 1 and keeps
    // -80.
    m_wheelRemainder = accumulated % 120;
    SetVScroll(SaturatedSub(GetVScroll(), accumulated / 120));
    Redraw();
}

// --- Snapping and restraints -----------------------------------------------------------

int CDiagramEditor::SnapX(int value) const {
    // The guard on the grid size keeps SnapToSpacing from dividing by zero.
    return m_snapToGrid && m_gridSize.cx > 0 ? SnapToSpacing(value, m_gridSize.cx) : value;
}

int CDiagramEditor::SnapY(int value) const {
    return m_snapToGrid && m_gridSize.cy > 0 ? SnapToSpacing(value, m_gridSize.cy) : value;
}

double CDiagramEditor::SnapX(double value) const {
    // A stored edge is truncated to whole units before it snaps.
    return m_snapToGrid ? SnapX(TruncToInt(value)) : value;
}

double CDiagramEditor::SnapY(double value) const {
    return m_snapToGrid ? SnapY(TruncToInt(value)) : value;
}

CRestraintArea CDiagramEditor::GetRestraintArea() const {
    const CSize page = GetVirtualSize();
    switch (m_restraint) {
    // RESTRAINT_VIRTUAL bounds by the page. RESTRAINT_MARGIN bounds by the page inset by the
    // margins. Any other mode is unbounded.
    case RESTRAINT_VIRTUAL: return CRestraintArea::Within({0.0, 0.0, double(page.cx), double(page.cy)});
    case RESTRAINT_MARGIN:
        return CRestraintArea::Within({double(m_margins.left), double(m_margins.top),
                                       double(page.cx) - m_margins.right,
                                       double(page.cy) - m_margins.bottom});
    default: return CRestraintArea::Anywhere();
    }
}

void CDiagramEditor::ClampSelectionOffset(double& dx, double& dy) const {
    const CRestraintArea area = GetRestraintArea();
    if (area.IsBounded()) { // the box walks every entity; skip it when nothing bounds the move
        area.ClampOffset(SelectionBox(), dx, dy);
    }
}

CanvasBox CDiagramEditor::SelectionBox() const {
    CanvasBox box;
    bool first = true;
    // Each rectangle is normalized before the union, so entities stored inverted count correctly.
    // With nothing selected, the default CanvasBox is returned.
    for (const CDiagramEntity* entity : m_container->SelectedEntities()) {
        const double left = std::min(entity->GetLeft(), entity->GetRight());
        const double right = std::max(entity->GetLeft(), entity->GetRight());
        const double top = std::min(entity->GetTop(), entity->GetBottom());
        const double bottom = std::max(entity->GetTop(), entity->GetBottom());
        if (first) {
            box = {left, top, right, bottom};
            first = false;
        } else {
            box = {std::min(box.left, left), std::min(box.top, top), std::max(box.right, right),
                   std::max(box.bottom, bottom)};
        }
    }
    return box;
}
