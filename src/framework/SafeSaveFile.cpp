#include "framework/SafeSaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Large enough that a save is a handful of system calls, small enough that
// a failure is noticed long before the end of a large file.
constexpr qsizetype kBlockSize = 64 * 1024;

QString SystemReason(int error) {
    return qt_error_string(error);
}

bool IsProcessAlive(qint64 pid) {
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// A folder that does not support syncing (some network and special file
// systems) does not make a save fail; any other failure does.
bool SyncFailed(int result) {
    return result != 0 && errno != EINVAL && errno != ENOTSUP;
}

QString WriteTargetOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) {
        return info.absoluteFilePath();
    }
    // Saving through a link replaces the file it points to, not the link.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

} // namespace

CSafeSaveFile::CSafeSaveFile(const QString& path, QObject* parent)
    : QIODevice(parent), m_path(path), m_target(WriteTargetOf(path)) {}

CSafeSaveFile::~CSafeSaveFile() {
    Cancel();
}

QString CSafeSaveFile::TemporaryPrefixFor(const QString& path) {
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".~save-");
}

bool CSafeSaveFile::Open() {
    Cancel();
    m_reason.clear();
    RemoveLeftovers();
    struct stat existing {};
    const QByteArray target = QFile::encodeName(m_target);
    const bool replacing = ::stat(target.constData(), &existing) == 0;
    if (replacing && !S_ISREG(existing.st_mode)) {
        return Fail(QStringLiteral("it is not a regular file"));
    }
    const QString prefix = TemporaryPrefixFor(m_target) + QString::number(QCoreApplication::applicationPid()) + u'-';
    for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
        m_temporary = prefix + QString::number(QRandomGenerator::global()->generate(), 36);
        m_fd = ::open(QFile::encodeName(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST) {
            m_temporary.clear();
            return Fail(errno);
        }
    }
    if (m_fd < 0) {
        m_temporary.clear();
        return Fail(EEXIST);
    }
    if (replacing) {
        // The new file takes the old one's place, so it takes its access too.
        ::fchmod(m_fd, existing.st_mode & 07777);
        [[maybe_unused]] const int owned = ::fchown(m_fd, existing.st_uid, existing.st_gid);
    }
    m_buffer.reserve(kBlockSize);
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool CSafeSaveFile::Commit() {
    if (m_fd < 0) {
        if (!HasFailed()) {
            Fail(QStringLiteral("the file was not opened"));
        }
        return false;
    }
    if (HasFailed() || !FlushBuffer()) {
        Cancel();
        return false;
    }
    if (SyncFailed(::fdatasync(m_fd))) {
        Fail(errno);
        Cancel();
        return false;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        Fail(errno);
        Cancel();
        return false;
    }
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0) {
        Fail(errno);
        Cancel();
        return false;
    }
    m_temporary.clear();
    QIODevice::close();
    // The rename is durable only once the folder that holds it is synced.
    const int folder = ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        const bool failed = SyncFailed(::fsync(folder));
        const int error = errno;
        ::close(folder);
        if (failed) {
            return Fail(error);
        }
    }
    return true;
}

void CSafeSaveFile::Cancel() {
    CloseDescriptor();
    if (!m_temporary.isEmpty()) {
        ::unlink(QFile::encodeName(m_temporary).constData());
        m_temporary.clear();
    }
    m_buffer.clear();
    if (isOpen()) {
        QIODevice::close();
    }
}

qint64 CSafeSaveFile::readData(char*, qint64) {
    return -1;
}

qint64 CSafeSaveFile::writeData(const char* data, qint64 size) {
    if (HasFailed() || m_fd < 0) {
        return -1;
    }
    if (m_buffer.size() + size > kBlockSize) {
        if (!FlushBuffer()) {
            return -1;
        }
        if (size >= kBlockSize) {
            return WriteAll(data, size) ? size : -1;
        }
    }
    m_buffer.append(data, size);
    return size;
}

bool CSafeSaveFile::FlushBuffer() {
    const bool written = WriteAll(m_buffer.constData(), m_buffer.size());
    m_buffer.resize(0);
    return written;
}

bool CSafeSaveFile::WriteAll(const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t count = ::write(m_fd, data, size_t(size));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Fail(errno);
        }
        if (count == 0) {
            return Fail(ENOSPC); // the system took nothing and said nothing
        }
        data += count;
        size -= count;
    }
    return true;
}

bool CSafeSaveFile::Fail(int error) {
    return Fail(SystemReason(error));
}

bool CSafeSaveFile::Fail(const QString& reason) {
    if (m_reason.isEmpty()) {
        m_reason = reason;
        setErrorString(reason);
    }
    return false;
}

void CSafeSaveFile::CloseDescriptor() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

// New files of saves that died before their rename: this process's own
// failed saves remove theirs, so only those of dead processes are left.
void CSafeSaveFile::RemoveLeftovers() const {
    const QFileInfo prefix(TemporaryPrefixFor(m_target));
    QDir folder(prefix.absolutePath());
    // Compared by hand: a file name may hold characters that a name filter
    // would take as a pattern.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!name.startsWith(prefix.fileName())) {
            continue;
        }
        const QString pid = name.mid(prefix.fileName().size()).section(u'-', 0, 0);
        bool isNumber = false;
        const qint64 owner = pid.toLongLong(&isNumber);
        if (isNumber && !IsProcessAlive(owner)) {
            folder.remove(name);
        }
    }
}
