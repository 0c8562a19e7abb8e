#pragma once

#include "model/EntityRecord.h"
#include "model/HitCodes.h"
#include "platform/Cursors.h"
#include "platform/Geometry.h"

#include <QPoint>
#include <QString>
#include <array>
#include <memory>

class CDC;
class CDiagramEntityList;
class CEntityRuns;
struct CEntityRun;
class IEntityPropertyDialog;
class QWidget;

// Entity commands: the ids of an entity's popup menu and of HandleCommand.
enum EntityCommand {
    CMD_CUT = 100,
    CMD_COPY = 101,
    CMD_DUPLICATE = 102,
    CMD_PROPERTIES = 103,
    CMD_FORWARD = 104,
    CMD_BACKWARD = 105,
    CMD_TO_FRONT = 106,
    CMD_TO_BACK = 107,
    CMD_SELECT_GROUP = 108,
};

// Indexes of m_markerEnabled.
enum MarkerIndex {
    MARKER_TOP_LEFT = 0,
    MARKER_TOP_RIGHT,
    MARKER_BOTTOM_LEFT,
    MARKER_BOTTOM_RIGHT,
    MARKER_LEFT_MIDDLE,
    MARKER_RIGHT_MIDDLE,
    MARKER_TOP_MIDDLE,
    MARKER_BOTTOM_MIDDLE,
};

// The base of every object on the canvas. A control kind overrides only the
// destructor, CreateCopy and DrawContent; everything else is shared.
class CDiagramEntity {
public:
    CDiagramEntity();
    virtual ~CDiagramEntity();
    CDiagramEntity(const CDiagramEntity&) = delete;
    CDiagramEntity& operator=(const CDiagramEntity&) = delete;

    virtual void ResetDefaults();
    virtual CDiagramEntity* CreateCopy() const;
    // A copy that draws exactly as this entity does, for a second thread
    // that draws it at the same time: drawing writes to the entity drawn
    // (its zoom, a table's fitted height). The record is this one's,
    // whatever the copy's size limits would make of it.
    std::unique_ptr<CDiagramEntity> CreateDrawingCopy() const;
    virtual void CopyFrom(const CDiagramEntity& other);
    virtual bool AssignRecord(EntityRecord record);

    virtual CRect GetRect() const;
    virtual void SetRect(double left, double top, double right, double bottom, bool notify = true);
    virtual void SetRectNormalized(CRect rect, bool notify = true);
    virtual void MoveBy(double dx, double dy);
    virtual void SetLeft(double left);
    virtual void SetRight(double right);
    virtual void SetTop(double top);
    virtual void SetBottom(double bottom);

