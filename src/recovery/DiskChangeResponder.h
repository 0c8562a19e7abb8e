#pragma once

#include "recovery/DiskChangeWatcher.h"

#include <QObject>
#include <QString>

#include <map>

class CSkelvarDoc;
class IDocumentHost;

// Answers for the open documents when another program changes or deletes
// their files. Nothing is reloaded or overwritten without the user knowing:
// - changed, document unmodified: asks once whether to reload it; a document
//   the user keeps no longer matches its file and counts as modified;
// - changed, document modified: says once that saving will overwrite the
//   other program's change;
// - deleted: says so, and the document counts as modified, so that closing
//   it asks to save it.
// A reload that fails keeps the document as it was, and modified: a file that
// is damaged, emptied (blank) or no longer a regular file is refused, never
// read as an empty mockup.
class CDiskChangeResponder : public QObject {
    Q_OBJECT

public:
    explicit CDiskChangeResponder(IDocumentHost& prompts, QObject* parent = nullptr);

    // Watches the document's file from now on, and follows its saves and
    // Save As; the document is forgotten when it is destroyed.
    void Track(CSkelvarDoc& document);
    void Forget(CSkelvarDoc& document);

    CDiskChangeWatcher& Watcher() { return m_watcher; }
    // What the watcher's report leads to; public so that tests can report.
    void OnChangedOnDisk(const QString& path, bool deleted);

private:
    void Drop(const CSkelvarDoc* document);
    void OnSaved(CSkelvarDoc* document, const QString& path);
    void WatchPath(CSkelvarDoc* document, const QString& path);
    void Respond(CSkelvarDoc& document, bool deleted);
    void Reload(CSkelvarDoc& document);
    bool IsWatchedByAnother(const CSkelvarDoc* document, const QString& path) const;

    IDocumentHost& m_prompts;
    CDiskChangeWatcher m_watcher;
    std::map<CSkelvarDoc*, QString> m_documents; // document -> the file watched for it
};
