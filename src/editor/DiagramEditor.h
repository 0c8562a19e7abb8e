#pragma once

#include "editor/Arrange.h"
#include "editor/DirtyArea.h"
#include "editor/RestraintArea.h"
#include "editor/SelectionGeometry.h"
#include "editor/SelectionProperties.h"
#include "editor/ShownBoxes.h"
#include "editor/SmartGuides.h"
#include "framework/CmdTarget.h"
#include "platform/Cursors.h"
#include "platform/GdiObject.h"
#include "platform/Geometry.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QImage>
#include <QRegion>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class CDC;
class CDiagramEntity;
class CDiagramEntityList;
class CPainterDC;
class CDiagramMenu;
class CPaintWorker;
class CUndoItem;
class QPainter;
class QVariant;

// Interaction states of the canvas (m_interactMode).
enum InteractMode {
    MODE_NONE = 0,
    MODE_RUBBERBANDING = 1,
    MODE_MOVING = 2,
    MODE_RESIZING = 3,
    MODE_DRAWING = 4,
    MODE_PAGE_RESIZING = 5,
};

// Keyboard features (bits of m_keyboardFlags).
enum KeyboardFeature : unsigned {
    KEY_ARROW = 0x01,
    KEY_PGUPDOWN = 0x04,
    KEY_DELETE = 0x08,
    KEY_ESCAPE = 0x10,
    KEY_INSERT = 0x20,
    KEY_PLUSMINUS = 0x40,
    KEY_CTRL = 0x80,
    KEY_ALL = 0xFFFFFFFFu,
};

// Where entities may go (m_restraint).
enum RestraintMode { RESTRAINT_NONE = 0, RESTRAINT_VIRTUAL = 1, RESTRAINT_MARGIN = 2 };

// What the mouse wheel does (m_wheelMode).
enum WheelMode { WHEEL_SCROLL = 0, WHEEL_ZOOM = 1 };

// Scroll requests of OnHScroll and OnVScroll.
enum ScrollCode {
    SB_LINEUP = 0,
    SB_LINELEFT = 0,
    SB_LINEDOWN = 1,
    SB_LINERIGHT = 1,
    SB_PAGEUP = 2,
    SB_PAGELEFT = 2,
    SB_PAGEDOWN = 3,
    SB_PAGERIGHT = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_LEFT = 6,
    SB_BOTTOM = 7,
    SB_RIGHT = 7,
    SB_ENDSCROLL = 8,
};

// The range of a scroll bar as the canvas sets it up: positions run from
// minimum to maximum - page + 1, so that the last page ends at maximum.
struct ScrollRange {
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    friend bool operator==(const ScrollRange&, const ScrollRange&) = default;
};

// The canvas window: shows the entities of one container on a virtual page at
// a zoom factor, with background, grid and margins, scrolled by two bars, and
// turns mouse and keyboard input into selecting, moving, resizing, placing
// and editing entities. The viewport is the canvas; a paint draws straight
// into the window's own pixels where the backing store is a plain image (a
// large one in two bands on two threads), and else into an off-screen image
// of the viewport's size that it copies in one block.
//
// Coordinates: canvas units are the entities' own; a window point is a pixel
// of the viewport. Device pixels of the page are canvas units times the zoom,
// shifted by the scroll positions.
class CDiagramEditor : public QAbstractScrollArea, public CCmdTarget {
    Q_OBJECT

public:
    explicit CDiagramEditor(QWidget* parent = nullptr);
    ~CDiagramEditor() override;

    // Binds the canvas to a container (a private one when null). Returns true.
    virtual bool Initialize(CRect rect, CDiagramEntityList* container);
    // Back to the initial view state: zoom 1, idle, nothing armed, scrolled home.
    virtual void Reset();
    CDiagramEntityList* GetDiagramEntityContainer() const { return m_container; }

