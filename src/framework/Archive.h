#pragma once

#include <QString>

class QIODevice;

// The byte stream a document is stored to or loaded from. It never throws:
// a read or write error, or a content the document refuses, marks it failed,
// and the open or save that owns it then fails with the reason.
class CArchive {
public:
    enum Mode { load, store };

    CArchive(QIODevice* device, Mode mode) : m_device(device), m_mode(mode) {}

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    // Reads up to maxSize bytes; returns 0 at the end and after a failure.
    qsizetype Read(char* buffer, qsizetype maxSize);
    // How many bytes are known to be left to read: a file's or buffer's
    // remaining size (at most one beyond the read limit), 0 for a stream
    // that cannot tell.
    qsizetype BytesKnownToRemain() const;
    // Loading fails with reason as soon as more than limit bytes were read,
    // and never reads more than limit + 1: a file that grows while it is
    // read cannot take all the memory.
    void LimitReading(qint64 limit, const QString& reason);
    void Write(const char* data, qsizetype size);

    void Fail(const QString& reason);
    bool HasFailed() const { return !m_failure.isEmpty(); }
    const QString& GetFailure() const { return m_failure; }

private:
    QIODevice* m_device;
    Mode m_mode;
    QString m_failure;
    qint64 m_bytesRead = 0;
    qint64 m_readLimit = -1; // none
    QString m_beyondLimit;
};