    virtual void SetDefaultSize(CSize size) { m_defaultSize = size; }
    virtual CSize GetDefaultSize() const { return m_defaultSize; }
    virtual void SetMinimumSize(CSize size);
    virtual CSize GetMinimumSize() const { return m_minimumSize; }
    virtual void SetMaximumSize(CSize size);
    virtual CSize GetMaximumSize() const { return m_maximumSize; }
    virtual void SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight);

    virtual void Select(bool selected);
    virtual bool IsSelected() const { return m_selected != 0; }
    virtual bool IntersectsRect(CRect rect) const;

    virtual int HitTestInRect(CPoint point, CRect rect) const;
    virtual int HitTest(CPoint point) const { return HitTestInRect(point, GetRect()); }
    // Returns true if it did something. After CMD_CUT the entity no longer
    // exists; the caller must not touch it again.
    virtual bool HandleCommand(int command, CDiagramEntity* sender, QWidget* window);
    virtual void ShowProperties(QWidget* parent, bool show = true);
    virtual void ShowPopupMenu(QPoint screenPoint, QWidget* owner);

    virtual void DrawContent(CDC* dc, CRect rect);
    virtual CursorId GetCursor(int hitCode) const;
    virtual void Draw(CDC* dc, double zoom);
    // What Draw draws without the selection markers, so that a canvas
    // drawing the pictures scaled can put the markers on top at their size.
    // Returns the device rectangle the picture was drawn in.
    CRect DrawPicture(CDC* dc, double zoom);

    virtual QString GetText() const { return m_record.text; }
    virtual void SetText(const QString& text);
    virtual QString GetName() const { return m_record.name; }
    virtual void SetName(const QString& name);

    // A kind whose Draw changes the entity itself (a table fits its height to
    // its rows) makes here, without drawing, the change that drawing at
    // `zoom` would make. The canvas calls it for every entity before it picks
    // those the painted area needs, so it must stay cheap when nothing
    // changed.
    virtual void FitToDrawing(double zoom) { (void)zoom; }

    virtual void DrawSelectionMarkers(CDC* dc, CRect rect) const;
    virtual CRect GetMarkerRect(int hitCode, CRect rect) const;

    const QString& GetKindName() const { return m_record.kindName; }
    void SetKindName(const QString& kindName);
    int GetGroup() const { return m_record.group; }
    void SetGroup(int group);
    double GetLeft() const { return m_record.left; }
    double GetTop() const { return m_record.top; }
    double GetRight() const { return m_record.right; }
    double GetBottom() const { return m_record.bottom; }
    double GetZoom() const { return m_zoom; }
    CSize GetMarkerSize() const { return m_markerSize; }

    // The device rectangle of the entity at a zoom factor: every edge
    // becomes (int)(edge * zoom + 0.5).
    CRect GetDeviceRect(double zoom) const;

    // Whether the other entity holds what CopyFrom would copy from this one,
    // the selection aside: the same record, marker size and size limits.
    bool HasSameContent(const CDiagramEntity& other) const;
    // An unchangeable copy of the entity as it is now, for the undo history.
    // While the entity stays as it was, every call hands out the same copy,
    // so snapshots share the entities that did not change between them.
    std::shared_ptr<const CDiagramEntity> StoredCopy() const;
    // Whether this entity is still exactly the stored copy it came from.
    bool IsStoredCopy(const CDiagramEntity* stored) const;
    // Marks the entity as made from a stored copy (undo restores it so).
    void SetStoredCopy(std::shared_ptr<const CDiagramEntity> stored) const;
    // On a stored copy: the live entity that it was last stored from or
    // restored to, if that one still exists.
    const CDiagramEntity* GetLiveEntity() const { return m_liveEntity; }

    // Tells the container's undo history that the entity changed, so that
    // the next snapshot stores it again. The setters call it; whoever writes
    // m_record directly must call it too.
    void NoteChanged() const;

    // Where the entity lies in the run an undo restore replaces while the
    // restore runs; meaningful only then.
    size_t m_restoreSlot = 0;

    // Read freely; a write from outside goes with NoteChanged.
    EntityRecord m_record;
    IEntityPropertyDialog* m_propertyDialog = nullptr; // not owned: the kind embeds it
    int m_propertyDialogId = 0;
    CSize m_defaultSize;
    std::array<int, 8> m_markerEnabled{1, 1, 1, 1, 1, 1, 1, 1};
    // The container, the run and the selection flag lie side by side: adding
    // an entity to a container touches one cache line of it, not three.
    CDiagramEntityList* m_container = nullptr; // not owned

private:
    // The run of the container's list that holds the entity; null while the
    // entity is in no container's list (a copy, a prototype).
    CEntityRun* m_run = nullptr;

protected:
    int m_selected = 0;
    CSize m_markerSize{6, 6};
    CSize m_minimumSize{1, 1};
    CSize m_maximumSize{-1, -1};
    double m_zoom = 1.0;

private:
    friend class CEntityBatch;
    friend class CEntityRuns;

    bool IsMarkerEnabled(int hitCode) const;
    // Every change of the selection goes through here, so that the
    // container's count of selected entities stays true.
    void SetSelectedFlag(bool selected);
    void SetMarkerSize(CSize size);
    void SetNumber(double& field, double value);
    void SetString(QString& field, const QString& value);
    void UnlinkStoredCopy() const;

    // The last stored copy handed out, and on a stored copy the live entity
    // it belongs to; neither is copied by CopyFrom.
    mutable std::shared_ptr<const CDiagramEntity> m_storedCopy;
    mutable const CDiagramEntity* m_liveEntity = nullptr;
};
