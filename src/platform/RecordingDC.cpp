/*
 * Each drawing call becomes one text line appended to m_log, capturing the pen and brush selected
 * at that moment, so a test can compare pictures by their log. Text is measured from the selected
 * font's width and height rather than real glyphs. GetDeviceCaps reports a fixed 96 dpi and the
 * size given at construction.
 */
#include "platform/RecordingDC.h"

#include "platform/Icon.h"

#include <cstdlib>

namespace {

// CR, LF, quote and backslash are escaped so a text stays on one log line and its closing quote
// stays unambiguous; for example, say "hi" is logged as say \"hi\".
QString Escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        default: out += ch; break;
        }
    }
    return out;
}

// Joins the integers with single spaces; for example, {1, 2, 30, 40} gives 1 2 30 40.
QString Numbers(std::initializer_list<int> values) {
    QStringList parts;
    for (const int v : values) {
        parts << QString::number(v);
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

CRecordingDC::CRecordingDC(int width, int height) : m_width(width), m_height(height) {}

QString CRecordingDC::ColorText(COLORREF color) {
    // Only the low 24 bits are printed, as six upper-case hex digits padded with zeros; for
    // example, 0xFF gives 0000FF, and any high byte is dropped.
    return QStringLiteral("%1").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

QString CRecordingDC::PenText() const {
    const LOGPEN& lp = GetPenState();
    if (lp.lopnStyle == PS_NULL) {
        return QStringLiteral("pen none");
    }
    return QStringLiteral("pen %1 %2").arg(ColorText(lp.lopnColor)).arg(lp.lopnWidth);
}

QString CRecordingDC::BrushText() const {
    const LOGBRUSH& lb = GetBrushState();
    if (lb.lbStyle == BS_HOLLOW) {
        return QStringLiteral("brush none");
    }
    return QStringLiteral("brush %1").arg(ColorText(lb.lbColor));
}

int CRecordingDC::CharWidth() const {
    // The font's width and height may be negative, so their magnitudes are used. A zero falls back
    // to 10 wide or 16 high.
    const int w = std::abs(GetFontState().lfWidth);
    return w == 0 ? 10 : w;
}

int CRecordingDC::CharHeight() const {
    const int h = std::abs(GetFontState().lfHeight);
    return h == 0 ? 16 : h;
}

void CRecordingDC::Rectangle(int l, int t, int r, int b) {
    m_log << QStringLiteral("Rectangle %1 %2 %3").arg(Numbers({l, t, r, b}), PenText(), BrushText());
}

void CRecordingDC::Ellipse(int l, int t, int r, int b) {
    m_log << QStringLiteral("Ellipse %1 %2 %3").arg(Numbers({l, t, r, b}), PenText(), BrushText());
}

void CRecordingDC::RoundRect(int l, int t, int r, int b, int ellipseWidth, int ellipseHeight) {
    m_log << QStringLiteral("RoundRect %1 %2 %3")
                 .arg(Numbers({l, t, r, b, ellipseWidth, ellipseHeight}), PenText(), BrushText());
}

void CRecordingDC::Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    m_log << QStringLiteral("Pie %1 %2 %3").arg(Numbers({l, t, r, b, x1, y1, x2, y2}), PenText(), BrushText());
}

void CRecordingDC::Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    m_log << QStringLiteral("Arc %1 %2").arg(Numbers({l, t, r, b, x1, y1, x2, y2}), PenText());
}

void CRecordingDC::DrawLine(CPoint from, CPoint to) {
    m_log << QStringLiteral("Line %1 %2").arg(Numbers({from.x, from.y, to.x, to.y}), PenText());
}

void CRecordingDC::FillSolidRect(const CRect& rc, COLORREF color) {
    m_log << QStringLiteral("FillSolidRect %1 %2")
                 .arg(Numbers({rc.left, rc.top, rc.right, rc.bottom}), ColorText(color));
}

void CRecordingDC::DrawFocusRect(const CRect& rc) {
    m_log << QStringLiteral("FocusRect %1").arg(Numbers({rc.left, rc.top, rc.right, rc.bottom}));
}

int CRecordingDC::DrawText(const QString& text, const CRect& rc, unsigned flags) {
    m_log << QStringLiteral("Text %1 0x%2 color %3 bk %4 \"%5\"")
                 .arg(Numbers({rc.left, rc.top, rc.right, rc.bottom}))
                 .arg(flags, 0, 16)
                 .arg(ColorText(GetTextColor()))
                 .arg(GetBkMode())
                 .arg(Escaped(text));
    // The returned height is one line under DT_SINGLELINE, else one line per newline plus one; for
    // example, "a\nb" at height 16 returns 32.
    const int lines = (flags & DT_SINGLELINE) ? 1 : static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    return lines * CharHeight();
}

CSize CRecordingDC::GetTextExtent(const QString& text) const {
    // The width is computed in long long and capped at 1 << 30 so a long text can't overflow int;
    // for example, 5 characters at width 10 give 50.
    const long long width = static_cast<long long>(text.size()) * CharWidth();
    return {static_cast<int>(std::min<long long>(width, 1 << 30)), CharHeight()};
}

// The requested icon size is ignored; only the resource id and position reach the log.
void CRecordingDC::DrawIcon(int x, int y, const CIcon& icon, int, int) {
    m_log << QStringLiteral("Icon %1").arg(Numbers({icon.GetResourceId(), x, y}));
}

int CRecordingDC::GetDeviceCaps(int index) const {
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case HORZRES: return m_width;
    case VERTRES: return m_height;
    default: return 0;
    }
}

// Logging the scale change puts it in the log ahead of the primitives it affects.
void CRecordingDC::OnWindowScaleChanged() {
    m_log << QStringLiteral("SetWindowScale %1").arg(GetWindowScale());
}

void CRecordingDC::OnWindowOrgChanged() {
    const CPoint org = GetWindowOrg();
    m_log << QStringLiteral("SetWindowOrg %1").arg(Numbers({org.x, org.y}));
}
