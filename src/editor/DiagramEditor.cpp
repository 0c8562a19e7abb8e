// The canvas surface: binding to a container, coordinates, zoom, the virtual
// page, the scroll bars and the whole painting path.
#include "editor/DiagramEditor.h"

#include "editor/DiagramMenu.h"
#include "editor/PaintWorker.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"
#include "model/EntityWalk.h"
#include "model/UndoItem.h"
#include "platform/PainterDC.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPalette>
#include <QRegion>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

COLORREF ToColorRef(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

CRect Shifted(CRect rect, int dx, int dy) {
    rect.OffsetRect(dx, dy);
    return rect;
}

QScrollBar* BarOf(const QAbstractScrollArea* area, Qt::Orientation orientation) {
    return orientation == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
}

} // namespace

CDiagramEditor::CDiagramEditor(QWidget* parent)
    : QAbstractScrollArea(parent), m_outsideColor(ToColorRef(QApplication::palette().color(QPalette::Dark))) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // Right clicks are ours: they select and open our menus.
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    // Every paint covers every pixel, so the viewport never erases first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    // Until Initialize binds another, the canvas shows a private container,
    // so it always has one. That one is no document: replacing it must not
    // empty the entity clipboard as closing a document does.
    m_ownContainer = std::make_unique<CDiagramEntityList>();
    m_ownContainer->GetClipboardHandler()->KeepPasteListWhenDestroyed();
    m_container = m_ownContainer.get();
    m_container->SetOwnerWindow(this);
    CDiagramEditor::Reset();
}

CDiagramEditor::~CDiagramEditor() {
    m_panTimer.stop();
    ReleaseContainer();
}

void CDiagramEditor::ReleaseContainer() {
    if (m_container->GetOwnerWindow() == this) {
        m_container->SetOwnerWindow(nullptr);
    }
}

bool CDiagramEditor::Initialize(CRect rect, CDiagramEntityList* container) {
    ReleaseContainer();
    m_dragAnchor = nullptr;
    m_gestureStart.reset();
    m_gestureStartPending = false;
    if (container == nullptr) {
        m_ownContainer = std::make_unique<CDiagramEntityList>();
        container = m_ownContainer.get();
    } else if (container != m_ownContainer.get()) {
        m_ownContainer.reset();
    }
    m_container = container;
    m_container->SetOwnerWindow(this);

    const CSize current = GetVirtualSize();
    SetVirtualSize(current.cx == 0 && current.cy == 0 ? rect.Size() : current);
    return true;
}

void CDiagramEditor::Reset() {
    m_rubberBand.SetRectEmpty();
    const bool zoomed = m_zoom != 1.0;
    m_zoom = 1.0;
    m_interactMode = MODE_NONE;
    m_pageSelected = false;
    m_dragOffset = CSize();
    m_dragAnchor = nullptr;
    m_keyObject = nullptr;
    m_drawingPending = false;
    m_gestureStart.reset();
    m_gestureStartPending = false;
    StopPanning();
    m_drawPrototype.reset();
    SetupScrollbars();
    SetHScroll(0);
    SetVScroll(0);
    Redraw();
    if (zoomed) {
        emit zoomChanged(m_zoom);
    }
}

// --- Zoom ---------------------------------------------------------------------

void CDiagramEditor::SetZoom(double zoom) {
    if (std::isnan(zoom)) {
        return;
    }
    const double previous = m_zoom;
    const double before = GetDrawingZoom();
    m_zoom = zoom < m_zoomMin ? m_zoomMin : std::min(zoom, m_zoomMax);
    // The bars follow the zoomed page; the canvas point at the window's
    // top-left corner stays there.
    const double scale = GetDrawingZoom() / before;
    const int h = RoundToInt(GetHScroll() * scale);
    const int v = RoundToInt(GetVScroll() * scale);
    SetupScrollbars();
    SetHScroll(h);
    SetVScroll(v);
    Redraw();
    if (m_zoom != previous) {
        emit zoomChanged(m_zoom);
    }
}

void CDiagramEditor::SetPictureScaled(bool on) {
    if (on != m_pictureScaled) {
        m_pictureScaled = on;
        Redraw();
    }
}

double CDiagramEditor::GetDrawingZoom() const {
    // Zoom 0.0 would divide every window point by zero and shrink the page to
    // nothing; the canvas keeps working there as at the smallest drawn zoom.
    return m_zoom >= kSmallestDrawingZoom ? m_zoom : kSmallestDrawingZoom;
}

// --- Coordinates ----------------------------------------------------------------

CPoint CDiagramEditor::WindowToCanvas(CPoint point) const {
    const double zoom = GetDrawingZoom();
    return {RoundToInt((static_cast<double>(point.x) + GetHScroll()) / zoom),
            RoundToInt((static_cast<double>(point.y) + GetVScroll()) / zoom)};
}

