#include "platform/PainterDC.h"

#include "platform/Icon.h"
#include "platform/Numbers.h"
#include "platform/VisibleText.h"

#include <QFontMetrics>
#include <QHash>
#include <QSet>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextOption>
#include <QtMath>
#include <algorithm>
#include <iterator>
#include <cstdlib>

namespace {

int Clamp(int v) {
    return ClampCoordinate(v, kSurfaceCoordinateLimit);
}

CRect ClampedNormalized(int l, int t, int r, int b) {
    CRect rc(Clamp(l), Clamp(t), Clamp(r), Clamp(b));
    rc.NormalizeRect();
    return rc;
}

// The rectangle whose outline, drawn with a one-pixel pen, covers
// left..right-1 and top..bottom-1.
QRect OutlineRect(const CRect& rc) {
    return QRect(rc.left, rc.top, rc.Width() - 1, rc.Height() - 1);
}

// Far beyond any device: mapped edges are held within this, where their
// difference still fits an int.
constexpr double kDeviceReach = 1 << 29;

double AngleOf(double cx, double cy, int x, int y) {
    return qRadiansToDegrees(std::atan2(cy - y, x - cx));
}

// What decides where a text lands in its box: laying it out costs as much as
// drawing it, and a repaint draws the same texts in the same boxes again.
struct TextBoundsKey {
    QString text;
    QSize box;
    int alignment;
    int wrapMode;
    LOGFONT font;
    int dpiX;
    int dpiY;
    friend bool operator==(const TextBoundsKey&, const TextBoundsKey&) = default;
};

size_t qHash(const TextBoundsKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.box.width(), key.box.height(), key.alignment, key.wrapMode,
                      key.font.lfHeight, key.font.lfWeight, key.font.lfFaceName);
}

// Text measures for every surface on one thread: the bounds of laid-out
// texts relative to their boxes, and the extents of single lines (kept as
// bounds of an empty box). One per thread, since snapshots draw on several
// at once. Emptied when full: a mockup shows far fewer distinct texts, so it
// keeps what a repaint needs.
QHash<TextBoundsKey, QRectF>& TextBoundsCache() {
    thread_local QHash<TextBoundsKey, QRectF> cache;
    return cache;
}

constexpr qsizetype kTextBoundsCacheLimit = 20000;

template <class Measure>
QRectF CachedBounds(TextBoundsKey&& key, const Measure& measure) {
    QHash<TextBoundsKey, QRectF>& cache = TextBoundsCache();
    const auto found = cache.constFind(key);
    if (found != cache.constEnd()) {
        return found.value();
    }
    const QRectF bounds = measure();
    if (cache.size() >= kTextBoundsCacheLimit) {
        cache.clear();
    }
    cache.insert(std::move(key), bounds);
    return bounds;
}

// A text drawn into an image of the part of its box that it can mark, then
// laid over the surface wherever the same text comes again in a box of the
// same size, font and colours: laying out and shaping a text costs far more
// than copying its pixels, and mockups repeat their texts. A text is stamped
// only when it comes back: most texts of a real mockup are drawn once, and
// for them a stamp would be pure overhead.
struct TextStampKey {
    TextBoundsKey bounds;
    COLORREF textColor;
    bool opaque;
    COLORREF bkColor; // 0 when transparent
    // Under a zoom, the scale and the fraction of a device pixel at which
    // the box starts: glyphs land on whole pixels, so a text looks the same
    // only where both are the same.
    double scaleX = 1.0;
    double scaleY = 1.0;
    double phaseX = 0.0;
    double phaseY = 0.0;
    friend bool operator==(const TextStampKey&, const TextStampKey&) = default;
};

size_t qHash(const TextStampKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.bounds, key.textColor, key.opaque, key.bkColor, key.scaleX, key.scaleY,
                      key.phaseX, key.phaseY);
}

// Where a stamp lies on the device: its corner (`anchor`, in the painter's
// coordinates when `toPixels` is the identity, in device pixels otherwise)
// and how a point of the box, relative to the box's corner, maps onto the
// pixels from that corner.
struct StampPlacement {
    QPoint anchor;
    QTransform toPixels;
};

struct TextStamp {
    QImage image; // null when the text marks nothing
    QPoint offset; // of the image within the box
};

// One per thread, as the text bounds; the stamps are emptied when they hold
// more pixels than this, the texts seen once when there are more than that.
constexpr qint64 kTextStampPixelLimit = qint64(1) << 22;
constexpr qsizetype kSeenTextLimit = 20000;