    // --- Painting -------------------------------------------------------
    // The drawing pipeline onto a surface whose origin is already scrolled.
    virtual void Draw(CDC* dc, CRect page);
    // The print image: background and entities only, everything deselected.
    virtual void Print(CDC* dc, CRect rect, double zoom);
    virtual void EraseBackground(CDC* dc, CRect rect);
    virtual void DrawBackground(CDC* dc, CRect rect, double zoom);
    virtual void DrawGrid(CDC* dc, CRect rect, double zoom);
    virtual void DrawMargins(CDC* dc, CRect rect, double zoom);
    virtual void DrawObjects(CDC* dc, double zoom);
    virtual void DrawPageHandles(CDC* dc);
    virtual void DrawPanMarker(CDC* dc);
    // Invalidates the whole picture; the canvas paints when control returns
    // to the event loop, once for any number of calls before then.
    void Redraw();
    // Draws only these window areas again, when the rest of the picture is
    // still current; else the whole canvas.
    void RedrawAreas(const std::vector<CRect>& windowAreas);
    // True while the canvas's own edit decides what to draw again.
    bool IsRepaintingPartly() const { return m_partialRepaints > 0; }
    // While off, Redraw does nothing; used around multi-step operations.
    void SetRedraw(bool on) { m_redrawEnabled = on; }
    // On (the default), a paint of the whole of a large window is drawn in
    // two bands, the lower one on a second thread (except zoomed out to an
    // overview); off, every paint is drawn on the GUI thread alone. The
    // picture is the same either way.
    void SetPaintInBands(bool on) { m_paintInBands = on; }

    // --- Zoom -----------------------------------------------------------
    virtual void SetZoom(double zoom);
    double GetZoom() const { return m_zoom; }
    // The factor painting and the coordinate conversions use. It equals the
    // zoom, except that a zoom below kSmallestDrawingZoom (0.0 is reachable
    // by zooming out) draws and converts as kSmallestDrawingZoom.
    double GetDrawingZoom() const;
    static constexpr double kSmallestDrawingZoom = 0.01;
    // Off (the default), every control draws itself at the zoom, as the
    // controls scale their own lengths: text and pens keep their size. On,
    // the controls draw the picture of a snapshot and the surface scales it
    // by the zoom, so text, pens and every length grow and shrink together;
    // grid, margins, markers, page handles and the rubber band keep their
    // size on the screen either way.
    void SetPictureScaled(bool on);
    bool IsPictureScaled() const { return m_pictureScaled; }

    // --- Coordinates, page and scroll bars --------------------------------
    CPoint WindowToCanvas(CPoint point) const;
    CRect WindowToCanvas(CRect rect) const;
    CRect CanvasToWindow(CRect rect) const;
    CRect GetClientRect() const;
    CSize GetVirtualSize() const;
    void SetVirtualSize(CSize size);
    CSize GetObjectsExtent() const;
    void SetupScrollbars();
    bool HasHorizontalScrollBar() const;
    bool HasVerticalScrollBar() const;
    // Scroll positions; a missing bar counts as 0.
    int GetHScroll() const;
    int GetVScroll() const;
    virtual void SetHScroll(int position);
    virtual void SetVScroll(int position);
    ScrollRange GetHScrollRange() const { return m_hScrollRange; }
    ScrollRange GetVScrollRange() const { return m_vScrollRange; }
    virtual void OnHScroll(int code, int position);
    virtual void OnVScroll(int code, int position);

    // --- Entities and drawing new ones -----------------------------------
    virtual void AddObject(CDiagramEntity* entity); // takes ownership
    virtual void SetObjectRect(CDiagramEntity* entity, CRect rect);
    // Arms the canvas: the next click places a copy of the prototype. Takes
    // ownership; null disarms.
    virtual void StartDrawingObject(CDiagramEntity* prototype);
    virtual CDiagramEntity* GetDrawPrototype() const { return m_drawPrototype.get(); }
    // Places an entity as a click of the armed canvas does: its top-left at
    // the canvas point (snapped to the grid), its default size, selected
    // alone, one undo step. Null, and the entity dropped, where entities
    // may not go.
    CDiagramEntity* PlaceObject(std::unique_ptr<CDiagramEntity> entity, CPoint canvas);
    // Turns multidraw on or off and disarms the canvas.
    virtual void ToggleMultiDraw();
    virtual void SetInteractMode(int mode, int subMode = 0);
    int GetInteractMode() const { return m_interactMode; }
    int GetSubMode() const { return m_subMode; }
    bool IsDrawingPending() const { return m_drawingPending; }
    // While one lives, the selection is taken to stay as it is: its count and
    // front-most entity are worked out once for the many enabling rules that
    // ask in a row, instead of a walk over the mockup for each.
    class SteadySelection {
    public:
        explicit SteadySelection(const CDiagramEditor& editor);
        ~SteadySelection();
        SteadySelection(const SteadySelection&) = delete;
        SteadySelection& operator=(const SteadySelection&) = delete;

