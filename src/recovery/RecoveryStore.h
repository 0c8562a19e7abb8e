#pragma once

#include "recovery/RecoveryEntry.h"

#include <QFuture>
#include <QLockFile>
#include <QString>
#include <QThreadPool>

#include <map>
#include <memory>
#include <vector>

class CDocumentSnapshot;
class CSkelvarDoc;

// The recovery folder: autosaved copies of open documents, kept apart from
// the user's own files, so that a run that ends without cleaning up (a crash,
// a kill, a power cut) leaves them behind for the next start.
//
// Each running instance keeps its files in a folder of its own, guarded by a
// lock file beside it that the instance holds for its whole life. A folder
// whose lock is not held by a live instance was left by a run that did not
// end cleanly; an instance claims such a folder by taking its lock, so two
// instances never offer or take each other's files.
//
// Every file is written with a safe save (a temporary file renamed over the
// old one), on one writer thread, in the order the work was queued: a removal
// queued after a write always wins.
class CRecoveryStore {
public:
    // The recovery folder under the per-user data folder; empty when there
    // is no such folder, which leaves the store unusable.
    static QString DefaultRoot();

    explicit CRecoveryStore(const QString& root = DefaultRoot());
    // Waits for queued work and removes this instance's folder: a clean end
    // leaves no recovery file.
    ~CRecoveryStore();
    CRecoveryStore(const CRecoveryStore&) = delete;
    CRecoveryStore& operator=(const CRecoveryStore&) = delete;

    // False when the folder or its lock could not be made; nothing is then
    // written, and GetError says why.
    bool IsUsable() const { return m_usable; }
    const QString& GetError() const { return m_error; }
    const QString& GetRoot() const { return m_root; }
    QString GetFolder() const;

    // One slot per document: its recovery file in this instance's folder.
    int NewSlot() { return m_nextSlot++; }
    QString MockupFileOf(int slot) const;

    // Writes the snapshot's mockup, with the document's path and title, on the
    // writer thread. The future gives an error message, empty on success.
    QFuture<QString> WriteLater(int slot, std::shared_ptr<CDocumentSnapshot> snapshot,
                                const QString& originalPath, const QString& title);
    void RemoveLater(int slot);
    void WaitForWriter();

    // The recovery files of runs that did not end cleanly, oldest first, each
    // read once: one that cannot be recovered says why in its damage. Their
    // folders stay claimed by this instance until ReleaseClaims.
    std::vector<RecoveryEntry> ClaimOrphans();
    // Loads an entry into a document, which then holds unsaved changes under
    // the original path or title. False, with the reason, when the file
    // cannot be read as a mockup; the entry is then left as it is.
    static bool Restore(const RecoveryEntry& entry, CSkelvarDoc& document, QString* error);
    // Moves a claimed entry into this instance's folder, as the recovery file
    // of a new slot; -1 when that failed.
    int Adopt(const RecoveryEntry& entry);
    void Discard(const RecoveryEntry& entry);
    // Gives up the claimed folders: emptied ones are removed, entries still in
    // them are offered again at the next start.
    void ReleaseClaims();

private:
    bool CreateInstanceFolder();
    void ClaimFolder(const QString& name, std::vector<RecoveryEntry>& entries);
    static RecoveryEntry ReadEntry(const QString& mockupFile);
    // Loads a recovery file into the document; the reason it cannot, or an
    // empty text.
    static QString ReadMockup(const QString& mockupFile, CSkelvarDoc& document);
    static QString MetadataFileOf(const QString& mockupFile);

    QString m_root;
    QString m_instance; // the name of this instance's folder
    std::unique_ptr<QLockFile> m_lock;
    bool m_usable = false;
    QString m_error;
    int m_nextSlot = 1;
    std::map<QString, std::unique_ptr<QLockFile>> m_claims; // folder name -> its lock
    QThreadPool m_writer;
};