struct TextStampCache {
    QHash<TextStampKey, TextStamp> stamps;
    qint64 pixels = 0;
    // The hashes of the keys of texts drawn once and not stamped yet. Two
    // texts that share a hash only make the second one stamped early.
    QSet<size_t> seenOnce;

    // Whether the text of `key` was drawn before; remembers it if not.
    bool ComesBack(const TextStampKey& key) {
        const size_t hash = qHash(key);
        if (seenOnce.remove(hash)) {
            return true;
        }
        if (seenOnce.size() >= kSeenTextLimit) {
            seenOnce.clear();
        }
        seenOnce.insert(hash);
        return false;
    }

    const TextStamp& Add(TextStampKey&& key, TextStamp&& stamp) {
        const qint64 stampPixels = qint64(stamp.image.width()) * stamp.image.height();
        if (pixels + stampPixels > kTextStampPixelLimit) {
            stamps.clear();
            pixels = 0;
        }
        pixels += stampPixels;
        return *stamps.insert(std::move(key), std::move(stamp));
    }
};

TextStampCache& TextStamps() {
    thread_local TextStampCache cache;
    return cache;
}

// How the painter lays out a text drawn with these flags.
QTextOption TextOptionFor(unsigned flags) {
    Qt::Alignment align = Qt::AlignLeft;
    if (flags & DT_CENTER) {
        align = Qt::AlignHCenter;
    } else if (flags & DT_RIGHT) {
        align = Qt::AlignRight;
    }
    if ((flags & DT_SINGLELINE) && (flags & DT_VCENTER)) {
        align |= Qt::AlignVCenter;
    } else if ((flags & DT_SINGLELINE) && (flags & DT_BOTTOM)) {
        align |= Qt::AlignBottom;
    } else {
        align |= Qt::AlignTop;
    }
    QTextOption option(align);
    if ((flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE)) {
        option.setWrapMode((flags & DT_EDITCONTROL) ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                    : QTextOption::WordWrap);
    } else {
        option.setWrapMode(QTextOption::NoWrap);
    }
    return option;
}


void PaintText(QPainter& painter, const QString& text, const QRectF& box, const QTextOption& option,
               const QRectF& used, const TextLook& look) {
    // Text takes only the pen's colour: a pen of that colour already set
    // stays, which spares a vector output a new group of attributes.
    const QColor color = ToQColor(look.textColor);
    if (painter.pen().style() == Qt::NoPen || painter.pen().color() != color) {
        painter.setPen(color);
    }
    if (look.opaque) {
        painter.fillRect(used, ToQColor(look.bkColor));
    }
    painter.drawText(box, text, option);
}

// Where a text laid out to `used` can mark pixels: a line's height (`room`)
// around the laid-out bounds holds the glyphs that reach beyond them.
QRect GlyphReach(const QRectF& used, int room) {
    return used.toAlignedRect().adjusted(-room, -room, room, room);
}

// The smallest rectangle holding every pixel of a premultiplied image that
// is not fully transparent; empty when there is none.
QRect MarkedPart(const QImage& image) {
    int top = image.height();
    int bottom = -1;
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto isMarked = [](QRgb pixel) { return pixel != 0; };
        const QRgb* first = std::find_if(row, row + image.width(), isMarked);
        if (first == row + image.width()) {
            continue;
        }
        const QRgb* last = std::find_if(std::make_reverse_iterator(row + image.width()),
                                        std::make_reverse_iterator(first), isMarked).base() - 1;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, static_cast<int>(first - row));
        right = std::max(right, static_cast<int>(last - row));
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The pixels a text laid out to `used` in a box of size `box` at the
// origin can mark, as `toPixels` maps the box: the box clips the text.
QRect StampArea(const QSize& box, const QRectF& used, int room, const QTransform& toPixels) {
    return toPixels.mapRect(QRectF(GlyphReach(used, room))).toAlignedRect() &
           toPixels.mapRect(QRectF(QRect(QPoint(0, 0), box))).toAlignedRect();
}

// A text larger than this on the device is always drawn straight: a stamp
// of it would take a good part of the cache, and much of it may lie beyond
// the device (a long text at a high zoom).
constexpr qint64 kLargestStampPixels = qint64(1) << 18;

bool IsStampable(const QRect& area) {
    return qint64(area.width()) * area.height() <= kLargestStampPixels;
}

