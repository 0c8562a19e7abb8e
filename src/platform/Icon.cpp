#include "platform/Icon.h"

#include <QHash>

#include <mutex>

namespace {

// Each icon is decoded once; the pictures load and release their icons on
// every draw, and the copies share the decoded pixels. Snapshots draw on
// several threads, which all ask here.
QImage DecodedIcon(int resourceId) {
    static std::mutex mutex;
    static QHash<int, QImage> decoded;
    const std::lock_guard lock(mutex);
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
