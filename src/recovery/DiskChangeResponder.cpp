#include "recovery/DiskChangeResponder.h"

#include "document/SkelvarDoc.h"
#include "framework/DocumentHost.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <vector>

CDiskChangeResponder::CDiskChangeResponder(IDocumentHost& prompts, QObject* parent)
    : QObject(parent), m_prompts(prompts) {
    connect(&m_watcher, &CDiskChangeWatcher::ChangedOnDisk, this, &CDiskChangeResponder::OnChangedOnDisk);
}

void CDiskChangeResponder::Track(CSkelvarDoc& document) {
    CSkelvarDoc* tracked = &document;
    if (m_documents.count(tracked) != 0) {
        return;
    }
    m_documents[tracked] = QString();
    WatchPath(tracked, document.GetPathName());
    connect(tracked, &CDocument::saved, this, [this, tracked](const QString& path) { OnSaved(tracked, path); });
    // By then the document is half destroyed: only its address may be used.
    connect(tracked, &QObject::destroyed, this, [this, tracked] { Drop(tracked); });
}

void CDiskChangeResponder::Forget(CSkelvarDoc& document) {
    disconnect(&document, nullptr, this, nullptr);
    Drop(&document);
}

void CDiskChangeResponder::Drop(const CSkelvarDoc* document) {
    const auto found = m_documents.find(const_cast<CSkelvarDoc*>(document));
    if (found == m_documents.end()) {
        return;
    }
    const QString path = found->second;
    m_documents.erase(found);
    if (!path.isEmpty() && !IsWatchedByAnother(document, path)) {
        m_watcher.Unwatch(path);
    }
}

// A save to the watched path makes the new file the known one at once, before
// the notice of the program's own write comes in. A save elsewhere (Save As,
// or a copy) is told before the document takes the new path, if it takes it
// at all: the watch follows the document's path once the save is over.
void CDiskChangeResponder::OnSaved(CSkelvarDoc* document, const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    if (file == m_documents[document]) {
        m_watcher.Watch(file);
        return;
    }
    QTimer::singleShot(0, document, [this, document] {
        if (m_documents.count(document) != 0) {
            WatchPath(document, document->GetPathName());
        }
    });
}

// Moves the watch to path, or makes its file the known one again.
void CDiskChangeResponder::WatchPath(CSkelvarDoc* document, const QString& path) {
    const QString file = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    QString& watched = m_documents[document];
    if (!watched.isEmpty() && watched != file && !IsWatchedByAnother(document, watched)) {
        m_watcher.Unwatch(watched);
    }
    watched = file;
    if (!file.isEmpty()) {
        m_watcher.Watch(file);
    }
}

bool CDiskChangeResponder::IsWatchedByAnother(const CSkelvarDoc* document, const QString& path) const {
    for (const auto& [other, watched] : m_documents) {
        if (other != document && watched == path) {
            return true;
        }
    }
    return false;
}

void CDiskChangeResponder::OnChangedOnDisk(const QString& path, bool deleted) {
    const QString file = QFileInfo(path).absoluteFilePath();
    std::vector<CSkelvarDoc*> affected;
    for (const auto& [document, watched] : m_documents) {
        if (watched == file) {
            affected.push_back(document);
        }
    }
    // A question may run an event loop in which documents close.
    for (CSkelvarDoc* document : affected) {
        if (m_documents.count(document) != 0) {
            Respond(*document, deleted);
        }
    }
}

void CDiskChangeResponder::Respond(CSkelvarDoc& document, bool deleted) {
    const QString name = QDir::toNativeSeparators(document.GetPathName());
    if (deleted) {
        m_prompts.ShowWarning(QStringLiteral("\"%1\" was deleted or moved by another program.\n"
                                             "The document stays open; save it to keep it.")
                                  .arg(name));
        document.SetModifiedFlag(true);
    } else if (document.IsModified()) {
        m_prompts.ShowWarning(QStringLiteral("\"%1\" was changed by another program.\n"
                                             "The document has unsaved changes: saving it will overwrite "
                                             "the other program's changes.")
                                  .arg(name));
    } else if (m_prompts.AskYesNo(QStringLiteral("\"%1\" was changed by another program.\n"
                                                 "Do you want to reload it?")
                                      .arg(name))) {
        Reload(document);
    } else {
        document.SetModifiedFlag(true);
    }
}

// The file is read aside, and becomes the document only once it has been
// read whole as a mockup: a file left damaged, half written, emptied or
// replaced by something that is no file never empties the document, which
// then no longer matches its file.
void CDiskChangeResponder::Reload(CSkelvarDoc& document) {
    const QString path = document.GetPathName();
    CSkelvarDoc fromDisk;
    fromDisk.SetAcceptsBlankFile(false);
    // Only closing a document empties the entity clipboard; a reload is no close.
    fromDisk.GetData()->GetClipboardHandler()->KeepPasteListWhenDestroyed();
    if (const QString failure = fromDisk.ReadFromFile(path); !failure.isEmpty()) {
        m_prompts.ShowError(
            QStringLiteral("Cannot reload \"%1\": %2.").arg(QDir::toNativeSeparators(path), failure));
        document.SetModifiedFlag(true);
        return;
    }
    CDiagramEntityList& entities = *document.GetData();
    entities.ClearUndo();
    entities.TakeEntitiesFrom(*fromDisk.GetData());
    document.SetModifiedFlag(false);
}
