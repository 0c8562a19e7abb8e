#pragma once

#include "recovery/DiskChangeResponder.h"
#include "recovery/RecoveryEntry.h"
#include "recovery/RecoveryStore.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CAutosaver;
class CSkelvarDoc;
class IDocumentHost;
class QSettings;

// Keeps the open documents safe from crashes and from other programs: an
// autosaver for every document, the recovery offer at start-up, and the
// questions when a document's file is changed or deleted elsewhere. The
// application attaches each document once it is open and releases it when it
// closes; everything else follows the documents' signals.
class CDocumentGuard : public QObject {
    Q_OBJECT

public:
    // Seconds between autosaves; 0 turns autosave off.
    static const QString kAutosaveIntervalKey;

    CDocumentGuard(IDocumentHost& prompts, QSettings& settings, const QString& recoveryRoot = CRecoveryStore::DefaultRoot(),
                   QObject* parent = nullptr);
    ~CDocumentGuard() override;

    // Autosaves the document and watches its file. A document recovered from
    // an earlier run passes the slot of its adopted recovery file.
    void Attach(CSkelvarDoc& document, int recoverySlot = -1);
    // A clean close: the document's recovery file goes.
    void Release(CSkelvarDoc& document);
    CAutosaver* AutosaverOf(const CSkelvarDoc& document) const;

    CRecoveryStore& Store() { return m_store; }
    CDiskChangeResponder& DiskChanges() { return m_diskChanges; }

    // Offers, in one dialog, the documents that runs which did not end cleanly
    // left behind. recover is called for each one the user chose, and opens
    // it (usually with Recover); it returns false when it could not. Returns
    // how many were recovered. Files that cannot be recovered are not
    // offered: the user is told which they are and asked whether to discard
    // them.
    int OfferRecovery(const std::function<bool(const RecoveryEntry&)>& recover);
    // Loads an entry into a new, attached document, whose recovery file it
    // becomes; tells the user and returns false when the entry is unreadable.
    bool Recover(const RecoveryEntry& entry, CSkelvarDoc& document);

private:
    void OfferToDiscard(const std::vector<RecoveryEntry>& damaged);
    void OnAutosaveFailed(const QString& message);

    IDocumentHost& m_prompts;
    int m_intervalSeconds;
    CRecoveryStore m_store;
    CDiskChangeResponder m_diskChanges;
    std::map<const CSkelvarDoc*, std::unique_ptr<CAutosaver>> m_autosavers;
    bool m_failureShown = false;
};
