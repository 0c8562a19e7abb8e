#include "platform/Font.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>

namespace {

QString FamilyForFace(const QString& face) {
    // The control sizes were made for a narrow bold system font: a font of
    // ordinary width cuts "Static Text", "Combo Box" and the like at their
    // default sizes. The narrow face keeps the 16-pixel line.
    if (face == QLatin1String("System")) {
        return QStringLiteral("Liberation Sans Narrow");
    }
    if (face.isEmpty() || face == QLatin1String("MS Shell Dlg") ||
        face == QLatin1String("MS Shell Dlg 2")) {
        return QStringLiteral("DejaVu Sans");
    }
    if (face == QLatin1String("Arial")) {
        return QStringLiteral("Liberation Sans");
    }
    return face;
}

} // namespace

QFont CFont::ToQFont(const LOGFONT& desc) {
    QFont font(FamilyForFace(desc.lfFaceName));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setWeight(desc.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(desc.lfItalic);
    font.setUnderline(desc.lfUnderline);

    // Heights come from zoomed descriptions and may be absurd; a letter taller
    // than this is never seen whole, and rasterising one costs a fortune.
    constexpr qint64 kLargestPixelSize = 4096;
    const qint64 height = std::abs(qint64(desc.lfHeight));
    if (height == 0) {
        font.setPixelSize(13);
    } else if (desc.lfHeight < 0) {
        // A character height is the em size.
        font.setPixelSize(int(std::min(height, kLargestPixelSize)));
    } else {
        // A cell height covers ascent and descent, about 1.17 em for these faces,
        // so the system font's 16 gives a 16-pixel line.
        font.setPixelSize(int(std::clamp<qint64>((height * 100 + 58) / 117, 1, kLargestPixelSize)));
    }
    return font;
}