// The stamp of a text in a box of size `box` at the origin, for a target
// image whose resolution it takes, drawn onto the pixels as `toPixels` maps
// the box.
TextStamp MakeTextStamp(const QImage& target, const QFont& font, const QString& text, const QSize& box,
                        const QTextOption& option, const QRectF& used, const TextLook& look, int room,
                        const QTransform& toPixels) {
    const QRect boxAtOrigin(QPoint(0, 0), box);
    const QRect area = StampArea(box, used, room, toPixels);
    if (area.isEmpty()) {
        return {};
    }
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDotsPerMeterX(target.dotsPerMeterX());
    image.setDotsPerMeterY(target.dotsPerMeterY());
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setTransform(toPixels * QTransform::fromTranslate(-area.left(), -area.top()));
        if (!toPixels.isIdentity()) {
            // A scaled box covers parts of its edge pixels, as it does
            // when the text is drawn straight.
            painter.setClipRect(boxAtOrigin);
        }
        painter.setFont(font);
        PaintText(painter, text, QRectF(boxAtOrigin), option, used, look);
    }
    // Every copy blends the whole stamp, and most of the room around the
    // text stays clear: only the part that was marked is kept.
    const QRect marked = MarkedPart(image);
    if (marked.isEmpty()) {
        return {};
    }
    return {image.copy(marked), area.topLeft() + marked.topLeft()};
}

// Glyph positions are kept in 64ths of a pixel. Under a scale that is a
// whole number of 64ths (every zoom rung from 25 % up) they map onto the
// device without rounding, so a text's pixels depend only on the fraction
// of a pixel at which its box starts, as its stamp's key does. Under other
// scales (fine wheel steps) a position that falls on a 64th rounds either
// way, by where the box lies on the device, and a copy could be a pixel off.
bool MapsGlyphsExactly(const QTransform& transform) {
    const auto isWhole64ths = [](double scale) { return std::floor(scale * 64.0) == scale * 64.0; };
    return isWhole64ths(transform.m11()) && isWhole64ths(transform.m22());
}

// Where the stamp of a text in `box` goes under the painter's `transform`.
StampPlacement StampPlacementOf(const QTransform& transform, const QRect& box) {
    if (transform.type() <= QTransform::TxTranslate) {
        return {box.topLeft(), QTransform()};
    }
    const QPointF corner = transform.map(QPointF(box.topLeft()));
    const QPoint pixel(qFloor(corner.x()), qFloor(corner.y()));
    const QPointF phase = corner - QPointF(pixel);
    return {pixel, QTransform(transform.m11(), 0.0, 0.0, transform.m22(), phase.x(), phase.y())};
}

void DrawStamp(QPainter& painter, const TextStamp& stamp, const StampPlacement& placement) {
    if (stamp.image.isNull()) {
        return;
    }
    const QPoint corner = placement.anchor + stamp.offset;
    if (placement.toPixels.isIdentity()) {
        painter.drawImage(corner, stamp.image);
        return;
    }
    // The stamp holds device pixels: the painter's scale would resample it.
    const QTransform own = painter.transform();
    painter.setTransform(QTransform());
    painter.drawImage(corner, stamp.image);
    painter.setTransform(own);
}

// A text drawn clipped to `clip`, or not clipped at all when it is null:
// a clip costs a vector output objects of its own, and the surface sets the
// painter's pen before every stroke anyway.
void PaintTextClipped(QPainter& painter, const QString& text, const QRect& box, const QTextOption& option,
                      const QRectF& used, const TextLook& look, const QRect& clip) {
    if (!clip.isNull()) {
        painter.save();
        painter.setClipRect(clip, Qt::IntersectClip);
    }
    PaintText(painter, text, QRectF(box), option, used, look);
    if (!clip.isNull()) {
        painter.restore();
    }
}

// A text that stays near its bounds drawn straight onto an image, with the
// pixels its stamp would have: those within the marked area, which needs
// clipping only where it leaves the box.
void PaintTextOnce(QPainter& painter, const QString& text, const QRect& box, const QTextOption& option,
                   const QRectF& used, const TextLook& look, int room) {
    const QRect reach = GlyphReach(used, room);
    const QRect area = reach & box;
    if (!area.isEmpty()) {
        PaintTextClipped(painter, text, box, option, used, look, area == reach ? QRect() : area);
    }
}

// Glyphs of Latin letters stay within a line's height of the laid-out
// bounds; other scripts may stack marks far beyond them and are drawn
// clipped to their box, never stamped.
bool StaysNearItsBounds(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x0250; });
}

} // namespace

CPainterDC::CPainterDC(QPaintDevice* device) : m_ownPainter(std::make_unique<QPainter>(device)) {
    m_painter = m_ownPainter.get();
    Init();
}

