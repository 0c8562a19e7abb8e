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

QImage DrawPrototype(const ControlKind& kind, const QString& text) {
    const std::unique_ptr<CDiagramEntity> prototype(kind.create());
    prototype->SetText(text);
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

QRect KeptPart(const QImage& picture) {
    const int width = picture.width();
    const int height = picture.height();
    const int longestWidth = static_cast<int>(height * kLongestAspect);
    const int longestHeight = static_cast<int>(width * kLongestAspect);
    return {0, 0, std::min(width, longestWidth), std::min(height, longestHeight)};
}

QImage CutLongSide(const QImage& picture) {
    return picture.copy(KeptPart(picture));
}

// What a cut leaves out, as a picture of the same size.
QImage CutOff(const QImage& picture) {
    QImage rest = picture;
    QPainter(&rest).fillRect(KeptPart(picture), Qt::white);
    return rest;
}

bool HasInk(const QImage& picture) {
    const QRgb white = QColor(Qt::white).rgba();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != white) {
                return true;
            }
        }
    }
    return false;
}

// Words cut short ("Chec") read as a broken label, and the button's name
// says them whole: a picture whose words reach into the part cut off is
// drawn without them, unless the kind is nothing but words.
QImage Picture(const ControlKind& kind) {
    const QImage picture = DrawPrototype(kind, kind.text);
    if (KeptPart(picture).size() == picture.size()) {
        return picture;
    }
    const QImage bare = DrawPrototype(kind, QString());
    if (CutOff(picture) == CutOff(bare)) {
        return CutLongSide(picture);
    }
    const QImage bareKept = CutLongSide(bare);
    return HasInk(bareKept) ? bareKept : CutLongSide(picture);
}

} // namespace

QImage RenderPaletteIcon(const ControlKind& kind) {
    const QImage picture = Picture(kind);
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
