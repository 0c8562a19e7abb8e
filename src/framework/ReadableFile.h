#pragma once

#include <QFile>
#include <QString>

struct stat;

// A file opened to be read as a mockup, or why it may not be read at all.
// Only a regular file of at most kLargestSize bytes passes. Anything else is
// refused before a byte is read: a folder, a named pipe that would block the
// editor until some other program writes to it, a device such as /dev/zero
// that never ends, a socket, and a file far too large to be a mockup, whose
// reading would only exhaust the memory. Opening a document, the command
// line, recovery and the reload after a change on disk all read through it.
class CReadableFile {
public:
    // Far above any mockup drawn by hand or generated; named in the message.
    static constexpr qint64 kLargestSize = qint64(1) << 30;

    // Empty when path may be read; otherwise why not, phrased to follow
    // "Cannot open "path": ".
    static QString Check(const QString& path);
    // Why a file of size bytes is refused; a negative size: the file grew
    // beyond the limit while it was read.
    static QString TooLargeReason(qint64 size);

    // Checks path, then opens it without blocking and checks again what was
    // opened, so that a pipe swapped in meanwhile cannot stall the reader.
    // False with the reason in Failure().
    bool Open(const QString& path);
    QFile& File() { return m_file; }
    const QString& Failure() const { return m_failure; }

private:
    static QString ReasonFor(const struct stat& status);
    int OpenDescriptor(const QString& path);

    QFile m_file;
    QString m_failure;
};
