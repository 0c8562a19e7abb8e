/*
 * Decides whether a path may be read as a mockup and opens it read-only. Open checks the path with
 * stat, then opens a descriptor without blocking, repeats the same check with fstat on what was
 * actually opened, and only then hands the descriptor to QFile. Each refusal leaves its reason in
 * m_failure, and ReasonFor is the one rule both checks share.
 */
#include "framework/ReadableFile.h"

#include <QLocale>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString CReadableFile::Check(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return qt_error_string(errno);
    }
    return ReasonFor(status);
}

QString CReadableFile::TooLargeReason(qint64 size) {
    const QLocale c = QLocale::c();
    // The limit is shown with no decimals and the size with one, both with C-locale formatting; a
    // negative size, or one that rounds to the limit's own text, reads as "more than" the limit.
    const QString limit = c.formattedDataSize(kLargestSize, 0);
    QString shown = c.formattedDataSize(size, 1);
    // Just beyond the limit, the rounded size would read as the limit itself.
    if (size <= kLargestSize || shown == c.formattedDataSize(kLargestSize, 1)) {
        shown = QStringLiteral("more than %1").arg(limit);
    }
    return QStringLiteral("the file is %1; the largest mockup Skelvar opens is %2").arg(shown, limit);
}

QString CReadableFile::ReasonFor(const struct stat& status) {
    // The kind of file is tested before its size, so a device that reports a size still gets the
    // device reason.
    if (S_ISDIR(status.st_mode)) {
        return QStringLiteral("it is a folder, not a mockup file");
    }
    if (S_ISFIFO(status.st_mode)) {
        return QStringLiteral("it is a named pipe (FIFO), not a mockup file");
    }
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        return QStringLiteral("it is a device, not a mockup file");
    }
    if (S_ISSOCK(status.st_mode)) {
        return QStringLiteral("it is a socket, not a mockup file");
    }
    if (!S_ISREG(status.st_mode)) {
        return QStringLiteral("it is not a regular file, so not a mockup file");
    }
    // A file of exactly kLargestSize bytes passes; one byte more is refused.
    if (status.st_size > kLargestSize) {
        return TooLargeReason(status.st_size);
    }
    return QString();
}

bool CReadableFile::Open(const QString& path) {
    // stat follows symbolic links, so a link to a regular file within the limit passes.
    m_failure = Check(path);
    if (!m_failure.isEmpty()) {
        return false;
    }
    const int descriptor = OpenDescriptor(path);
    if (descriptor < 0) {
        return false;
    }
    // With AutoCloseHandle, the descriptor belongs to m_file, which closes it when it is closed or
    // destroyed.
    if (!m_file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        m_failure = m_file.errorString();
        ::close(descriptor);
        return false;
    }
    return true;
}

// The path may name something else by now. Opened without blocking, a pipe
// does not wait for a writer, and what was opened is checked once more; a
// regular file then reads as usual, blocking.
int CReadableFile::OpenDescriptor(const QString& path) {
    // O_NONBLOCK makes open return at once on a FIFO that has no writer, instead of waiting for
    // one.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        m_failure = qt_error_string(errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        m_failure = qt_error_string(errno);
    } else {
        m_failure = ReasonFor(status);
    }
    if (m_failure.isEmpty()) {
        const int flags = ::fcntl(descriptor, F_GETFL);
        // Blocking is switched back on so QFile reads the regular file normally; a failure here
        // refuses the file.
        if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            m_failure = qt_error_string(errno);
        }
    }
    if (!m_failure.isEmpty()) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}