CPainterDC::CPainterDC(QPainter& painter) : m_painter(&painter) {
    Init();
}

CPainterDC::~CPainterDC() = default;

void CPainterDC::Init() {
    // PDF and SVG outputs write each primitive as an object: there, a frame
    // is one outline, not four fills.
    m_rasterDevice = m_painter->paintEngine() != nullptr && m_painter->paintEngine()->type() == QPaintEngine::Raster;
    if (QPaintDevice* device = m_painter->device()) {
        m_deviceRect = QRect(0, 0, device->width(), device->height());
        if (device->devType() == QInternal::Image) {
            auto* image = static_cast<QImage*>(device);
            if (image->format() == QImage::Format_RGB32) {
                m_pixels = image->bits();
                m_bytesPerLine = image->bytesPerLine();
            }
        }
    }
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, false);
    OnFontChanged();
}

bool CPainterDC::MissesDevice(const QRect& area) const {
    // Shapes that miss the device entirely are left out before the painter
    // lays out their text or strokes their curves: a band of a snapshot
    // meets many controls that only touch it. Under a translation or a
    // scale the answer is certain once the area is widened by a pixel for
    // the rounding; rotated or sheared print jobs draw everything.
    const QTransform& transform = m_painter->transform();
    if (transform.type() > QTransform::TxScale || m_deviceRect.isEmpty()) {
        return false;
    }
    if (transform.type() <= QTransform::TxTranslate) {
        return !area.translated(qRound(transform.dx()), qRound(transform.dy())).intersects(m_deviceRect);
    }
    return !transform.mapRect(QRectF(area)).adjusted(-1, -1, 1, 1).intersects(QRectF(m_deviceRect));
}

bool CPainterDC::PenMissesDevice(const CRect& shape) const {
    // A pen reaches at most its width beyond the outline (round ends and joins).
    const int reach = std::clamp(GetPenState().lopnWidth, 1, kSurfaceCoordinateLimit) + 1;
    const QRect outline(shape.left, shape.top, shape.Width(), shape.Height());
    return MissesDevice(outline.adjusted(-reach, -reach, reach, reach));
}

