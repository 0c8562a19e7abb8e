#include "platform/Icon.h"

CIcon::CIcon(int resourceId) : m_resourceId(resourceId), m_image(ResourcePath(resourceId)) {}

QString CIcon::ResourcePath(int resourceId) {
    return QStringLiteral(":/icons/%1.png").arg(resourceId);
}

std::unique_ptr<CIcon> LoadIcon(int resourceId) {
    return std::make_unique<CIcon>(resourceId);
}
