#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The most recently opened files, newest first, at most a fixed number of
// them, kept in the settings between runs. A path appears once; opening it
// again moves it to the front.
class CRecentFileList {
public:
    explicit CRecentFileList(int capacity) : m_capacity(capacity) {}

    int GetCapacity() const { return m_capacity; }
    const QStringList& Files() const { return m_files; }
    bool IsEmpty() const { return m_files.isEmpty(); }

    // Both return whether the list changed.
    bool Add(const QString& path);
    bool Remove(const QString& path);

    // Under the group "Recent File List" as File1, File2, ...
    void ReadList(QSettings& settings);
    void WriteList(QSettings& settings) const;

private:
    static QString Normalized(const QString& path);

    int m_capacity;
    QStringList m_files;
};
