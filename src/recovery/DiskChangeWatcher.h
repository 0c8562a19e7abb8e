#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <map>

// Tells when another program changes or deletes the file of an open document,
// once per change.
//
// The file's stamp (existence, size, modification and status-change times) at
// the last open or save is what counts as unchanged, so the program's own
// saves, and notifications that change nothing, are never reported. Saves
// replace a file by renaming a new one over it, which ends a watch on the
// old file; every notification therefore re-arms the watch on whatever file
// now has the path, and the folder is watched too, so that a file that comes
// back after a deletion is seen.
class CDiskChangeWatcher : public QObject {
    Q_OBJECT

public:
    explicit CDiskChangeWatcher(QObject* parent = nullptr);

    // Starts watching path as it is now; again after a save or reload, so
    // that the file as the program last wrote or read it counts as unchanged.
    void Watch(const QString& path);
    void Unwatch(const QString& path);
    bool IsWatching(const QString& path) const;

    // Notifications come in bursts while a file is written; they are looked
    // at once the file has been quiet for this long.
    void SetSettleTime(int milliseconds) { m_settle.setInterval(milliseconds); }

signals:
    // Another program changed path, or deleted it when deleted is true.
    void ChangedOnDisk(const QString& path, bool deleted);

private:
    struct Stamp {
        bool exists = false;
        qint64 size = 0;
        qint64 modified = 0;
        qint64 statusChanged = 0;
        bool operator==(const Stamp&) const = default;
    };

    static Stamp StampOf(const QString& path);
    static QString FolderOf(const QString& path);
    void Arm(const QString& path);
    void OnFileNotified(const QString& path);
    void OnFolderNotified(const QString& folder);
    void Examine();

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    std::map<QString, Stamp> m_known; // watched path -> its stamp as the program last saw it
    QSet<QString> m_notified;
};