    private:
        const CDiagramEditor& m_editor;
    };
    bool IsSelectionSteady() const { return m_steadySelection.has_value(); }
    // The front-most selected entity, or null.
    CDiagramEntity* GetSelectedObject() const;
    bool IsAnySelected() const;
    int GetSelectCount() const;
    // The one selected control's place and size, or during a move the
    // grabbed control's and how far it went; not shown otherwise.
    SelectionGeometry GetSelectionGeometry() const;
    // Closes, as with OK, the property dialogs of every unselected entity.
    void CloseUnselectedProperties();
    // What the selected controls share, for the inspector. While the
    // selection is steady, nothing or one selected costs no walk over the
    // mockup.
    SelectionProperties GetSelectionProperties() const;
    // Sets a field of every selected control that has it, as one undo step.
    // X and Y move a group as one block; sizes keep each kind's limits and
    // the room on the page; nothing leaves the page (or the area controls
    // are restrained to). A number that is not one, or a change of nothing,
    // adds no step and returns false.
    bool SetSelectionProperty(InspectorField field, const QVariant& value);

    // --- Page handles, panning, cursors ----------------------------------
    // 1 inside the page, 2..9 on a page handle, 0 elsewhere.
    virtual int PageHitTest(CPoint canvasPoint) const;
    virtual CRect GetPageHandleRect(int hitCode) const;
    virtual CursorId GetPageCursor(int hitCode) const;
    // The cursor for the mouse at this window point; CURSOR_NONE for the arrow.
    virtual CursorId GetCursor(CPoint windowPoint) const;
    bool IsPageSelected() const { return m_pageSelected; }
    bool IsPanning() const { return m_panning; }
    CRect GetRubberBand() const { return m_rubberBand; }

    // --- Edit operations ---------------------------------------------------
    virtual void New();
    virtual void SelectAll();
    virtual void UnselectAll();
    virtual void DeleteAllSelected();
    virtual void Cut();
    virtual void Copy();
    virtual void Paste();
    virtual void Undo(bool redo = false);
    void Group();
    void Ungroup();
    void DuplicateSelected();
    void BringToFront();
    void BringForward();
    void SendBackward();
    void SendToBack();
    void ShowSelectedProperties();
    virtual void OnObjectCommand(int id);
    // Aligns, distributes or sizes the selection as one undo step; a group
    // counts as one block. Does nothing when nothing would change.
    void Arrange(ArrangeCommand command);
    // The control the user Ctrl+clicked last into the selection, while it
    // stays selected: alignment and sizes go to it (or to its group) rather
    // than to the selection's bounds. Null when there is none.
    CDiagramEntity* GetKeyObject() const;
    // The undo snapshot before an edit. Public for the edits made beside the
    // canvas (the property dialog): a gesture in progress ends first, so its
    // step comes before theirs.
    void TakeSnapshot();

    // --- When the edit commands are enabled --------------------------------
    bool CanCutOrCopy() const { return IsAnySelected(); }
    bool CanDelete() const { return IsAnySelected(); }
    bool CanPaste() const;
    bool CanSelectAll() const;
    bool CanUndo() const;
    bool CanRedo() const;
    bool CanGroup() const;
    bool CanUngroup() const { return CanGroup(); }
    bool CanShowProperties() const;
    bool CanChangeZOrder() const;
    bool CanDuplicate() const;
    // Enough blocks selected for the command, and it would change something;
    // with more than a thousand controls selected, enough controls only.
    bool CanArrange(ArrangeCommand command) const;

    // Command routing: the rows of EditorCommands() and the entity commands
    // 100..200. Keys the canvas handles itself go through the same rows.
    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CCmdUI& state) override;

signals:
    // Emitted after a command ran and after mouse or key input on the canvas:
    // the selection, the undo history or the armed prototype may have
    // changed, so whoever shows command states asks OnUpdateCommand again.
    // Edits of the document itself are announced by the document.
    void commandStateChanged();
    // Emitted whenever the zoom factor changes, whatever changed it (the
    // View menu, the keypad keys, the wheel).
    void zoomChanged(double zoom);
    // Emitted while a move or resize changes the selection's place or size;
    // GetSelectionGeometry says what to show. Other changes come with
    // commandStateChanged or the document's own signals.
    void selectionGeometryChanged();

