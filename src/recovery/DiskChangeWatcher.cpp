/*
 * Turns raw file and folder notifications into one report per real change: each notification only
 * marks paths in a pending set and restarts a single-shot timer, and once the timer fires Examine
 * re-arms each pending path and compares its stamp with the one last recorded. Watch must be
 * called again after the program's own save or reload so that the new stamp counts as unchanged.
 */
#include "recovery/DiskChangeWatcher.h"

#include <QFileInfo>

#include <utility>

namespace {

constexpr int kDefaultSettleMilliseconds = 200;

} // namespace

CDiskChangeWatcher::CDiskChangeWatcher(QObject* parent) : QObject(parent) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(kDefaultSettleMilliseconds);
    connect(&m_settle, &QTimer::timeout, this, &CDiskChangeWatcher::Examine);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &CDiskChangeWatcher::OnFileNotified);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &CDiskChangeWatcher::OnFolderNotified);
}

void CDiskChangeWatcher::Watch(const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    m_known[file] = StampOf(file);
    Arm(file);
}

void CDiskChangeWatcher::Unwatch(const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    // Unwatching a path that is not watched does nothing.
    if (m_known.erase(file) == 0) {
        return;
    }
    m_notified.remove(file);
    if (m_watcher.files().contains(file)) {
        m_watcher.removePath(file);
    }
    const QString folder = FolderOf(file);
    for (const auto& [other, stamp] : m_known) {
        if (FolderOf(other) == folder) {
            return; // another document still lives there
        }
    }
    // The folder watch is removed only after the last watched file in that folder goes.
    m_watcher.removePath(folder);
}

bool CDiskChangeWatcher::IsWatching(const QString& path) const {
    return m_known.count(QFileInfo(path).absoluteFilePath()) != 0;
}

CDiskChangeWatcher::Stamp CDiskChangeWatcher::StampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return Stamp{};
    }
    return Stamp{true, info.size(), info.lastModified().toMSecsSinceEpoch(),
                 info.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch()};
}

QString CDiskChangeWatcher::FolderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// A watch follows a file, not a path: after a rename over the path it would
// watch the old file, or nothing. Watching afresh follows the path.
void CDiskChangeWatcher::Arm(const QString& path) {
    // Removing and adding again points the watch at whatever file now has the path.
    if (m_watcher.files().contains(path)) {
        m_watcher.removePath(path);
    }
    if (QFileInfo::exists(path)) {
        m_watcher.addPath(path);
    }
    const QString folder = FolderOf(path);
    if (!m_watcher.directories().contains(folder)) {
        m_watcher.addPath(folder);
    }
}

void CDiskChangeWatcher::OnFileNotified(const QString& path) {
    m_notified.insert(path);
    // Each notification restarts the wait: with a 200 ms settle time, notices at 0, 50 and 120 ms
    // lead to one Examine at 320 ms.
    m_settle.start();
}

void CDiskChangeWatcher::OnFolderNotified(const QString& folder) {
    // A folder notice cannot say which file changed, so every watched file in that folder is
    // examined.
    for (const auto& [path, stamp] : m_known) {
        if (FolderOf(path) == folder) {
            m_notified.insert(path);
        }
    }
    m_settle.start();
}

void CDiskChangeWatcher::Examine() {
    // The set is emptied before any signal goes out, so notices that come while a receiver runs
    // are kept for the next round.
    const QSet<QString> notified = std::exchange(m_notified, {});
    for (const QString& path : notified) {
        // A receiver may reload or close documents, which watches or unwatches.
        const auto known = m_known.find(path);
        if (known == m_known.end()) {
            continue;
        }
        Arm(path);
        const Stamp now = StampOf(path);
        if (now == known->second) {
            continue;
        }
        // The new stamp is stored before the signal, so the same change is never reported twice.
        known->second = now;
        emit ChangedOnDisk(path, !now.exists);
    }
}