QPen CPainterDC::CurrentQPen() const {
    const LOGPEN& lp = GetPenState();
    if (lp.lopnStyle == PS_NULL) {
        return QPen(Qt::NoPen);
    }
    QPen pen(ToQColor(lp.lopnColor));
    pen.setWidth(lp.lopnWidth <= 1 ? 0 : lp.lopnWidth);
    // A thin line leaves out its end point; a wide one has round ends.
    pen.setCapStyle(lp.lopnWidth <= 1 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(lp.lopnWidth <= 1 ? Qt::MiterJoin : Qt::RoundJoin);
    switch (lp.lopnStyle) {
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    case PS_DOT: pen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    return pen;
}

QBrush CPainterDC::CurrentQBrush() const {
    const LOGBRUSH& lb = GetBrushState();
    if (lb.lbStyle == BS_HOLLOW) {
        return QBrush(Qt::NoBrush);
    }
    return QBrush(ToQColor(lb.lbColor));
}

// The painter marks its state changed on every new brush, even an equal
// one, and a vector output writes a new group of attributes for each change.
void CPainterDC::SetPainterPen(const QPen& pen) {
    if (m_painter->pen() != pen) {
        m_painter->setPen(pen);
    }
}

void CPainterDC::SetPainterBrush(const QBrush& brush) {
    if (m_painter->brush() != brush) {
        m_painter->setBrush(brush);
    }
}

void CPainterDC::ApplyPenAndBrush() {
    SetPainterPen(CurrentQPen());
    SetPainterBrush(CurrentQBrush());
}

void CPainterDC::OnFontChanged() {
    // Every control selects the system font again; making a QFont for it
    // each time costs more than most of the picture.
    if (m_qfontDescription && *m_qfontDescription == GetFontState()) {
        return;
    }
    m_qfontDescription = GetFontState();
    QFont font = CFont::ToQFont(GetFontState());
    // Descriptions that differ in what the painter does not use make equal
    // fonts; setting one anyway counts as a change of state.
    if (font != m_qfont || m_painter->font() != font) {
        m_qfont = std::move(font);
        m_painter->setFont(m_qfont);
        m_textRoom.reset();
        m_lineHeight.reset();
    }
}

int CPainterDC::TextRoom() {
    if (!m_textRoom) {
        m_textRoom = QFontMetrics(m_qfont, m_painter->device()).height();
    }
    return *m_textRoom;
}

void CPainterDC::OnWindowOrgChanged() {
    ApplyWindowTransform();
}

void CPainterDC::OnWindowScaleChanged() {
    ApplyWindowTransform();
}

void CPainterDC::ApplyWindowTransform() {
    const CPoint org = GetWindowOrg();
    QTransform transform = QTransform::fromTranslate(-Clamp(org.x), -Clamp(org.y));
    if (GetWindowScale() != 1.0) {
        transform.scale(GetWindowScale(), GetWindowScale());
    }
    // Setting the same transform again would count as a change of state.
    if (m_painter->transform() != transform) {
        m_painter->setTransform(transform);
    }
}

void CPainterDC::DrawLine(CPoint from, CPoint to) {
    const LOGPEN& pen = GetPenState();
    if (pen.lopnStyle == PS_NULL) {
        return;
    }
    const int x1 = Clamp(from.x);
    const int y1 = Clamp(from.y);
    const int x2 = Clamp(to.x);
    const int y2 = Clamp(to.y);
    // A thin solid line along an axis covers the same pixels as a one-pixel
    // wide fill from the smaller end up to the larger one, and fills cost a
    // fraction of the painter's stroking: grids and frames are full of them.
    if (m_rasterDevice && pen.lopnStyle == PS_SOLID && pen.lopnWidth <= 1 && ((x1 == x2) != (y1 == y2))) {
        const QRect line = x1 == x2 ? QRect(x1, std::min(y1, y2), 1, std::abs(y2 - y1))
                                    : QRect(std::min(x1, x2), y1, std::abs(x2 - x1), 1);
        FillSolid(line, pen.lopnColor);
        return;
    }
    // The 2-pixel outline pen, with its round ends, covers one pixel more on
    // every side of such a line, end points included: the kit's lines are
    // mostly of this kind.
    if (IsTwoPixelSolid(pen) && ((x1 == x2) != (y1 == y2))) {
        const QRect line(std::min(x1, x2) - 1, std::min(y1, y2) - 1, std::abs(x2 - x1) + 2, std::abs(y2 - y1) + 2);
        FillSolid(line, pen.lopnColor);
        return;
    }
    if (PenMissesDevice(ClampedNormalized(x1, y1, x2, y2))) {
        return;
    }
    SetPainterPen(CurrentQPen());
    m_painter->drawLine(x1, y1, x2, y2);
}

void CPainterDC::FillSolid(const QRect& rect, COLORREF color) {
    if (!m_rasterDevice) {
        // One rectangle without an outline, in attributes that the fills
        // of the same colour around it share.
        if (!rect.isEmpty()) {
            SetPainterPen(Qt::NoPen);
            SetPainterBrush(ToQColor(color));
            m_painter->drawRect(rect);
        }
        return;
    }
    if (!CanFillPixels() || rect.width() <= 0 || rect.height() <= 0) {
        // Filling with a colour spares the painter a brush for each fill.
        m_painter->fillRect(rect, ToQColor(color));
        return;
    }
    // Every control is made of such fills, hundreds of thousands in a large
    // snapshot; on a plain image they are the pixels of the colour, which
    // are written here without the painter's work for each call.
    const QRect onDevice = DevicePixelsOf(rect).intersected(m_deviceRect);
    const QRgb pixel = ToQColor(color).rgb();
    for (int y = onDevice.top(); y <= onDevice.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(m_pixels + y * m_bytesPerLine);
        std::fill_n(row + onDevice.left(), onDevice.width(), pixel);
    }
}

QRect CPainterDC::DevicePixelsOf(const QRect& rect) const {
    const QTransform& transform = m_painter->transform();
    if (transform.type() <= QTransform::TxTranslate) {
        return rect.translated(qRound(transform.dx()), qRound(transform.dy()));
    }
    // As the painter fills a rectangle under a scale: the corner and the
    // size mapped, the edges rounded, in the painter's order of operations so
    // that the same edges round the same way; fills that meet in the picture
    // meet on the device.
    const double x = rect.left() * transform.m11() + transform.dx();
    const double y = rect.top() * transform.m22() + transform.dy();
    const double width = rect.width() * transform.m11();
    const double height = rect.height() * transform.m22();
    const auto edge = [](double v) { return qRound(std::clamp(v, -kDeviceReach, kDeviceReach)); };
    const int left = edge(x);
    const int top = edge(y);
    return {left, top, edge(x + width) - left, edge(y + height) - top};
}

bool CPainterDC::IsPlainScale() const {
    const QTransform& transform = m_painter->transform();
    return transform.type() <= QTransform::TxTranslate ||
           (transform.type() == QTransform::TxScale && transform.m11() > 0.0 && transform.m22() > 0.0);
}

bool CPainterDC::CanFillPixels() const {
    return m_pixels != nullptr && IsPlainScale() && !m_painter->hasClipping() &&
           m_painter->compositionMode() == QPainter::CompositionMode_SourceOver && m_painter->opacity() == 1.0;
}

void CPainterDC::Rectangle(int l, int t, int r, int b) {
    const CRect rc = ClampedNormalized(l, t, r, b);
    if (rc.Width() < 1 || rc.Height() < 1) {
        return;
    }
    if (FillFramedRect(rc) || PenMissesDevice(rc)) {
        return;
    }
    ApplyPenAndBrush();
    m_painter->drawRect(OutlineRect(rc));
}

bool CPainterDC::IsTwoPixelSolid(const LOGPEN& pen) const {
    // Pixels only: a vector output takes a frame as one outline.
    if (!m_rasterDevice || pen.lopnStyle != PS_SOLID || pen.lopnWidth != 2) {
        return false;
    }
    // On whole-pixel translations the fills are the stroke's pixels. A
    // zoomed picture on an image (the canvas, a scaled snapshot) takes them
    // too: the same bands scaled, with square outer corners where the
    // stroke rounds them off by a pixel or so, for a fraction of the
    // stroker's cost. Print jobs keep the painter's stroke.
    if (m_painter->transform().type() <= QTransform::TxTranslate) {
        return true;
    }
    return m_painter->device()->devType() == QInternal::Image && IsPlainScale();
}

bool CPainterDC::FillFramedRect(const CRect& rc) {
    const LOGPEN& pen = GetPenState();
    const LOGBRUSH& brush = GetBrushState();
    if (IsTwoPixelSolid(pen)) {
        FillWideFramedRect(rc, pen.lopnColor, brush);
        return true;
    }
    if (!m_rasterDevice || pen.lopnStyle != PS_SOLID || pen.lopnWidth > 1 || rc.Width() < 2 || rc.Height() < 2) {
        return false;
    }
    // A one-pixel frame and a solid inside: the same pixels as the painter's
    // stroked rectangle, at a fraction of the cost. Every control is drawn
    // from such rectangles.
    const int w = rc.Width();
    const int h = rc.Height();
    if (brush.lbStyle != BS_HOLLOW && w > 2 && h > 2) {
        FillSolid(QRect(rc.left + 1, rc.top + 1, w - 2, h - 2), brush.lbColor);
    }
    const COLORREF frame = pen.lopnColor;
    FillSolid(QRect(rc.left, rc.top, w, 1), frame);
    FillSolid(QRect(rc.left, rc.bottom - 1, w, 1), frame);
    if (h > 2) {
        FillSolid(QRect(rc.left, rc.top + 1, 1, h - 2), frame);
        FillSolid(QRect(rc.right - 1, rc.top + 1, 1, h - 2), frame);
    }
    return true;
}

void CPainterDC::FillWideFramedRect(const CRect& rc, COLORREF penColor, const LOGBRUSH& brush) {
    // The 2-pixel pen strokes the outline of left..right-1 centred on its
    // pixels, so the frame covers left-1..right-1 and top-1..bottom-1 in
    // bands two pixels thick; a single pixel shows nothing at all.
    const int w = rc.Width();
    const int h = rc.Height();
    if (w == 1 && h == 1) {
        return;
    }
    if (w < 4 || h < 4) {
        FillSolid(QRect(rc.left - 1, rc.top - 1, w + 1, h + 1), penColor);
        return;
    }
    FillSolid(QRect(rc.left - 1, rc.top - 1, w + 1, 2), penColor);
    FillSolid(QRect(rc.left - 1, rc.bottom - 2, w + 1, 2), penColor);
    FillSolid(QRect(rc.left - 1, rc.top + 1, 2, h - 3), penColor);
    FillSolid(QRect(rc.right - 2, rc.top + 1, 2, h - 3), penColor);
    if (brush.lbStyle != BS_HOLLOW) {
        FillSolid(QRect(rc.left + 1, rc.top + 1, w - 3, h - 3), brush.lbColor);
    }
}

void CPainterDC::Ellipse(int l, int t, int r, int b) {
    const CRect rc = ClampedNormalized(l, t, r, b);
    if (rc.Width() < 1 || rc.Height() < 1 || PenMissesDevice(rc)) {
        return;
    }
    ApplyPenAndBrush();
    m_painter->drawEllipse(OutlineRect(rc));
}

void CPainterDC::RoundRect(int l, int t, int r, int b, int ellipseWidth, int ellipseHeight) {
    const CRect rc = ClampedNormalized(l, t, r, b);
    if (rc.Width() < 1 || rc.Height() < 1 || PenMissesDevice(rc)) {
        return;
    }
    ApplyPenAndBrush();
    m_painter->drawRoundedRect(OutlineRect(rc), std::abs(Clamp(ellipseWidth)) / 2.0,
                               std::abs(Clamp(ellipseHeight)) / 2.0, Qt::AbsoluteSize);
}

void CPainterDC::DrawArcShape(bool pie, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    const CRect rc = ClampedNormalized(l, t, r, b);
    if (rc.Width() < 1 || rc.Height() < 1 || PenMissesDevice(rc)) {
        return;
    }
    const double cx = (rc.left + rc.right) / 2.0;
    const double cy = (rc.top + rc.bottom) / 2.0;
    const double start = AngleOf(cx, cy, Clamp(x1), Clamp(y1));
    double span = AngleOf(cx, cy, Clamp(x2), Clamp(y2)) - start;
    // Counter-clockwise from the start radial to the end radial; equal radials
    // make the whole ellipse.
    if (span <= 0.0) {
        span += 360.0;
    }
    const int start16 = qRound(start * 16.0);
    const int span16 = qRound(span * 16.0);
    ApplyPenAndBrush();
    if (pie) {
        m_painter->drawPie(OutlineRect(rc), start16, span16);
    } else {
        SetPainterBrush(Qt::NoBrush);
        m_painter->drawArc(OutlineRect(rc), start16, span16);
    }
}

void CPainterDC::Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    DrawArcShape(true, l, t, r, b, x1, y1, x2, y2);
}

void CPainterDC::Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    DrawArcShape(false, l, t, r, b, x1, y1, x2, y2);
}