public:
    // --- Settings (the owning view adjusts them freely) ---------------------
    double m_zoomStep = 0.01;
    double m_zoomMax = 10.0;
    double m_zoomMin = 0.0;
    COLORREF m_backgroundColor = 0xFFFFFF;
    COLORREF m_outsideColor; // the palette's shadow colour
    int m_pageResizeZone = 10;
    bool m_pageResizeAllowed = false;
    bool m_snapToGrid = false;
    // Moves and resizes snap to the lines of other controls and the page,
    // unless Alt is held during the move.
    bool m_smartGuides = true;
    bool m_gridVisible = true;
    int m_gridPenStyle = PS_SOLID;
    CSize m_gridSize{32, 32};
    COLORREF m_gridColor = 0xFFEEEE;
    bool m_marginsVisible = false;
    COLORREF m_marginColor = 0xFF8080;
    CRect m_margins; // left, top, right and bottom margin, canvas units
    int m_restraint = RESTRAINT_NONE;
    CSize m_pageHandleSize{8, 8};
    unsigned m_keyboardFlags = KEY_ALL;
    bool m_multiDraw = false;
    int m_panTimerId = 100;
    int m_wheelMode = WHEEL_SCROLL;

protected:
    // Input, in window points; the Qt event handlers below call these.
    virtual void OnSize();
    virtual void OnSetCursor(CPoint windowPoint);
    virtual void OnLButtonDown(Qt::KeyboardModifiers modifiers, CPoint point);
    virtual void OnLButtonUp(Qt::KeyboardModifiers modifiers, CPoint point);
    virtual void OnLButtonDblClk(Qt::KeyboardModifiers modifiers, CPoint point);
    virtual void OnRButtonDown(Qt::KeyboardModifiers modifiers, CPoint point);
    virtual void OnRButtonUp(Qt::KeyboardModifiers modifiers, CPoint point);
    virtual void OnMButtonDown(Qt::KeyboardModifiers modifiers, CPoint point);
    virtual void OnMouseMove(Qt::MouseButtons buttons, CPoint point);
    virtual void OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
    virtual void OnMouseWheel(Qt::KeyboardModifiers modifiers, int delta);
    virtual void OnTimer(int id);
    virtual void OnKillFocus();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

    double m_zoom = 1.0;
    int m_interactMode = MODE_NONE;
    int m_subMode = 0;
    CRect m_rubberBand; // window pixels
    CSize m_dragOffset; // window pixels from the grabbed entity's left/top to the mouse
    bool m_drawingPending = false;
    CDiagramEntity* m_dragAnchor = nullptr; // the grabbed one of several selected entities
    std::optional<CPoint> m_moveOrigin;      // the grabbed entity's top-left when a move starts
    bool m_pageSelected = false;
    CPoint m_panOrigin; // window pixels
    bool m_panning = false;
    CDiagramEntityList* m_container = nullptr; // never null; not owned (unless it is m_ownContainer)
    std::unique_ptr<CDiagramMenu> m_canvasMenu;
    std::unique_ptr<CDiagramEntity> m_drawPrototype;
    std::unique_ptr<CDiagramEntityList> m_ownContainer;
    // Panning cursors: down, up-right, right, down-right, up, down-left, left, up-left.
    std::array<CursorId, 8> m_panCursors{IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENWSE,
                                         IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENWSE};

