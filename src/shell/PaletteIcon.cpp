#include "shell/PaletteIcon.h"

#include "controls/ControlKind.h"
#include "model/DiagramEntity.h"
#include "platform/PainterDC.h"

#include <QPainter>
#include <algorithm>
#include <memory>

namespace {

// Longer pictures are cut to this ratio of their sides.
constexpr double kLongestAspect = 3.0;

QImage DrawPrototype(const ControlKind& kind) {
    const std::unique_ptr<CDiagramEntity> prototype(kind.create());
    const CSize size = kind.defaultSize;
    prototype->SetRect(0, 0, size.cx, size.cy, false);
    // Border lines sit on the right and bottom edges; one more pixel keeps them.
    QImage image(size.cx + 1, size.cy + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        CPainterDC dc(&image);
        prototype->Draw(&dc, 1.0);
    }
    return image;
}

QImage CutLongSide(const QImage& picture) {
    const int width = picture.width();
    const int height = picture.height();
    const int longestWidth = static_cast<int>(height * kLongestAspect);
    const int longestHeight = static_cast<int>(width * kLongestAspect);
    return picture.copy(0, 0, std::min(width, longestWidth), std::min(height, longestHeight));
}

} // namespace

QImage RenderPaletteIcon(const ControlKind& kind) {
    const QImage picture = CutLongSide(DrawPrototype(kind));
    const int room = kPaletteIconSize;
    // Small pictures stay at their own size: enlarging only blurs them.
    const QImage fitted = picture.width() <= room && picture.height() <= room
                              ? picture
                              : picture.scaled(room, room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage icon(room, room, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.drawImage((room - fitted.width()) / 2, (room - fitted.height()) / 2, fitted);
    return icon;
}