void CPainterDC::FillSolidRect(const CRect& rc, COLORREF color) {
    const CRect n = ClampedNormalized(rc.left, rc.top, rc.right, rc.bottom);
    FillSolid(QRect(n.left, n.top, n.Width(), n.Height()), color);
}

void CPainterDC::DrawFocusRect(const CRect& rc) {
    const CRect n = ClampedNormalized(rc.left, rc.top, rc.right, rc.bottom);
    if (n.Width() < 1 || n.Height() < 1) {
        return;
    }
    m_painter->save();
    m_painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white);
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern({1.0, 1.0});
    m_painter->setPen(pen);
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(OutlineRect(n));
    m_painter->restore();
}

int CPainterDC::DrawText(const QString& text, const CRect& rc, unsigned flags) {
    // Text is clipped to its rectangle, so an empty or inverted one shows
    // nothing (normalizing it would draw the text outside).
    if (rc.IsRectEmpty()) {
        return 0;
    }
    const CRect n = ClampedNormalized(rc.left, rc.top, rc.right, rc.bottom);
    const QRect box(n.left, n.top, n.Width(), n.Height());
    // The text and its background are clipped to the box.
    if (MissesDevice(box) || IsTextTooSmall()) {
        return 0;
    }
    const QTextOption option = TextOptionFor(flags);
    // Everything from here on, laying out, measuring, the keys of the
    // caches, costs in proportion to the text: it sees only what the box
    // can show.
    const CVisibleText visible(m_qfont, m_painter->device(), box.size());
    const QString shown = (flags & DT_SINGLELINE)
                              ? visible.SingleLine(text, option.alignment())
                              : visible.Lines(text, option.alignment(), option.wrapMode() != QTextOption::NoWrap);
    const QRectF used = TextBounds(shown, box, option);
    if (StaysNearItsBounds(shown) && CanStampText()) {
        StampText(shown, box, option, used);
    } else if (StaysNearItsBounds(shown) && !m_rasterDevice) {
        // A vector output clips only a text that leaves its box.
        const bool inside = QRectF(box).contains(used);
        PaintTextClipped(*m_painter, shown, box, option, used, CurrentTextLook(), inside ? QRect() : box);
    } else {
        PaintTextClipped(*m_painter, shown, box, option, used, CurrentTextLook(), box);
    }
    return qCeil(used.height());
}

