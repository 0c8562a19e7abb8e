#pragma once

#include <QImage>
#include <memory>

// A small picture resource addressed by number (the placeholder icons 332 to
// 339). Loading never fails: an unknown number gives an icon without pixels,
// which draws nothing but is still logged by the recording surface.
class CIcon {
public:
    explicit CIcon(int resourceId);

    int GetResourceId() const { return m_resourceId; }
    const QImage& GetImage() const { return m_image; }

    // The resource path of an icon number, ":/icons/<id>.png".
    static QString ResourcePath(int resourceId);

private:
    int m_resourceId;
    QImage m_image;
};

// The platform's LoadIcon / DestroyIcon pair: the caller owns what it loads.
std::unique_ptr<CIcon> LoadIcon(int resourceId);
