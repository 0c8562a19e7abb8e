#include "platform/PainterDC.h"

#include "platform/Icon.h"
#include "platform/Numbers.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QTextOption>
#include <QtMath>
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

double AngleOf(double cx, double cy, int x, int y) {
    return qRadiansToDegrees(std::atan2(cy - y, x - cx));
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
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, false);
    OnFontChanged();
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

void CPainterDC::ApplyPenAndBrush() {
    m_painter->setPen(CurrentQPen());
    m_painter->setBrush(CurrentQBrush());
}

void CPainterDC::OnFontChanged() {
    m_qfont = CFont::ToQFont(GetFontState());
    m_painter->setFont(m_qfont);
}

void CPainterDC::OnWindowOrgChanged() {
    const CPoint org = GetWindowOrg();
    m_painter->resetTransform();
    m_painter->translate(-Clamp(org.x), -Clamp(org.y));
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
    if (pen.lopnStyle == PS_SOLID && pen.lopnWidth <= 1 && ((x1 == x2) != (y1 == y2))) {
        const QRect line = x1 == x2 ? QRect(x1, std::min(y1, y2), 1, std::abs(y2 - y1))
                                    : QRect(std::min(x1, x2), y1, std::abs(x2 - x1), 1);
        m_painter->fillRect(line, SolidBrush(pen.lopnColor));
        return;
    }
    m_painter->setPen(CurrentQPen());
    m_painter->drawLine(x1, y1, x2, y2);
}

const QBrush& CPainterDC::SolidBrush(COLORREF color) {
    if (m_solidBrush.style() != Qt::SolidPattern || m_solidBrushColor != color) {
        m_solidBrush = QBrush(ToQColor(color));
        m_solidBrushColor = color;
    }
    return m_solidBrush;
}

void CPainterDC::Rectangle(int l, int t, int r, int b) {
    const CRect rc = ClampedNormalized(l, t, r, b);
    if (rc.Width() < 1 || rc.Height() < 1) {
        return;
    }
    if (FillFramedRect(rc)) {
        return;
    }
    ApplyPenAndBrush();
    m_painter->drawRect(OutlineRect(rc));
}

bool CPainterDC::FillFramedRect(const CRect& rc) {
    const LOGPEN& pen = GetPenState();
    const LOGBRUSH& brush = GetBrushState();
    if (pen.lopnStyle != PS_SOLID || pen.lopnWidth > 1 || rc.Width() < 2 || rc.Height() < 2) {
        return false;
    }
    // A one-pixel frame and a solid inside: the same pixels as the painter's
    // stroked rectangle, at a fraction of the cost. Every control is drawn
    // from such rectangles.
    const int w = rc.Width();
    const int h = rc.Height();
    if (brush.lbStyle != BS_HOLLOW && w > 2 && h > 2) {
        m_painter->fillRect(QRect(rc.left + 1, rc.top + 1, w - 2, h - 2), SolidBrush(brush.lbColor));
    }
    const QBrush frame = SolidBrush(pen.lopnColor);
    m_painter->fillRect(QRect(rc.left, rc.top, w, 1), frame);
    m_painter->fillRect(QRect(rc.left, rc.bottom - 1, w, 1), frame);
    if (h > 2) {
        m_painter->fillRect(QRect(rc.left, rc.top + 1, 1, h - 2), frame);
        m_painter->fillRect(QRect(rc.right - 1, rc.top + 1, 1, h - 2), frame);
    }
    return true;
}

void CPainterDC::Ellipse(int l, int t, int r, int b) {
    const CRect rc = ClampedNormalized(l, t, r, b);
    if (rc.Width() < 1 || rc.Height() < 1) {
        return;
    }
    ApplyPenAndBrush();
    m_painter->drawEllipse(OutlineRect(rc));
}

void CPainterDC::RoundRect(int l, int t, int r, int b, int ellipseWidth, int ellipseHeight) {
    const CRect rc = ClampedNormalized(l, t, r, b);
    if (rc.Width() < 1 || rc.Height() < 1) {
        return;
    }
    ApplyPenAndBrush();
    m_painter->drawRoundedRect(OutlineRect(rc), std::abs(Clamp(ellipseWidth)) / 2.0,
                               std::abs(Clamp(ellipseHeight)) / 2.0, Qt::AbsoluteSize);
}

void CPainterDC::DrawArcShape(bool pie, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    const CRect rc = ClampedNormalized(l, t, r, b);
    if (rc.Width() < 1 || rc.Height() < 1) {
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
        m_painter->setBrush(Qt::NoBrush);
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
    m_painter->fillRect(QRect(n.left, n.top, n.Width(), n.Height()), SolidBrush(color));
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
    QString shown = text;
    shown.remove(QLatin1Char('\r'));
    if (flags & DT_SINGLELINE) {
        shown.remove(QLatin1Char('\n'));
    }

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

    const QRect box(n.left, n.top, n.Width(), n.Height());
    m_painter->save();
    m_painter->setClipRect(box, Qt::IntersectClip);
    m_painter->setPen(ToQColor(GetTextColor()));
    m_painter->setFont(m_qfont);
    const QRectF used = m_painter->boundingRect(QRectF(box), shown, option);
    if (GetBkMode() == OPAQUE) {
        m_painter->fillRect(used, ToQColor(GetBkColor()));
    }
    m_painter->drawText(QRectF(box), shown, option);
    m_painter->restore();
    return qCeil(used.height());
}

CSize CPainterDC::GetTextExtent(const QString& text) const {
    const QFontMetrics metrics(m_qfont, m_painter->device());
    return {metrics.horizontalAdvance(text), metrics.height()};
}

void CPainterDC::DrawIcon(int x, int y, const CIcon& icon, int cx, int cy) {
    if (icon.GetImage().isNull()) {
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