private:
    // Leaves the container without a window that no longer shows it.
    void ReleaseContainer();

    // Painting
    // The pixels of the window under the viewport when the paint goes into
    // an image the canvas can draw into as into its own (RGB32 pixels, one
    // per device pixel); null otherwise, and the canvas draws into
    // m_backBuffer and copies that.
    static QImage WindowPixels(QPainter& painter, QSize size);
    // Draw the whole picture, or only the dirty area of the last one,
    // clipped, into the window's pixels or the back buffer.
    void RenderBackBuffer(QImage& picture, CRect client);
    void RenderDirtyArea(QImage& picture, const QRegion& clip);
    // A paint into the window's pixels of what Qt asks for; `kept` when
    // they still hold the last picture for this view. False when it drew
    // beyond what was asked.
    bool RenderOnWindow(QImage& picture, CRect client, const QRegion& asked, bool kept);
    // The rubber band and the guides, on top of the picture; `keptElsewhere`
    // when the window's pixels outside `asked` stay as the last paint left them.
    void DrawOverlays(CPainterDC& window, const QRegion& asked, bool keptElsewhere);
    // Draws the page's part under a window area onto the picture.
    void RenderArea(CPainterDC& dc, CRect area);
    // One horizontal band of a paint: the page device pixels it covers and
    // the entities that reach them, fitted and in z-order. Kept from paint
    // to paint, so that the lists keep their room.
    struct PaintBand {
        CRect area;
        std::vector<CDiagramEntity*> entities;
        std::vector<CRect> boxes; // the run of simplified controls being gathered
    };
    bool IsWorthBands(CRect client) const;
    // Draws the whole picture, the page device pixels `area`, as an upper
    // and a lower band at the same time, the lower one on the paint worker.
    void RenderInBands(QImage& picture, CRect area);
    // Draws a band into `rows`, the picture's rows under it. Reads the
    // canvas and draws the band's entities, and nothing else.
    void RenderBand(PaintBand& band, QImage& rows, CRect page, double zoom);
    // What Draw draws under the entities (the page, grid and margins), the
    // grid only where it crosses `area`, and what it draws over them (page
    // handles, pan marker).
    void DrawUnderObjects(CDC* dc, CRect page, double zoom, const std::optional<CRect>& area);
    void DrawGridLines(CDC* dc, CRect rect, double zoom, const std::optional<CRect>& area);
    bool HasMarksOverObjects() const;
    void DrawOverObjects(CDC* dc);
    // Visits the entities in the paint area (all of them outside a paint),
    // each fitted to `fitZoom` first, in z-order. Within a paint, an entity
    // is fitted again only after the mockup or the zoom changed.
    template <class Visit> void ForEachShown(double fitZoom, double zoom, const Visit& visit);
    void DrawShown(CDC* dc, double zoom, const std::vector<CDiagramEntity*>& entities, std::vector<CRect>& boxes);
    // Draw the entities that `forEach(visit)` visits.
    template <class ForEach> void DrawEntities(CDC* dc, double zoom, const ForEach& forEach);
    // The page as drawn at the zoom, in page device pixels.
    CRect PageRect() const;
    void EraseOutsidePage(CDC* dc, CRect client, CRect page);
    void RepaintRubberBand();
    // The pixels a focus rectangle drawn around `rect` may change.
    static QRegion OutlineRegion(const CRect& rect);
    // The controls as a snapshot draws them, scaled by the zoom, then the
    // markers of the selected ones at their own size.
    void DrawScaledObjects(CDC* dc, double zoom);
    template <class ForEach>
    void DrawScaledEntities(CDC* dc, double zoom, const ForEach& forEach, std::vector<CRect>& boxes);
    // A paint of fewer pixels is drawn on one thread: handing a band over
    // would cost about what it saves.
    static constexpr qint64 kSmallestBandedPaint = 256 * 1024;
    // Zoomed out, a control smaller than this many window pixels across and
    // down has no legible detail: it is drawn as an outlined box, and under
    // one pixel either way not at all, so that a view of 100,000 controls
    // stays quick.
    // From zoom 1 up every control draws in full.
    static constexpr double kDetailedDrawingSize = 8.0;
    // At this zoom and below the system font's 16-pixel line is 4 pixels or
    // less and no text is drawn: a control shows its picture only from this
    // many window pixels across and down, so that the whole of a large
    // mockup stays quick to see.
    static constexpr double kOverviewZoom = 0.25;
    static constexpr double kOverviewDetailedSize = 32.0;
    // Zoomed out, text whose lines come out lower than this many window
    // pixels is left out of the picture: its letters would be two or three
    // pixels high, and laying them out would cost most of the repaint.
    static constexpr double kSmallestLegibleLine = 5.0;
    enum class DrawingDetail { Full, Box, None };
    static DrawingDetail DetailAt(const CDiagramEntity& entity, double zoom);
    static void DrawSimplified(CDC* dc, const std::vector<CRect>& boxes);
    // How the entities are fitted at `fitZoom` and drawn at `zoom`, with the
    // pixels a frame may reach beyond an entity's device rectangle.
    CShownBoxes::Scale ScaleAt(double fitZoom, double zoom) const;
    // Whether the entity's picture and markers may reach the page device
    // pixels `area`.
    bool Reaches(const CDiagramEntity& entity, double zoom, const CRect& area) const;

    // Scrolling
    void ApplyScrollRange(Qt::Orientation orientation, int maximum, int page);
    void ScrollBy(Qt::Orientation orientation, int code, int position);
    CSize AutoScroll(CPoint point);

    // Conversions of single canvas values
    int CanvasToWindowX(int x) const;
    int CanvasToWindowY(int y) const;
    CSize DragOffsetFor(const CDiagramEntity& entity, CPoint point) const;

    // Gestures
    void StartGroupGrab(Qt::KeyboardModifiers modifiers, CPoint point, CPoint canvas);
    void NoteMoveOrigin();
    bool PlaceNewObject(CPoint canvas);
    void SelectAtPoint(Qt::KeyboardModifiers modifiers, CPoint point);
    void StartPageGesture(CPoint canvas);
    void ResizeSelected(CPoint canvas);
    void MoveSelected(CPoint canvas);
    void MoveGroup(CPoint canvas);
    void MoveSingle(CPoint canvas);
    void ResizePage(CPoint canvas);
    void TrackRubberBand(CPoint point);
    void FinishMove();
    void FinishResize();
    void FinishRubberBand();
    void ShowCanvasMenu(QPoint screenPoint);
    void StopPanning();
    CDiagramEntity* ValidDragAnchor();

    // Keyboard
    // Moves, or with `grow` resizes, the selection one step the arrow's way.
    void StepSelected(int arrowKey, bool grow);
    // Runs the command a key stands for, if it stands for one.
    void RunKeyCommand(int key, Qt::KeyboardModifiers modifiers);
    void NudgeSelected(double dx, double dy);
    void GrowSelected(double dx, double dy);

    // Smart guides of a move or resize: built at the gesture's first
    // movement, shown on top of the picture, dropped when it ends.
    // Where the grabbed entity's top-left goes for a proposed one: to a
    // guide within reach, else to the grid.
    CPoint GuidedTopLeft(int left, int top, const CDiagramEntity& grabbed);
    // The same for the dragged point of a resize.
    void GuideResizePoint(const CDiagramEntity& entity, MovedEdges edges, double& x, double& y);
    // The grid's snap at the gesture's end, except on an axis a guide holds.
    int FinishSnapX(int value) const;
    int FinishSnapY(int value) const;
    void EndGuides();
    void DrawGuides(CDC& window);
    bool WantsGuides() const;
    void BuildGuides();
    void ShowGuides(GuideSnap snap);
    CRect GuideWindowArea(const GuideLine& line) const;
    double GuideWindowX(double x) const;
    double GuideWindowY(double y) const;

    // Snapping and restraints
    int SnapX(int value) const;
    int SnapY(int value) const;
    double SnapX(double value) const;
    double SnapY(double value) const;
    CRestraintArea GetRestraintArea() const;
    CanvasBox SelectionBox() const;
    void ClampSelectionOffset(double& dx, double& dy) const;

    // The selection as the arrange commands see it: one block per group or
    // ungrouped control, the entities of each, and which block is the key.
    struct ArrangeSelection {
        std::vector<ArrangeBlock> blocks;
        std::vector<std::vector<CDiagramEntity*>> members;
        int key = -1;
    };
    ArrangeSelection CollectArrangeSelection() const;
    void AddToArrangeSelection(ArrangeSelection& selection, std::unordered_map<int, size_t>& blockOfGroup,
                               CDiagramEntity& entity) const;
    const ArrangeSelection& CurrentArrangeSelection(std::optional<ArrangeSelection>& local) const;
    // Where arranged blocks must stay: the restraint area when it binds,
    // else the page (grown to hold what already lies beyond it).
    CanvasBox ArrangeLimits(const std::vector<ArrangeBlock>& blocks) const;
    // Moves and sizes each block of the selection to its box, members of a
    // group by the block's move.
    static void PlaceBlocks(const ArrangeSelection& selection, const std::vector<CanvasBox>& boxes);
    // Each selected control as a block of its own, as sizes apply to them.
    static ArrangeSelection ControlsOf(const ArrangeSelection& selection);
    bool SetSelectionBoxes(BoxField field, double value);
    bool SetSelectionGroup(int group);
    bool SetSelectionText(const QString& text);
    bool SetSelectionScrollBar(bool horizontal, bool on);
    std::vector<CDiagramEntity*> SelectedWhere(const std::function<bool(const CDiagramEntity&)>& test) const;

    void MarkModified();
    // Moves the one selected entity in the z-order as one undo step, or
    // does nothing when the move would not change the order.
    using ZOrderMove = void (CDiagramEntityList::*)(CDiagramEntity*);
    void Reorder(ZOrderMove move, bool towardFront);
    // A move or resize gesture keeps the state it started from and adds it
    // to the undo history when it ends, only if the document changed; a
    // click that only selects leaves no undo step and no modified mark.
    void BeginGesture();
    void KeepGestureStart(); // before the gesture's first change
    void EndGesture();

    std::unique_ptr<CUndoItem> m_gestureStart;
    std::unique_ptr<CSmartGuides> m_guides;
    CanvasBox m_guidedBox;   // the moved entities' bounds when the guides were built
    CanvasBox m_guidedStart; // the grabbed one's then (left and top)
    GuideSnap m_guideSnap;   // the last snap; its lines are shown
    Qt::KeyboardModifiers m_moveModifiers; // of the last mouse move
    bool m_gestureStartPending = false;
    bool m_gestureMoved = false; // the mouse moved since the button went down
    int m_wheelRemainder = 0;    // wheel delta short of a whole notch

    bool m_redrawEnabled = true;
    bool m_pictureScaled = false;
    bool m_settingUpScrollbars = false;
    ScrollRange m_hScrollRange;
    ScrollRange m_vScrollRange;
    QBasicTimer m_panTimer;

    // The picture of the last paint, drawn straight into the window's own
    // pixels where the platform's backing store lets it, and else into
    // m_backBuffer, an image of the canvas's size that each paint copies
    // onto the window. The window's pixels stay as drawn until Qt asks for a
    // paint of them, and only that part is drawn again. The back buffer is
    // drawn again only in the dirty area when asked to reuse it (the rubber
    // band moved, or selected entities changed), and all of it otherwise.
    QImage m_backBuffer;
    bool m_backBufferCurrent = false;
    bool m_backBufferOnWindow = false;
    CPoint m_backBufferScroll;
    QSize m_backBufferSize;
    CRect m_shownRubberBand; // as the last paint drew it, normalized; empty when it drew none
    // The outlines the rubber band asked to show again since the last paint,
    // while nothing else asked for more.
    QRegion m_bandMove;
    bool m_bandIntact = false; // the window's pixels show m_shownRubberBand whole
    bool m_reuseBackBuffer = false;
    CDirtyArea m_dirtyArea;
    friend class CSelectionRepaint;
    friend class CContentRepaint;
    // The entities that a paint of the whole window draws, back to front.
    std::vector<CDiagramEntity*> EntitiesInWindow();
    int m_partialRepaints = 0;
    bool m_paintInBands = true;
    std::shared_ptr<CPaintWorker> m_paintWorker; // the shared one, from the first paint in bands
    struct SelectionSummary {
        int count = 0;
        CDiagramEntity* front = nullptr;
    };
    mutable std::optional<SelectionSummary> m_steadySelection;
    // Worked out once per steady selection for the eleven arrange rules.
    mutable std::optional<ArrangeSelection> m_steadyArrange;
    CDiagramEntity* m_keyObject = nullptr; // compared only, never followed unless found selected
    // The painted area in page device pixels while a paint runs on the GUI
    // thread alone; entities wholly outside it are skipped.
    std::optional<CRect> m_paintArea;
    // The rectangles within it, in page device pixels, that a partial paint draws.
    std::vector<CRect> m_paintRects;
    // What each entity reaches at the zoom last painted, kept between paints
    // while the mockup stays as it is (scrolling, a window uncovered).
    CShownBoxes m_shownBoxes;
    // The extent of the entities, with the container and its content
    // revision it was worked out for.
    using ExtentKey = std::pair<const CDiagramEntityList*, std::uint64_t>;
    mutable std::optional<std::pair<ExtentKey, CSize>> m_objectsExtent;
    // The entities a paint draws, and its bands when drawn in two.
    std::vector<CDiagramEntity*> m_shown;
    std::array<PaintBand, 2> m_bands;
};
