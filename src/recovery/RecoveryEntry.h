#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QString>

// One autosaved document found in the recovery folder.
struct RecoveryEntry {
    QString mockupFile;   // the autosaved mockup text
    QString originalPath; // the document's own file; empty when it never had one
    QString title;        // the document's title at the autosave
    QDateTime savedAt;    // when it was autosaved
    QString damage{};     // why the file cannot be recovered; empty when it can

    bool IsDamaged() const { return !damage.isEmpty(); }

    // What the user knows the document by.
    QString DisplayName() const {
        return originalPath.isEmpty() ? title : QFileInfo(originalPath).fileName();
    }
};
