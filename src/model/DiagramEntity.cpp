/*
 * Implements what every canvas entity shares: edges kept as doubles in m_record, size limits
 * applied on each SetRect, selection, hit testing and markers, the popup-menu commands, drawing,
 * and the shared copies kept for the undo history. Each setter compares before it writes and calls
 * NoteChanged only on a real change, which reports to the owner of the run holding the entity so
 * that the next snapshot stores it again. Selection changes go through SetSelectedFlag to the same
 * owner instead. StoredCopy keeps handing out one immutable copy while IsStoredCopy still matches,
 * and that copy points back at its live entity until the entity is destroyed or links another
 * copy.
 */
#include "model/DiagramEntity.h"

#include "model/DiagramClipboardHandler.h"
#include "model/DiagramEntityList.h"
#include "model/EntityRuns.h"
#include "model/EntityPropertyDialog.h"
#include "framework/CmdTarget.h"
#include "platform/DC.h"
#include "platform/Numbers.h"
#include "platform/PopupMenu.h"

#include <QWidget>
#include <cmath>
#include <utility>

namespace {

// Width or height of a truncated rectangle, computed wide so that absurd
// coordinates cannot overflow.
long long Span(double from, double to) {
    // Each edge is converted by TruncToInt first and only then subtracted in long long. For
    // example, edges 2.9 and 10.2 give 10 - 2 = 8, the same width that GetRect's rectangle
    // reports.
    return static_cast<long long>(TruncToInt(to)) - TruncToInt(from);
}

// Strings are compared by their shared data first: an unchanged entity still
// shares its texts with its stored copy.
bool SameText(const QString& a, const QString& b) {
    // The pointer and size test is only a shortcut. Texts that are equal but held in separate
    // buffers still compare equal through the full comparison.
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// NaN edges read from a file are the same edges as long as nobody moved them.
bool SameNumber(double a, double b) {
    // Plain == is false for NaN against NaN. Without the isnan pair, every write of an unchanged
    // NaN edge would count as a change and mark the entity for storing again.
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Covers every record field that CopyFrom carries. Numbers go through SameNumber and texts through
// SameText, so comparing an untouched entity with its stored copy stays cheap.
bool SameRecord(const EntityRecord& a, const EntityRecord& b) {
    return SameNumber(a.left, b.left) && SameNumber(a.top, b.top) && SameNumber(a.right, b.right) &&
           SameNumber(a.bottom, b.bottom) &&
           a.group == b.group && a.hasProperties == b.hasProperties &&
           a.verticalScrollBar == b.verticalScrollBar && a.horizontalScrollBar == b.horizontalScrollBar &&
           SameText(a.text, b.text) && SameText(a.kindName, b.kindName) && SameText(a.name, b.name);
}

// The pen of the selection markers, created once and kept for the program's life.
CPen* MarkerPen() {
    // A function-local static is initialised on the first call only, and C++ guarantees that
    // initialisation happens once even when callers run concurrently.
    static CPen* const pen = new CPen(PS_SOLID, 0, 0x000000);
    return pen;
}

} // namespace

// A new entity is the empty rectangle at (0, 0), unselected, with the 1 x 1
// minimum size, no maximum and group 0: the members' own defaults, which is
// what ResetDefaults makes of it. Entities are made by the thousand when a
// mockup is read, so nothing is set twice.
CDiagramEntity::CDiagramEntity() {
    m_record.kindName = QStringLiteral("basic");
}

CDiagramEntity::~CDiagramEntity() {
    // Clears the back-pointer of the stored copy, which undo snapshots may keep alive, so that its
    // GetLiveEntity returns null instead of naming a destroyed entity.
    UnlinkStoredCopy();
}

void CDiagramEntity::ResetDefaults() {
    // The rectangle is set before the limits are reset, so it is still checked against the limits
    // the entity had until now; the reset limits take effect from the next SetRect.
    SetRect(0.0, 0.0, 0.0, 0.0, true);
    SetMarkerSize(CSize(6, 6));
    SetSizeLimits(1, 1, -1, -1);
    Select(false);
    // Only the container link is cleared here; m_run and the stored-copy links are left as they
    // are.
    m_container = nullptr;
    m_record.name.clear();
}

// Builds a base entity and fills it through the virtual CopyFrom. A kind overriding CreateCopy
// must construct its own type so that its own fields are copied too.
CDiagramEntity* CDiagramEntity::CreateCopy() const {
    auto* copy = new CDiagramEntity;
    copy->CopyFrom(*this);
    return copy;
}

std::unique_ptr<CDiagramEntity> CDiagramEntity::CreateDrawingCopy() const {
    std::unique_ptr<CDiagramEntity> copy(CreateCopy());
    // CopyFrom ends in SetRect, which may move the right or bottom edge to fit the copy's limits.
    // Assigning the record again afterwards puts back the exact edges, so the copy draws where
    // this entity does.
    copy->m_record = m_record;
    return copy;
}

void CDiagramEntity::CopyFrom(const CDiagramEntity& other) {
    ResetDefaults();
    // The record is written directly, bypassing the setters, so NoteChanged must follow by hand.
    // The stored-copy links are not part of it and stay the copy's own.
    m_record = other.m_record;
    NoteChanged();
    SetMarkerSize(other.m_markerSize);
    SetSizeLimits(other.m_minimumSize.cx, other.m_minimumSize.cy, other.m_maximumSize.cx,
                  other.m_maximumSize.cy);
    Select(other.IsSelected());
    // The copy shares the source's container for now. The clipboard's AppendCopy sets it back to
    // null, and Add overwrites it when the copy joins a list.
    m_container = other.m_container;
    SetKindName(other.GetKindName());
    SetText(other.GetText());
    SetName(other.GetName());
    // Running SetRect over the copied edges applies the copied limits to them. For example, a
    // record 5 wide with a minimum width of 6 gets its right edge moved to left + 6.
    SetRect(other.m_record.left, other.m_record.top, other.m_record.right, other.m_record.bottom, true);
}

// Takes the record as given, with no compare and no limit checks, and always reports success.
bool CDiagramEntity::AssignRecord(EntityRecord record) {
    m_record = std::move(record);
    NoteChanged();
    return true;
}

CRect CDiagramEntity::GetRect() const {
    // Uses the same TruncToInt conversion as Span, so this rectangle's width and height are the
    // spans the limit checks measured.
    return CRect(TruncToInt(m_record.left), TruncToInt(m_record.top), TruncToInt(m_record.right),
                 TruncToInt(m_record.bottom));
}

void CDiagramEntity::SetLeft(double left) {
    SetNumber(m_record.left, left);
}

void CDiagramEntity::SetRight(double right) {
    SetNumber(m_record.right, right);
}

void CDiagramEntity::SetTop(double top) {
    SetNumber(m_record.top, top);
}

void CDiagramEntity::SetBottom(double bottom) {
    SetNumber(m_record.bottom, bottom);
}

void CDiagramEntity::SetText(const QString& text) {
    SetString(m_record.text, text);
}

void CDiagramEntity::SetName(const QString& name) {
    SetString(m_record.name, name);
}

void CDiagramEntity::SetKindName(const QString& kindName) {
    SetString(m_record.kindName, kindName);
}

void CDiagramEntity::SetGroup(int group) {
    // Writing the group the entity already has reports nothing, so regrouping members of that
    // group does not make them look changed.
    if (group != m_record.group) {
        m_record.group = group;
        NoteChanged();
    }
}

void CDiagramEntity::SetMinimumSize(CSize size) {
    if (size != m_minimumSize) {
        m_minimumSize = size;
        NoteChanged();
    }
}

void CDiagramEntity::SetMaximumSize(CSize size) {
    if (size != m_maximumSize) {
        m_maximumSize = size;
        NoteChanged();
    }
}

void CDiagramEntity::SetMarkerSize(CSize size) {
    if (size != m_markerSize) {
        m_markerSize = size;
        NoteChanged();
    }
}

void CDiagramEntity::NoteChanged() const {
    // An entity outside any container's list, such as a clipboard copy or a stored copy, has no
    // run and reports nothing.
    if (m_run != nullptr) {
        m_run->owner->ContentChanged(*m_run);
    }
}

// Writing what is already there is no change: the canvas fits every table
// to its rows before each paint, and that must not make the next snapshot
// store the table again.
void CDiagramEntity::SetNumber(double& field, double value) {
    // The field is written even when the value counts as unchanged, so one NaN replaced by another
    // still takes the new value without a report.
    const bool changed = !SameNumber(field, value);
    field = value;
    if (changed) {
        NoteChanged();
    }
}

void CDiagramEntity::SetString(QString& field, const QString& value) {
    if (!SameText(field, value)) {
        field = value;
        NoteChanged();
    }
}

// notify controls only the refresh of the property dialog. Each edge setter still calls
// NoteChanged whenever its edge really moves.
void CDiagramEntity::SetRect(double left, double top, double right, double bottom, bool notify) {
    SetLeft(left);
    SetTop(top);
    SetRight(right);
    SetBottom(bottom);

    // Limits move only the right and bottom edges; each check reads the
    // rectangle again, so the maximum checks see what the minimum checks did.
    if (m_minimumSize.cx != -1 && Span(m_record.left, m_record.right) < m_minimumSize.cx) {
        // A limit of -1 means none. For example, left 10, right 10.5 and a minimum width of 6 give
        // Span 10 - 10 = 0 < 6, so right becomes 16.
        SetRight(m_record.left + m_minimumSize.cx);
    }
    if (m_minimumSize.cy != -1 && Span(m_record.top, m_record.bottom) < m_minimumSize.cy) {
        SetBottom(m_record.top + m_minimumSize.cy);
    }
    // For example, left 10, right 40 and a maximum width of 20 give right 30. Because the minimum
    // was applied first, a minimum larger than the maximum ends at the maximum.
    if (m_maximumSize.cx != -1 && Span(m_record.left, m_record.right) > m_maximumSize.cx) {
        SetRight(m_record.left + m_maximumSize.cx);
    }
    if (m_maximumSize.cy != -1 && Span(m_record.top, m_record.bottom) > m_maximumSize.cy) {
        SetBottom(m_record.top + m_maximumSize.cy);
    }

    // The dialog is refreshed after the clamping, so it shows the final edges.
    if (notify && m_propertyDialog != nullptr) {
        m_propertyDialog->SetValues();
    }
}

void CDiagramEntity::SetRectNormalized(CRect rect, bool notify) {
    rect.NormalizeRect();
    SetRect(rect.left, rect.top, rect.right, rect.bottom, notify);
}

void CDiagramEntity::MoveBy(double dx, double dy) {
    // Goes through SetRect, so limits are checked again and the dialog refreshed. The clipboard's
    // AppendCopy uses it with 10, 10 to offset each copy.
    SetRect(m_record.left + dx, m_record.top + dy, m_record.right + dx, m_record.bottom + dy, true);
}

void CDiagramEntity::SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) {
    SetMinimumSize(CSize(minWidth, minHeight));
    SetMaximumSize(CSize(maxWidth, maxHeight));
}

void CDiagramEntity::SetSelectedFlag(bool selected) {
    // m_selected is an int, so the flag is normalised to 0 or 1 first. The owner then hears only
    // real flips, and its count of selected entities stays right.
    const int flag = selected ? 1 : 0;
    if (flag == m_selected) {
        return;
    }
    m_selected = flag;
    if (m_run != nullptr) {
        // No NoteChanged here: selection is not content. HasSameContent ignores it, and
        // IsStoredCopy compares it on its own.
        m_run->owner->SelectionChanged(*m_run, selected);
    }
}

void CDiagramEntity::Select(bool selected) {
    SetSelectedFlag(selected);
    // Only selecting a grouped entity that belongs to a container broadcasts, so that the rest of
    // its group is selected too. Deselecting never broadcasts.
    if (selected && GetGroup() != 0 && m_container != nullptr) {
        // selectedOnly is false, so every entity of the container sees the command, and
        // HandleCommand returns false for it, so the broadcast reaches them all.
        m_container->SendCommand(CMD_SELECT_GROUP, false, this, nullptr);
    }
}

bool CDiagramEntity::IntersectsRect(CRect rect) const {
    CRect own = GetRect();
    own.NormalizeRect();
    rect.NormalizeRect();
    // Both rectangles are normalised first, so an entity whose right edge lies left of its left
    // edge can still be hit by a rubber band.
    return !CRect::Intersection(own, rect).IsRectEmpty();
}

bool CDiagramEntity::IsMarkerEnabled(int hitCode) const {
    switch (hitCode) {
    // Hit codes and MarkerIndex list the positions in different orders, so each code is mapped to
    // its index explicitly.
    case HIT_TOP_LEFT: return m_markerEnabled[MARKER_TOP_LEFT] != 0;
    case HIT_TOP_MIDDLE: return m_markerEnabled[MARKER_TOP_MIDDLE] != 0;
    case HIT_TOP_RIGHT: return m_markerEnabled[MARKER_TOP_RIGHT] != 0;
    case HIT_BOTTOM_LEFT: return m_markerEnabled[MARKER_BOTTOM_LEFT] != 0;
    case HIT_BOTTOM_MIDDLE: return m_markerEnabled[MARKER_BOTTOM_MIDDLE] != 0;
    case HIT_BOTTOM_RIGHT: return m_markerEnabled[MARKER_BOTTOM_RIGHT] != 0;
    case HIT_LEFT_MIDDLE: return m_markerEnabled[MARKER_LEFT_MIDDLE] != 0;
    case HIT_RIGHT_MIDDLE: return m_markerEnabled[MARKER_RIGHT_MIDDLE] != 0;
    default: return false;
    }
}

CRect CDiagramEntity::GetMarkerRect(int hitCode, CRect rect) const {
    // A disabled marker gives an empty CRect, which DrawSelectionMarkers skips through IsRectNull.
    return IsMarkerEnabled(hitCode) ? MarkerRect(hitCode, rect, m_markerSize) : CRect();
}

int CDiagramEntity::HitTestInRect(CPoint point, CRect rect) const {
    int result = HIT_NONE;
    if (rect.PtInRect(point)) {
        result = HIT_BODY;
    }
    // Where markers overlap (tiny entities) the later code wins.
    for (int code = HIT_TOP_LEFT; code <= HIT_RIGHT_MIDDLE; ++code) {
        if (GetMarkerRect(code, rect).PtInRect(point)) {
            result = code;
        }
    }
    return result;
}

bool CDiagramEntity::HandleCommand(int command, CDiagramEntity* sender, QWidget* window) {
    if (command == CMD_SELECT_GROUP) {
        // Other members of the sender's group are selected through SetSelectedFlag, not Select, so
        // they do not broadcast again. Returning false keeps SendCommand going to the next entity.
        if (sender != this && sender != nullptr && sender->GetGroup() == GetGroup()) {
            SetSelectedFlag(true);
        }
        return false;
    }
    // Every remaining command acts only on a selected entity. False lets SendCommand move on to
    // the next one.
    if (!IsSelected()) {
        return false;
    }
    if (command == CMD_PROPERTIES) {
        ShowProperties(window, true);
        return true;
    }
    if (m_container == nullptr) {
        return false;
    }
    // The container is held in a local because CMD_CUT destroys this entity, and m_container with
    // it, before the branch returns.
    CDiagramEntityList* container = m_container;
    switch (command) {
    case CMD_CUT:
        // The copy must be taken before Remove, which destroys the entity; nothing of this is
        // touched after it.
        container->GetClipboardHandler()->CopyEntity(this);
        container->Remove(this); // deletes this entity
        return true;
    case CMD_COPY: container->GetClipboardHandler()->CopyEntity(this); return true;
    case CMD_DUPLICATE:
        // CopyFrom carries the selection over, so the duplicate comes out selected. Deselecting
        // the original afterwards leaves only the duplicate selected.
        container->Duplicate(this);
        Select(false);
        return true;
    case CMD_FORWARD: container->MoveForward(this); return true;
    case CMD_BACKWARD: container->MoveBackward(this); return true;
    case CMD_TO_FRONT: container->MoveToFront(this); return true;
    case CMD_TO_BACK: container->MoveToBack(this); return true;
    default: return false;
    }
}

void CDiagramEntity::ShowProperties(QWidget* parent, bool show) {
    if (m_propertyDialog == nullptr) {
        return;
    }
    if (show) {
        // The window is created on the first showing only, with m_propertyDialogId and the given
        // parent, and reused afterwards.
        if (!m_propertyDialog->HasWindow()) {
            m_propertyDialog->Create(m_propertyDialogId, parent);
        }
        m_propertyDialog->Show();
        m_propertyDialog->SetValues();
        m_propertyDialog->SetFocus();
    } else if (m_propertyDialog->HasWindow()) {
        // Hiding goes through CloseWithOk only when a window exists; with none, nothing happens.
        m_propertyDialog->CloseWithOk();
    }
}

void CDiagramEntity::ShowPopupMenu(QPoint screenPoint, QWidget* owner) {
    CPopupMenu menu;
    menu.AppendItem(CMD_CUT, QStringLiteral("Cut"));
    menu.AppendItem(CMD_COPY, QStringLiteral("Copy"));
    menu.AppendItem(CMD_DUPLICATE, QStringLiteral("Duplicate"));
    // The ordering items appear only when the container holds more than one entity, since a single
    // one has nothing to reorder against.
    if (m_container != nullptr && m_container->GetCount() > 1) {
        menu.AppendSeparator();
        menu.AppendItem(CMD_TO_FRONT, QStringLiteral("Bring to Front"));
        menu.AppendItem(CMD_FORWARD, QStringLiteral("Bring Forward"));
        menu.AppendItem(CMD_BACKWARD, QStringLiteral("Send Backward"));
        menu.AppendItem(CMD_TO_BACK, QStringLiteral("Send to Back"));
    }
    // hasProperties lives in the record, so it travels with copies, pastes and snapshots.
    if (m_record.hasProperties != 0) {
        menu.AppendSeparator();
        menu.AppendItem(CMD_PROPERTIES, QStringLiteral("Properties"));
    }
    const int chosen = menu.Track(screenPoint, owner);
    // A nonzero choice is passed to the owner only when that widget is also a CCmdTarget;
    // otherwise the choice is dropped.
    if (chosen != 0) {
        if (auto* target = dynamic_cast<CCmdTarget*>(owner)) {
            target->OnCommand(chosen);
        }
    }
}

void CDiagramEntity::DrawContent(CDC* dc, CRect rect) {
    dc->SelectStockObject(BLACK_PEN);
    dc->SelectStockObject(WHITE_BRUSH);
    dc->Rectangle(rect);
}

CursorId CDiagramEntity::GetCursor(int hitCode) const {
    switch (hitCode) {
    case HIT_BODY: return IDC_SIZEALL;
    case HIT_TOP_LEFT:
    case HIT_BOTTOM_RIGHT: return IDC_SIZENWSE;
    case HIT_TOP_MIDDLE:
    case HIT_BOTTOM_MIDDLE: return IDC_SIZENS;
    case HIT_TOP_RIGHT:
    case HIT_BOTTOM_LEFT: return IDC_SIZENESW;
    case HIT_LEFT_MIDDLE:
    case HIT_RIGHT_MIDDLE: return IDC_SIZEWE;
    default: return CURSOR_NONE;
    }
}

CRect CDiagramEntity::GetDeviceRect(double zoom) const {
    return CRect(RoundToInt(m_record.left * zoom), RoundToInt(m_record.top * zoom),
                 RoundToInt(m_record.right * zoom), RoundToInt(m_record.bottom * zoom));
}

bool CDiagramEntity::HasSameContent(const CDiagramEntity& other) const {
    // Selection and zoom are left out; IsStoredCopy compares the selection separately.
    return SameRecord(m_record, other.m_record) && m_markerSize == other.m_markerSize &&
           m_minimumSize == other.m_minimumSize && m_maximumSize == other.m_maximumSize;
}

bool CDiagramEntity::IsStoredCopy(const CDiagramEntity* stored) const {
    // A copy that is not the one last handed out never counts, even with equal content. The
    // selection must match too, since the snapshot keeps it.
    return stored != nullptr && m_storedCopy.get() == stored && stored->m_selected == m_selected &&
           HasSameContent(*stored);
}

std::shared_ptr<const CDiagramEntity> CDiagramEntity::StoredCopy() const {
    // A new copy is made only when there is none yet or the entity changed in content or
    // selection. For example, two snapshots with no edit between them share the same copy.
    if (!IsStoredCopy(m_storedCopy.get())) {
        SetStoredCopy(std::shared_ptr<const CDiagramEntity>(CreateCopy()));
    }
    return m_storedCopy;
}

void CDiagramEntity::SetStoredCopy(std::shared_ptr<const CDiagramEntity> stored) const {
    // The old copy's back-pointer is cleared first, so it no longer names this entity once it is
    // replaced.
    UnlinkStoredCopy();
    m_storedCopy = std::move(stored);
    if (m_storedCopy) {
        // The stored copy is const, but m_liveEntity is mutable, so the back-link can still be
        // written through it.
        m_storedCopy->m_liveEntity = this;
    }
}

void CDiagramEntity::UnlinkStoredCopy() const {
    // A stored copy never points at an entity that is gone.
    if (m_storedCopy && m_storedCopy->m_liveEntity == this) {
        m_storedCopy->m_liveEntity = nullptr;
    }
}

void CDiagramEntity::Draw(CDC* dc, double zoom) {
    const CRect rect = DrawPicture(dc, zoom);
    if (IsSelected()) {
        DrawSelectionMarkers(dc, rect);
    }
}

CRect CDiagramEntity::DrawPicture(CDC* dc, double zoom) {
    // Drawing writes the zoom into the entity, which is why CreateDrawingCopy exists for a second
    // thread that draws at the same time.
    m_zoom = zoom;
    const CRect rect = GetDeviceRect(zoom);
    DrawContent(dc, rect);
    return rect;
}

void CDiagramEntity::DrawSelectionMarkers(CDC* dc, CRect rect) const {
    // The caller's pen is restored afterwards; the brush is left white.
    CPen* previous = dc->SelectObject(MarkerPen());
    dc->SelectStockObject(WHITE_BRUSH);
    for (const int code : {HIT_TOP_LEFT, HIT_TOP_MIDDLE, HIT_TOP_RIGHT, HIT_BOTTOM_LEFT, HIT_BOTTOM_MIDDLE,
                           HIT_BOTTOM_RIGHT, HIT_RIGHT_MIDDLE, HIT_LEFT_MIDDLE}) {
        const CRect marker = GetMarkerRect(code, rect);
        if (!marker.IsRectNull()) {
            dc->Rectangle(marker);
        }
    }
    dc->SelectObject(previous);
}
