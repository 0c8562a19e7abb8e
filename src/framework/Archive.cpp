/*
 * Moves a document's bytes through the device and keeps the first failure's reason; after it,
 * reads return 0 and writes are dropped. An optional read limit caps each read so that reading
 * past the limit fails the archive rather than quietly truncating the document.
 */
#include "framework/Archive.h"

#include <QIODevice>

qsizetype CArchive::Read(char* buffer, qsizetype maxSize) {
    if (HasFailed() || !IsLoading()) {
        return 0;
    }
    qint64 wanted = maxSize;
    // With a limit of 100 and 100 bytes already read, only 1 byte is asked for; if it arrives, the
    // total of 101 fails below.
    if (m_readLimit >= 0) {
        // One byte beyond the limit tells a file at the limit from a larger one.
        wanted = qMin(wanted, m_readLimit + 1 - m_bytesRead);
    }
    const qint64 count = m_device->read(buffer, wanted);
    if (count < 0) {
        Fail(m_device->errorString());
        return 0;
    }
    m_bytesRead += count;
    if (m_readLimit >= 0 && m_bytesRead > m_readLimit) {
        Fail(m_beyondLimit);
        return 0;
    }
    return static_cast<qsizetype>(count);
}

qsizetype CArchive::BytesKnownToRemain() const {
    if (!IsLoading() || m_device->isSequential()) {
        return 0;
    }
    qint64 remaining = qMax<qint64>(m_device->bytesAvailable(), 0);
    if (m_readLimit >= 0) {
        remaining = qMin(remaining, m_readLimit + 1 - m_bytesRead);
    }
    return static_cast<qsizetype>(remaining);
}

void CArchive::LimitReading(qint64 limit, const QString& reason) {
    m_readLimit = qMax<qint64>(limit, 0);
    m_beyondLimit = reason;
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
    // Only the first reason is kept. An empty reason is replaced, because an empty failure would
    // read as not failed.
    if (!HasFailed()) {
        m_failure = reason.isEmpty() ? QStringLiteral("unknown error") : reason;
    }
}