TextLook CPainterDC::CurrentTextLook() const {
    const bool opaque = GetBkMode() == OPAQUE;
    return {GetTextColor(), opaque, opaque ? GetBkColor() : 0};
}

bool CPainterDC::IsTextTooSmall() {
    const QTransform& transform = m_painter->transform();
    if (GetSmallestTextLine() <= 0.0 || transform.type() > QTransform::TxScale) {
        return false;
    }
    if (!m_lineHeight) {
        m_lineHeight = QFontMetricsF(m_qfont, m_painter->device()).height();
    }
    return *m_lineHeight * std::abs(transform.m22()) < GetSmallestTextLine();
}

bool CPainterDC::CanStampText() const {
    // Only images take stamps at the same pixels: printers draw text their
    // own way, and a turned or mirrored text would need a stamp of its own.
    return m_painter->device()->devType() == QInternal::Image && IsPlainScale() &&
           MapsGlyphsExactly(m_painter->transform()) &&
           m_painter->compositionMode() == QPainter::CompositionMode_SourceOver;
}

void CPainterDC::StampText(const QString& text, const QRect& box, const QTextOption& option, const QRectF& used) {
    const auto* target = static_cast<const QImage*>(m_painter->device());
    const TextLook look = CurrentTextLook();
    const StampPlacement placement = StampPlacementOf(m_painter->transform(), box);
    const QTransform& toPixels = placement.toPixels;
    TextStampKey key{{text, box.size(), static_cast<int>(option.alignment()),
                      static_cast<int>(option.wrapMode()), GetFontState(), target->logicalDpiX(),
                      target->logicalDpiY()},
                     look.textColor,
                     look.opaque,
                     look.bkColor,
                     toPixels.m11(),
                     toPixels.m22(),
                     toPixels.dx(),
                     toPixels.dy()};
    TextStampCache& cache = TextStamps();
    if (const auto found = cache.stamps.constFind(key); found != cache.stamps.constEnd()) {
        DrawStamp(*m_painter, found.value(), placement);
        return;
    }
    const QRectF usedInBox = used.translated(-box.topLeft());
    if (cache.ComesBack(key) && IsStampable(StampArea(box.size(), usedInBox, TextRoom(), toPixels))) {
        const TextStamp& stamp =
            cache.Add(std::move(key), MakeTextStamp(*target, m_qfont, text, box.size(), option, usedInBox,
                                                    look, TextRoom(), toPixels));
        DrawStamp(*m_painter, stamp, placement);
    } else if (toPixels.isIdentity()) {
        PaintTextOnce(*m_painter, text, box, option, used, look, TextRoom());
    } else {
        PaintTextClipped(*m_painter, text, box, option, used, look, box);
    }
}

