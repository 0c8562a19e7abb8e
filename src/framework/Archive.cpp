#include "framework/Archive.h"

#include <QIODevice>

qsizetype CArchive::Read(char* buffer, qsizetype maxSize) {
    if (HasFailed() || !IsLoading()) {
        return 0;
    }
    const qint64 count = m_device->read(buffer, maxSize);
    if (count < 0) {
        Fail(m_device->errorString());
        return 0;
    }
    return static_cast<qsizetype>(count);
}

qsizetype CArchive::BytesKnownToRemain() const {
    if (!IsLoading() || m_device->isSequential()) {
        return 0;
    }
    return static_cast<qsizetype>(qMax<qint64>(m_device->bytesAvailable(), 0));
}

void CArchive::Write(const char* data, qsizetype size) {
    if (HasFailed() || !IsStoring()) {
        return;
    }
    if (m_device->write(data, size) != size) {
        Fail(m_device->errorString());
    }
}

void CArchive::Fail(const QString& reason) {
    if (!HasFailed()) {
        m_failure = reason.isEmpty() ? QStringLiteral("unknown error") : reason;
    }
}
