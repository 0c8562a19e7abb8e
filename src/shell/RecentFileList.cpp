/*
 * Stores recent paths in absolute form, newest first, trimmed to the capacity, and moves them to
 * and from one settings group as numbered keys. Add and Remove report whether anything changed, so
 * callers write the settings only when it did.
 */
#include "shell/RecentFileList.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString kGroup = QStringLiteral("Recent File List");

// Keys count from one: index 0 is File1 and index 3 is File4.
QString KeyOf(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}

} // namespace

QString CRecentFileList::Normalized(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

bool CRecentFileList::Add(const QString& path) {
    if (path.isEmpty()) {
        return false;
    }
    const QString file = Normalized(path);
    if (!m_files.isEmpty() && m_files.first() == file) {
        return false;
    }
    // With capacity 4 and [a, b, c, d], adding c gives [c, a, b, d], and adding e gives [e, a, b,
    // c] once the loop drops d.
    m_files.removeAll(file);
    m_files.prepend(file);
    while (m_files.size() > m_capacity) {
        m_files.removeLast();
    }
    return true;
}

bool CRecentFileList::Remove(const QString& path) {
    return m_files.removeAll(Normalized(path)) > 0;
}

void CRecentFileList::ReadList(QSettings& settings) {
    m_files.clear();
    settings.beginGroup(kGroup);
    for (int i = 0; i < m_capacity; ++i) {
        const QString file = settings.value(KeyOf(i)).toString();
        // Stored paths are taken as written, without Normalized; empty keys and repeats are
        // skipped.
        if (!file.isEmpty() && !m_files.contains(file)) {
            m_files << file;
        }
    }
    settings.endGroup();
}

void CRecentFileList::WriteList(QSettings& settings) const {
    settings.beginGroup(kGroup);
    // Clearing the whole group first drops keys that a longer list left behind, such as File4
    // after the list shrank to three.
    settings.remove(QString());
    for (int i = 0; i < m_files.size(); ++i) {
        settings.setValue(KeyOf(i), m_files[i]);
    }
    settings.endGroup();
}
