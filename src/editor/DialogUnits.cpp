#include "editor/DialogUnits.h"

#include "platform/Font.h"

#include <QFont>
#include <QFontMetrics>
#include <cstdint>

namespace {

// value * numerator / denominator, rounded half away from zero, saturated.
int MulDiv(int value, int numerator, int denominator) {
    if (denominator == 0) {
        return 0;
    }
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    const std::int64_t half = denominator / 2;
    const std::int64_t rounded =
        product >= 0 ? (product + half) / denominator : (product - half) / denominator;
    return TruncToInt(static_cast<double>(rounded));
}

} // namespace

CDialogUnits::CDialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average width of the 52 Latin letters, rounded, as dialog
    // templates have always measured their font.
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_base = CSize(std::max(1, (letters / 26 + 1) / 2), std::max(1, metrics.height()));
}

QFont CDialogUnits::DialogFont() {
    const auto* font = static_cast<const CFont*>(CGdiObject::GetStockObject(DEFAULT_GUI_FONT));
    return CFont::ToQFont(font->GetLogFont());
}

int CDialogUnits::ToPixelsX(int units) const {
    return MulDiv(units, m_base.cx, 4);
}

int CDialogUnits::ToPixelsY(int units) const {
    return MulDiv(units, m_base.cy, 8);
}

QRect CDialogUnits::ToPixels(int x, int y, int width, int height) const {
    // Each edge is converted on its own, so adjacent controls stay adjacent.
    const int left = ToPixelsX(x);
    const int top = ToPixelsY(y);
    const int right = ToPixelsX(SaturatedAdd(x, width));
    const int bottom = ToPixelsY(SaturatedAdd(y, height));
    return QRect(left, top, right - left, bottom - top);
}