QRectF CPainterDC::TextBounds(const QString& text, const QRect& box, const QTextOption& option) {
    const QPaintDevice* device = m_painter->device();
    TextBoundsKey key{text,
                      box.size(),
                      static_cast<int>(option.alignment()),
                      static_cast<int>(option.wrapMode()),
                      GetFontState(),
                      device->logicalDpiX(),
                      device->logicalDpiY()};
    const QRectF atOrigin(QPointF(0, 0), QSizeF(box.size()));
    return CachedBounds(std::move(key), [&] {
               return m_painter->boundingRect(atOrigin, text, option);
           }).translated(box.topLeft());
}

CSize CPainterDC::GetTextExtent(const QString& text) const {
    const QPaintDevice* device = m_painter->device();
    TextBoundsKey key{text, QSize(), -1, -1, GetFontState(), device->logicalDpiX(), device->logicalDpiY()};
    const QRectF extent = CachedBounds(std::move(key), [&] {
        const QFontMetrics metrics(m_qfont, device);
        return QRectF(0, 0, metrics.horizontalAdvance(text), metrics.height());
    });
    return {static_cast<int>(extent.width()), static_cast<int>(extent.height())};
}

void CPainterDC::DrawIcon(int x, int y, const CIcon& icon, int cx, int cy) {
    if (icon.GetImage().isNull() || MissesDevice(QRect(Clamp(x), Clamp(y), cx, cy).normalized())) {
        return;
    }
    m_painter->drawImage(QRect(Clamp(x), Clamp(y), cx, cy), icon.GetImage());
}

int CPainterDC::GetDeviceCaps(int index) const {
    const QPaintDevice* device = m_painter->device();
    switch (index) {
    case LOGPIXELSX: return device->logicalDpiX();
    case LOGPIXELSY: return device->logicalDpiY();
    case HORZRES: return device->width();
    case VERTRES: return device->height();
    default: return 0;
    }
}

void CPainterDC::BitBlt(int x, int y, int width, int height, const QImage& source, int sx, int sy) {
    m_painter->save();
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    m_painter->drawImage(QPoint(x, y), source, QRect(sx, sy, width, height));
    m_painter->restore();
}