CRect CDiagramEditor::WindowToCanvas(CRect rect) const {
    rect.NormalizeRect();
    const CPoint topLeft = WindowToCanvas(rect.TopLeft());
    const CPoint bottomRight = WindowToCanvas(rect.BottomRight());
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

int CDiagramEditor::CanvasToWindowX(int x) const {
    return RoundToInt(x * GetDrawingZoom() - GetHScroll());
}

int CDiagramEditor::CanvasToWindowY(int y) const {
    return RoundToInt(y * GetDrawingZoom() - GetVScroll());
}

CRect CDiagramEditor::CanvasToWindow(CRect rect) const {
    rect.NormalizeRect();
    return {CanvasToWindowX(rect.left), CanvasToWindowY(rect.top), CanvasToWindowX(rect.right),
            CanvasToWindowY(rect.bottom)};
}

CRect CDiagramEditor::GetClientRect() const {
    return {0, 0, viewport()->width(), viewport()->height()};
}

// --- Virtual page -----------------------------------------------------------------

CSize CDiagramEditor::GetVirtualSize() const {
    const CRect client = GetClientRect();
    CSize size = m_container->GetVirtualSize();
    if (size.cx == 0) {
        size.cx = client.Width();
    }
    if (size.cy == 0) {
        size.cy = client.Height();
    }
    return size;
}

void CDiagramEditor::SetVirtualSize(CSize size) {
    if (size == GetVirtualSize()) {
        return;
    }
    m_container->SetVirtualSize(size);
    SetupScrollbars();
    Redraw();
}

CSize CDiagramEditor::GetObjectsExtent() const {
    // Asked for at every zoom step and page resize: kept while the mockup stays.
    const ExtentKey key{m_container, m_container->GetContentRevision()};
    if (m_objectsExtent && m_objectsExtent->first == key) {
        return m_objectsExtent->second;
    }
    CSize extent;
    if (m_container->GetCount() > 0) {
        extent = CSize(std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
        ForEachEntityPrefetched(*m_container, [&extent](const CDiagramEntity* entity) {
            extent.cx = std::max(extent.cx, TruncToInt(entity->GetRight()));
            extent.cy = std::max(extent.cy, TruncToInt(entity->GetBottom()));
        });
    }
    m_objectsExtent.emplace(key, extent);
    return extent;
}

// --- Scroll bars ------------------------------------------------------------------

bool CDiagramEditor::HasHorizontalScrollBar() const {
    return horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

bool CDiagramEditor::HasVerticalScrollBar() const {
    return verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

void CDiagramEditor::SetupScrollbars() {
    // Showing or hiding a bar resizes the viewport, which comes back here.
    if (m_settingUpScrollbars) {
        return;
    }
    QScopedValueRollback<bool> guard(m_settingUpScrollbars, true);

    const CSize extent = GetObjectsExtent();
    const double zoom = GetDrawingZoom();
    // The page always covers the window and every entity, in canvas units;
    // the bars scroll over it as drawn, at the zoom, so that every part of
    // it can be reached.
    const auto pageFor = [&extent](CRect client) {
        return CSize(SaturatedSub(std::max(extent.cx, client.right), client.left),
                     SaturatedSub(std::max(extent.cy, client.bottom), client.top));
    };
    // As drawn, the page covers the window and the zoomed entities. Zooming
    // in must not enlarge the window's own share of it, or a mockup that fits
    // the window would still get scroll bars at any zoom above 1.
    const auto zoomedPageFor = [&](CRect client) {
        return CSize(SaturatedSub(std::max(RoundToInt(extent.cx * zoom), client.right), client.left),
                     SaturatedSub(std::max(RoundToInt(extent.cy * zoom), client.bottom), client.top));
    };
    CRect client = GetClientRect();
    // A new bar narrows the client area and may make the other bar necessary,
    // so decide again until the choice holds (it settles within three rounds).
    for (int round = 0; round < 3; ++round) {
        const CSize zoomed = zoomedPageFor(client);
        const bool needH = zoomed.cx > client.right;
        const bool needV = zoomed.cy > client.bottom;
        if (needH == HasHorizontalScrollBar() && needV == HasVerticalScrollBar()) {
            break;
        }
        setHorizontalScrollBarPolicy(needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        client = GetClientRect();
    }

    const CSize zoomed = zoomedPageFor(client);
    ApplyScrollRange(Qt::Horizontal, zoomed.cx, client.right);
    ApplyScrollRange(Qt::Vertical, zoomed.cy, client.bottom);

    const CSize page = pageFor(client);
    if (page != GetVirtualSize()) {
        m_container->SetVirtualSize(page);
    }
}

void CDiagramEditor::ApplyScrollRange(Qt::Orientation orientation, int maximum, int page) {
    ScrollRange range;
    if (maximum > page) {
        range = ScrollRange{0, maximum, page};
    }
    (orientation == Qt::Horizontal ? m_hScrollRange : m_vScrollRange) = range;
    QScrollBar* bar = BarOf(this, orientation);
    // The last position shows the page that ends at the range's maximum.
    const int lastPosition = range.page > 0 ? SaturatedAdd(SaturatedSub(range.maximum, range.page), 1) : 0;
    bar->setRange(range.minimum, lastPosition);
    bar->setPageStep(std::max(range.page, 1));
}

int CDiagramEditor::GetHScroll() const {
    return HasHorizontalScrollBar() ? horizontalScrollBar()->value() : 0;
}

int CDiagramEditor::GetVScroll() const {
    return HasVerticalScrollBar() ? verticalScrollBar()->value() : 0;
}

void CDiagramEditor::SetHScroll(int position) {
    horizontalScrollBar()->setValue(std::max(position, 0));
}

void CDiagramEditor::SetVScroll(int position) {
    verticalScrollBar()->setValue(std::max(position, 0));
}

void CDiagramEditor::OnHScroll(int code, int position) {
    ScrollBy(Qt::Horizontal, code, position);
}

void CDiagramEditor::OnVScroll(int code, int position) {
    ScrollBy(Qt::Vertical, code, position);
}

void CDiagramEditor::ScrollBy(Qt::Orientation orientation, int code, int position) {
    const ScrollRange range = orientation == Qt::Horizontal ? m_hScrollRange : m_vScrollRange;
    const int current = orientation == Qt::Horizontal ? GetHScroll() : GetVScroll();
    int target = current;
    switch (code) {
    case SB_LINEUP: target = std::max(SaturatedSub(current, 1), range.minimum); break;
    case SB_LINEDOWN: target = std::min(SaturatedAdd(current, 1), range.maximum); break;
    case SB_PAGEUP: target = std::max(SaturatedSub(current, range.page), range.minimum); break;
    case SB_PAGEDOWN: target = std::min(SaturatedAdd(current, range.page), range.maximum); break;
    case SB_TOP: target = range.minimum; break;
    case SB_BOTTOM: target = range.maximum; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: target = position; break;
    default: break;
    }
    if (orientation == Qt::Horizontal) {
        SetHScroll(target);
    } else {
        SetVScroll(target);
    }
    Redraw();
}

void CDiagramEditor::scrollContentsBy(int, int) {
    // The bars moved (by the user or by SetHScroll/SetVScroll): the whole
    // picture shifts, so nothing of the last paint can be reused.
    m_backBufferCurrent = false;
    viewport()->update();
}

void CDiagramEditor::OnSize() {
    SetupScrollbars();
}

void CDiagramEditor::resizeEvent(QResizeEvent*) {
    m_backBufferCurrent = false;
    OnSize();
}

// --- Painting ---------------------------------------------------------------------

void CDiagramEditor::Redraw() {
    m_backBufferCurrent = false;
    m_bandMove = QRegion();
    m_dirtyArea.Clear();
    if (m_redrawEnabled) {
        viewport()->update();
    }
}

void CDiagramEditor::RedrawAreas(const std::vector<CRect>& windowAreas) {
    m_bandMove = QRegion(); // the next paint has more to show than the band
    if (!m_backBufferCurrent) {
        Redraw(); // the whole picture is due anyway
        return;
    }
    const CRect client = GetClientRect();
    for (const CRect& area : windowAreas) {
        m_dirtyArea.Add(area, client);
    }
    if (m_dirtyArea.IsMostOf(client)) {
        Redraw();
        return;
    }
    m_reuseBackBuffer = true;
    if (m_redrawEnabled) {
        for (const CRect& area : m_dirtyArea.Rects()) {
            viewport()->update(area.left, area.top, area.Width(), area.Height());
        }
    }
}

void CDiagramEditor::paintEvent(QPaintEvent* event) {
    const CRect client = GetClientRect();
    if (client.IsRectEmpty()) {
        return;
    }
    const QSize size(client.Width(), client.Height());
    CPainterDC window(viewport());
    QImage windowPixels = WindowPixels(window.Painter(), size);
    const bool onWindow = !windowPixels.isNull();
    if (onWindow) {
        m_backBuffer = QImage(); // not needed while the window's own pixels hold the picture
    } else if (m_backBuffer.size() != size) {
        m_backBuffer = QImage(size, QImage::Format_RGB32);
    }
    QImage& picture = onWindow ? windowPixels : m_backBuffer;

    const CPoint scroll(GetHScroll(), GetVScroll());
    const bool kept = m_backBufferCurrent && m_backBufferScroll == scroll && m_backBufferSize == size &&
                      m_backBufferOnWindow == onWindow;
    const QRegion& asked = event->region();
    const bool bandMovedOnly = onWindow && kept && m_bandIntact && !m_bandMove.isEmpty() &&
                               asked == (m_bandMove & viewport()->rect());
    m_bandMove = QRegion();
    bool clipped = true; // to what Qt asked for: the window's pixels elsewhere stay as they were
    if (bandMovedOnly) {
        // The band is drawn by inversion: inverted again, its old outline
        // shows the picture under it, and nothing needs drawing.
        window.DrawFocusRect(m_shownRubberBand);
    } else if (onWindow) {
        clipped = RenderOnWindow(picture, client, asked, kept);
    } else if (m_reuseBackBuffer && kept && !m_dirtyArea.IsMostOf(client)) {
        RenderDirtyArea(picture, m_dirtyArea.Region());
    } else {
        RenderBackBuffer(picture, client);
    }
    m_reuseBackBuffer = false;
    m_dirtyArea.Clear();
    m_backBufferSize = size;
    m_backBufferOnWindow = onWindow;

    if (!onWindow) {
        const QRect shown = event->rect();
        window.BitBlt(shown.x(), shown.y(), shown.width(), shown.height(), m_backBuffer, shown.x(), shown.y());
    }
    DrawOverlays(window, asked, onWindow && clipped);
}

void CDiagramEditor::DrawOverlays(CPainterDC& window, const QRegion& asked, bool keptElsewhere) {
    // The rubber band and the guides are drawn straight onto the window.
    const CRect bandBefore = m_shownRubberBand;
    m_shownRubberBand.SetRectEmpty();
    if (m_interactMode == MODE_RUBBERBANDING && m_rubberBand.TopLeft() != m_rubberBand.BottomRight()) {
        m_shownRubberBand = m_rubberBand;
        m_shownRubberBand.NormalizeRect();
        window.DrawFocusRect(m_shownRubberBand);
    }
    // Whether the window's pixels show the band whole, as inverting it
    // again to take it away needs: drawn whole now, or kept from before.
    const bool drawnWhole = (OutlineRegion(m_shownRubberBand) - asked).isEmpty();
    const bool keptWhole = keptElsewhere && m_bandIntact && bandBefore == m_shownRubberBand;
    m_bandIntact = m_backBufferOnWindow && (drawnWhole || keptWhole);
    DrawGuides(window);
}

bool CDiagramEditor::RenderOnWindow(QImage& picture, CRect client, const QRegion& asked, bool kept) {
    // The window keeps its pixels from paint to paint, and Qt asks for a
    // paint of every part that must change: an edit's dirty area, the band
    // and guides drawn last time, what another window covered. Only that
    // part is drawn, clipped, so that the band and the guides elsewhere stay.
    const bool askedWhole = (QRegion(client.left, client.top, client.Width(), client.Height()) - asked).isEmpty();
    if (kept && !askedWhole) {
        for (const QRect& area : asked) {
            m_dirtyArea.Add(CRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1), client);
        }
        const bool overlaid = !m_shownRubberBand.IsRectEmpty() || !m_guideSnap.lines.empty();
        if (overlaid || !m_dirtyArea.IsMostOf(client)) {
            RenderDirtyArea(picture, asked);
            return true;
        }
    }
    RenderBackBuffer(picture, client);
    return askedWhole;
}

QImage CDiagramEditor::WindowPixels(QPainter& painter, QSize size) {
    // A paint of the window goes into its backing store, on every raster
    // platform an image; a grab or render goes elsewhere.
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
    if (device == nullptr || engine->type() != QPaintEngine::Raster || device->devType() != QInternal::Image) {
        return {};
    }
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        image->devicePixelRatio() != 1.0) {
        return {};
    }
    // The viewport lies at a whole pixel of the image, unscaled.
    const QTransform toImage = painter.deviceTransform();
    const QPoint offset(qRound(toImage.dx()), qRound(toImage.dy()));
    if (toImage.type() > QTransform::TxTranslate || offset.x() != toImage.dx() || offset.y() != toImage.dy() ||
        !image->rect().contains(QRect(offset, size))) {
        return {};
    }
    // The painter began on the image, which made its pixels its own, so
    // this writes into the backing store itself. Every pixel drawn is
    // opaque, which premultiplied pixels hold exactly as RGB32 ones do.
    uchar* const pixels = image->bits() + offset.y() * image->bytesPerLine() + offset.x() * 4;
    return QImage(pixels, size.width(), size.height(), image->bytesPerLine(), QImage::Format_RGB32);
}

void CDiagramEditor::RenderBackBuffer(QImage& picture, CRect client) {
    const int h = GetHScroll();
    const int v = GetVScroll();
    if (IsWorthBands(client)) {
        RenderInBands(picture, Shifted(client, h, v));
    } else {
        CPainterDC dc(&picture);
        EraseOutsidePage(&dc, client, Shifted(PageRect(), -h, -v));
        RenderArea(dc, client);
    }
    m_backBufferScroll = CPoint(h, v);
    m_backBufferCurrent = true;
}

bool CDiagramEditor::IsWorthBands(CRect client) const {
    // Zoomed out to an overview, the picture has no text and its controls
    // are boxes or small pictures: the walk over the entities is most of
    // the paint, and a second thread would mostly fetch them again.
    const bool overview = m_pictureScaled && GetDrawingZoom() <= kOverviewZoom;
    return m_paintInBands && !overview && qint64(client.Width()) * client.Height() >= kSmallestBandedPaint &&
           QThread::idealThreadCount() > 1;
}

void CDiagramEditor::RenderInBands(QImage& picture, CRect area) {
    const double zoom = GetDrawingZoom();
    const CRect page = PageRect();
    m_paintArea = area;
    m_shown.clear();
    ForEachShown(m_pictureScaled ? 1.0 : zoom, zoom, [this](CDiagramEntity* entity) { m_shown.push_back(entity); });
    m_paintArea.reset();

    const int middle = area.top + area.Height() / 2;
    PaintBand& upper = m_bands[0];
    PaintBand& lower = m_bands[1];
    upper.area = CRect(area.left, area.top, area.right, middle);
    lower.area = CRect(area.left, middle, area.right, area.bottom);
    // Drawing writes to the entity drawn, so one that reaches both bands is
    // drawn in the lower one as a copy.
    std::vector<std::unique_ptr<CDiagramEntity>> copies;
    upper.entities.clear();
    lower.entities.clear();
    for (CDiagramEntity* entity : m_shown) {
        const bool inUpper = Reaches(*entity, zoom, upper.area);
        if (inUpper) {
            upper.entities.push_back(entity);
        }
        if (Reaches(*entity, zoom, lower.area)) {
            if (inUpper) {
                copies.push_back(entity->CreateDrawingCopy());
            }
            lower.entities.push_back(inUpper ? copies.back().get() : entity);
        }
    }

    // Both bands are rows of the picture, drawn through images of their own.
    uchar* const pixels = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    QImage upperRows(pixels, picture.width(), upper.area.Height(), stride, QImage::Format_RGB32);
    QImage lowerRows(pixels + upper.area.Height() * stride, picture.width(), lower.area.Height(), stride,
                     QImage::Format_RGB32);
    if (!m_paintWorker) {
        m_paintWorker = CPaintWorker::Shared();
    }
    m_paintWorker->Start([&] { RenderBand(lower, lowerRows, page, zoom); });
    try {
        RenderBand(upper, upperRows, page, zoom);
    } catch (...) {
        m_paintWorker->Wait(); // the worker draws with this frame's locals
        throw;
    }
    m_paintWorker->Wait();

    if (HasMarksOverObjects()) {
        CPainterDC dc(&picture);
        dc.SetWindowOrg(area.left, area.top);
        DrawOverObjects(&dc);
    }
}

void CDiagramEditor::RenderBand(PaintBand& band, QImage& rows, CRect page, double zoom) {
    CPainterDC dc(&rows);
    dc.SetWindowOrg(band.area.left, band.area.top);
    EraseOutsidePage(&dc, band.area, page);
    DrawUnderObjects(&dc, page, zoom, band.area);
    DrawShown(&dc, zoom, band.entities, band.boxes);
}

void CDiagramEditor::RenderDirtyArea(QImage& picture, const QRegion& clip) {
    const std::vector<CRect>& areas = m_dirtyArea.Rects();
    if (areas.empty()) {
        return;
    }
    // Drawing is clipped, so every pixel outside the clip keeps what the
    // last paint drew there; one walk over the entities draws those that
    // reach any of the dirty area's rectangles, which cover the clip.
    CRect bounds = areas.front();
    for (const CRect& area : areas) {
        bounds = CRect(std::min(bounds.left, area.left), std::min(bounds.top, area.top),
                       std::max(bounds.right, area.right), std::max(bounds.bottom, area.bottom));
    }
    CPainterDC dc(&picture);
    dc.Painter().setClipRegion(clip);
    EraseOutsidePage(&dc, bounds, Shifted(PageRect(), -GetHScroll(), -GetVScroll()));
    for (const CRect& area : areas) {
        m_paintRects.push_back(Shifted(area, GetHScroll(), GetVScroll()));
    }
    RenderArea(dc, bounds);
    m_paintRects.clear();
}

CRect CDiagramEditor::PageRect() const {
    const double zoom = GetDrawingZoom();
    const CSize virtualSize = GetVirtualSize();
    return {0, 0, SaturatedAdd(RoundToInt(virtualSize.cx * zoom), 1),
            SaturatedAdd(RoundToInt(virtualSize.cy * zoom), 1)};
}

void CDiagramEditor::RenderArea(CPainterDC& dc, CRect area) {
    const int h = GetHScroll();
    const int v = GetVScroll();
    dc.SetWindowOrg(h, v);
    m_paintArea = CRect(SaturatedAdd(area.left, h), SaturatedAdd(area.top, v), SaturatedAdd(area.right, h),
                        SaturatedAdd(area.bottom, v));
    Draw(&dc, PageRect());
    m_paintArea.reset();
    dc.SetWindowOrg(0, 0);
}

void CDiagramEditor::EraseOutsidePage(CDC* dc, CRect client, CRect page) {
    // Only the strips right of and below the page show the outside colour;
    // the page's own background covers the rest, so erasing it first would
    // paint those pixels twice.
    if (page.right < client.right) {
        EraseBackground(dc,
                        CRect(std::max(page.right, client.left), client.top, client.right, client.bottom));
    }
    if (page.bottom < client.bottom) {
        EraseBackground(dc, CRect(client.left, std::max(page.bottom, client.top),
                                  std::min(std::max(page.right, client.left), client.right), client.bottom));
    }
}

void CDiagramEditor::Draw(CDC* dc, CRect page) {
    const double zoom = GetDrawingZoom();
    DrawUnderObjects(dc, page, zoom, m_paintArea);
    if (m_pictureScaled) {
        DrawScaledObjects(dc, zoom);
    } else {
        DrawObjects(dc, zoom);
    }
    DrawOverObjects(dc);
}

void CDiagramEditor::DrawUnderObjects(CDC* dc, CRect page, double zoom, const std::optional<CRect>& area) {
    DrawBackground(dc, page, zoom);
    if (m_gridVisible) {
        DrawGridLines(dc, page, zoom, area);
    }
    if (m_marginsVisible) {
        DrawMargins(dc, page, zoom);
    }
}

bool CDiagramEditor::HasMarksOverObjects() const {
    return (m_pageResizeAllowed && m_pageSelected) || m_panning;
}

void CDiagramEditor::DrawOverObjects(CDC* dc) {
    if (m_pageResizeAllowed && m_pageSelected) {
        DrawPageHandles(dc);
    }
    if (m_panning) {
        DrawPanMarker(dc);
    }
}

void CDiagramEditor::Print(CDC* dc, CRect rect, double zoom) {
    UnselectAll();
    DrawBackground(dc, rect, zoom);
    DrawObjects(dc, zoom);
}

void CDiagramEditor::EraseBackground(CDC* dc, CRect rect) {
    dc->FillSolidRect(rect, m_outsideColor);
}

void CDiagramEditor::DrawBackground(CDC* dc, CRect rect, double) {
    dc->FillSolidRect(rect, m_backgroundColor);
}

void CDiagramEditor::DrawGrid(CDC* dc, CRect rect, double zoom) {
    DrawGridLines(dc, rect, zoom, m_paintArea);
}

void CDiagramEditor::DrawGridLines(CDC* dc, CRect rect, double zoom, const std::optional<CRect>& area) {
    CPen pen(m_gridPenStyle, 1, m_gridColor);
    dc->SelectObject(&pen);
    const CSize virtualSize = GetVirtualSize();
    const int width = rect.Width();
    const int height = rect.Height();

    // While a paint runs, only the lines that cross the painted area are
    // drawn, and a solid line only where it shows (a patterned one whole, so
    // its pattern keeps its phase): the pixels are the same, and neither a
    // fine grid nor a huge page costs more than the window shows.
    CRect visible(0, 0, SaturatedAdd(width, 1), SaturatedAdd(height, 1));
    if (area) {
        visible = CRect::Intersection(visible, *area);
    }
    const bool clipLines = area && m_gridPenStyle == PS_SOLID;
    const int lineTop = clipLines ? visible.top : 0;
    const int lineBottom = clipLines ? std::min(visible.bottom, height) : height;
    const int lineLeft = clipLines ? visible.left : 0;
    const int lineRight = clipLines ? std::min(visible.right, width) : width;

    const auto forEachLine = [zoom](int spacing, int count, int from, int to, const auto& draw) {
        if (spacing <= 0) {
            return;
        }
        const double step = spacing * zoom;
        const int first = std::max(0, TruncToInt(from / step) - 1);
        const int last = std::min(count, SaturatedAdd(TruncToInt(to / step), 1));
        for (int i = first; i <= last; ++i) {
            const int at = RoundToInt(i * step);
            if (at >= from && at < to) {
                draw(at);
            }
        }
    };
    forEachLine(m_gridSize.cx, m_gridSize.cx > 0 ? virtualSize.cx / m_gridSize.cx : 0, visible.left,
                visible.right, [&](int x) {
                    dc->MoveTo(x, lineTop);
                    dc->LineTo(x, lineBottom);
                });
    forEachLine(m_gridSize.cy, m_gridSize.cy > 0 ? virtualSize.cy / m_gridSize.cy : 0, visible.top,
                visible.bottom, [&](int y) {
                    dc->MoveTo(lineLeft, y);
                    dc->LineTo(lineRight, y);
                });
    dc->SelectStockObject(BLACK_PEN);
}

void CDiagramEditor::DrawMargins(CDC* dc, CRect rect, double zoom) {
    CPen pen(PS_SOLID, 0, m_marginColor);
    dc->SelectObject(&pen);
    const int x1 = SaturatedAdd(rect.left, RoundToInt(m_margins.left * zoom));
    const int y1 = SaturatedAdd(rect.top, RoundToInt(m_margins.top * zoom));
    const int x2 = SaturatedSub(SaturatedSub(rect.right, RoundToInt(m_margins.right * zoom)), 1);
    const int y2 = SaturatedSub(SaturatedSub(rect.bottom, RoundToInt(m_margins.bottom * zoom)), 1);
    const auto line = [dc](int fromX, int fromY, int toX, int toY) {
        dc->MoveTo(fromX, fromY);
        dc->LineTo(toX, toY);
    };
    if (m_margins.left != 0) {
        line(x1, y1, x1, y2);
    }
    if (m_margins.right != 0) {
        line(x2, y1, x2, y2);
    }
    if (m_margins.top != 0) {
        line(x1, y1, x2, y1);
    }
    if (m_margins.bottom != 0) {
        line(x1, y2, x2, y2);
    }
    dc->SelectStockObject(BLACK_PEN);
}

void CDiagramEditor::DrawObjects(CDC* dc, double zoom) {
    DrawEntities(dc, zoom, [&](const auto& visit) { ForEachShown(zoom, zoom, visit); });
}

std::vector<CDiagramEntity*> CDiagramEditor::EntitiesInWindow() {
    const double zoom = GetDrawingZoom();
    const CRect window = Shifted(GetClientRect(), GetHScroll(), GetVScroll());
    std::vector<CDiagramEntity*> entities;
    m_shownBoxes.ForEachReaching(*m_container, ScaleAt(m_pictureScaled ? 1.0 : zoom, zoom), window, {},
                                 [&entities](CDiagramEntity* entity) { entities.push_back(entity); });
    return entities;
}

template <class Visit> void CDiagramEditor::ForEachShown(double fitZoom, double zoom, const Visit& visit) {
    if (!m_paintArea) {
        ForEachEntityPrefetched(*m_container, [&](CDiagramEntity* entity) {
            entity->FitToDrawing(fitZoom);
            visit(entity);
        });
        return;
    }
    m_shownBoxes.ForEachReaching(*m_container, ScaleAt(fitZoom, zoom), *m_paintArea, m_paintRects, visit);
}

void CDiagramEditor::DrawShown(CDC* dc, double zoom, const std::vector<CDiagramEntity*>& entities,
                               std::vector<CRect>& boxes) {
    const auto forEach = [&entities](const auto& visit) {
        for (CDiagramEntity* entity : entities) {
            visit(entity);
        }
    };
    if (m_pictureScaled) {
        DrawScaledEntities(dc, zoom, forEach, boxes);
    } else {
        DrawEntities(dc, zoom, forEach);
    }
}

template <class ForEach> void CDiagramEditor::DrawEntities(CDC* dc, double zoom, const ForEach& forEach) {
    // Every entity starts from the same surface state (font, text colours,
    // background mode), so that its picture never depends on which entities
    // happened to be drawn before it: a paint of part of the window draws
    // only some of them.
    const CDC::DrawingState start = dc->GetDrawingState();
    forEach([&](CDiagramEntity* entity) {
        dc->SetDrawingState(start);
        entity->Draw(dc, zoom);
    });
}

CDiagramEditor::DrawingDetail CDiagramEditor::DetailAt(const CDiagramEntity& entity, double zoom) {
    if (zoom >= 1.0) {
        return DrawingDetail::Full;
    }
    const double width = std::abs(entity.GetRight() - entity.GetLeft()) * zoom;
    const double height = std::abs(entity.GetBottom() - entity.GetTop()) * zoom;
    // NaN sizes compare false and so draw in full: the entity decides.
    if (width < 1.0 || height < 1.0) {
        return DrawingDetail::None;
    }
    if (zoom <= kOverviewZoom) {
        return width < kOverviewDetailedSize || height < kOverviewDetailedSize ? DrawingDetail::Box
                                                                               : DrawingDetail::Full;
    }
    // A long, low control such as a check box with its label still shows
    // its text: only a speck small both ways becomes a box.
    return width < kDetailedDrawingSize && height < kDetailedDrawingSize ? DrawingDetail::Box : DrawingDetail::Full;
}

void CDiagramEditor::DrawScaledObjects(CDC* dc, double zoom) {
    // The picture is the snapshot's, drawn at zoom 1 and magnified.
    DrawScaledEntities(dc, zoom, [&](const auto& visit) { ForEachShown(1.0, zoom, visit); }, m_bands[0].boxes);
}

template <class ForEach>
void CDiagramEditor::DrawScaledEntities(CDC* dc, double zoom, const ForEach& forEach, std::vector<CRect>& boxes) {
    const CDC::DrawingState start = dc->GetDrawingState();
    std::vector<CDiagramEntity*> selected;
    const double previousScale = dc->GetWindowScale();
    const double previousSmallestText = dc->GetSmallestTextLine();
    if (zoom < 1.0) {
        dc->SetSmallestTextLine(kSmallestLegibleLine);
    }
    // Full controls are drawn scaled, boxes in window pixels and gathered
    // into runs that are drawn together; the surface switches only where a
    // full control follows boxes.
    double scale = previousScale;
    const auto useScale = [&](double wanted) {
        if (scale != wanted) {
            dc->SetWindowScale(wanted);
            scale = wanted;
        }
    };
    boxes.clear();
    const auto drawBoxes = [&] {
        if (!boxes.empty()) {
            useScale(1.0);
            dc->SetDrawingState(start);
            DrawSimplified(dc, boxes);
            boxes.clear();
        }
    };
    forEach([&](CDiagramEntity* entity) {
        const DrawingDetail detail = DetailAt(*entity, zoom);
        if (detail == DrawingDetail::Full) {
            drawBoxes();
            useScale(zoom);
            dc->SetDrawingState(start);
            entity->DrawPicture(dc, 1.0);
        } else if (detail == DrawingDetail::Box) {
            CRect box = entity->GetDeviceRect(zoom);
            box.NormalizeRect();
            boxes.push_back(box);
        }
        if (entity->IsSelected()) {
            selected.push_back(entity);
        }
    });
    drawBoxes();
    useScale(previousScale);
    dc->SetSmallestTextLine(previousSmallestText);
    dc->SetDrawingState(start);
    for (const CDiagramEntity* entity : selected) {
        entity->DrawSelectionMarkers(dc, entity->GetDeviceRect(zoom));
    }
}

void CDiagramEditor::DrawSimplified(CDC* dc, const std::vector<CRect>& boxes) {
    dc->SelectStockObject(BLACK_PEN);
    dc->SelectStockObject(WHITE_BRUSH);
    for (const CRect& box : boxes) {
        dc->Rectangle(box);
    }
}

CShownBoxes::Scale CDiagramEditor::ScaleAt(double fitZoom, double zoom) const {
    // The rounding of the edges and the frames reach a pixel or two beyond
    // the rectangle, as many pixels as the zoom when the picture is scaled.
    return {fitZoom, zoom, 2.0 * (m_pictureScaled ? std::max(zoom, 1.0) : 1.0)};
}

bool CDiagramEditor::Reaches(const CDiagramEntity& entity, double zoom, const CRect& area) const {
    return CShownBoxes::Reaches(CShownBoxes::BoxOf(entity, ScaleAt(zoom, zoom)), area);
}

void CDiagramEditor::DrawPageHandles(CDC* dc) {
    dc->SelectStockObject(BLACK_PEN);
    dc->SelectStockObject(NULL_BRUSH);
    for (int code = HIT_TOP_LEFT; code <= HIT_RIGHT_MIDDLE; ++code) {
        dc->Rectangle(GetPageHandleRect(code));
    }
    dc->SelectStockObject(WHITE_BRUSH);
}

void CDiagramEditor::DrawPanMarker(CDC* dc) {
    CPen pen(PS_SOLID, 0, 0x808080);
    dc->SelectStockObject(WHITE_BRUSH);
    dc->SelectObject(&pen);
    // The surface's origin is scrolled, so the marker sits at origin + scroll.
    const int x = SaturatedAdd(m_panOrigin.x, GetHScroll());
    const int y = SaturatedAdd(m_panOrigin.y, GetVScroll());
    CRect circle(SaturatedSub(x, 16), SaturatedSub(y, 16), SaturatedAdd(x, 16), SaturatedAdd(y, 16));
    dc->Ellipse(circle);
    circle.DeflateRect(12, 12);
    dc->SelectStockObject(LTGRAY_BRUSH);
    dc->Ellipse(circle);
    dc->SelectStockObject(BLACK_PEN);
}

void CDiagramEditor::RepaintRubberBand() {
    // The picture under the band is unchanged: the next paint only shows
    // the outlines of the band as it was and as it is again, the new one on top.
    m_reuseBackBuffer = true;
    if (m_redrawEnabled) {
        CRect band = m_rubberBand;
        band.NormalizeRect();
        const QRegion outlines = OutlineRegion(m_shownRubberBand) + OutlineRegion(band);
        m_bandMove += outlines;
        viewport()->update(outlines);
    }
}

QRegion CDiagramEditor::OutlineRegion(const CRect& rect) {
    if (rect.IsRectEmpty()) {
        return {};
    }
    // Its one-pixel edges, with a pixel to spare on either side.
    const QRect outer(rect.left - 1, rect.top - 1, rect.Width() + 2, rect.Height() + 2);
    QRegion region(outer);
    if (rect.Width() > 4 && rect.Height() > 4) {
        region -= outer.adjusted(3, 3, -3, -3);
    }
    return region;
}
