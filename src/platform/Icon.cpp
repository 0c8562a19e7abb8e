#include "platform/Icon.h"

#include <QHash>

namespace {

// Each icon is decoded once; the pictures load and release their icons on
// every draw, and the copies share the decoded pixels.
const QImage& DecodedIcon(int resourceId) {
    static QHash<int, QImage> decoded;
    const auto found = decoded.constFind(resourceId);
    if (found != decoded.constEnd()) {
        return found.value();
    }
    return decoded.insert(resourceId, QImage(CIcon::ResourcePath(resourceId))).value();
}

} // namespace

CIcon::CIcon(int resourceId) : m_resourceId(resourceId), m_image(DecodedIcon(resourceId)) {}

QString CIcon::ResourcePath(int resourceId) {
    return QStringLiteral(":/icons/%1.png").arg(resourceId);
}

std::unique_ptr<CIcon> LoadIcon(int resourceId) {
    return std::make_unique<CIcon>(resourceId);
}
