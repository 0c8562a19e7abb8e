#pragma once

#include "platform/GdiObject.h"

#include <QImage>

// An off-screen picture that a painter surface can draw onto.
class CBitmap : public CGdiObject {
public:
    CBitmap() : CGdiObject(Kind::Bitmap) {}

    bool CreateBitmap(int width, int height) {
        m_image = QImage(width > 0 ? width : 1, height > 0 ? height : 1, QImage::Format_RGB32);
        m_image.fill(Qt::white);
        return !m_image.isNull();
    }
    QImage& GetImage() { return m_image; }
    const QImage& GetImage() const { return m_image; }

private:
    QImage m_image;
};
