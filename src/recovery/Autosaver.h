#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

class CRecoveryStore;
class CSkelvarDoc;

// Keeps one document's recovery file: after a change, and at most once per
// interval, a document with unsaved changes is copied on the UI thread and
// written to the recovery folder on the store's writer thread. The user's own
// file is never touched.
//
// It follows the document's signals: every edit starts the wait, and the
// recovery file goes when the document is no longer modified (saved or
// reloaded), when autosave is turned off and when the autosaver goes with its
// document (a clean close).
class CAutosaver : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultIntervalSeconds = 60;

    CAutosaver(CSkelvarDoc& document, CRecoveryStore& store, QObject* parent = nullptr);
    ~CAutosaver() override;

    // Zero turns autosave off and removes the recovery file.
    void SetInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds GetInterval() const { return m_interval; }

    // Makes a recovery file adopted from an earlier run this document's own.
    void UseSlot(int slot) { m_slot = slot; }
    QString GetRecoveryFile() const;
    // True while a change waits for its autosave.
    bool IsDue() const { return m_timer.isActive(); }

    // After every edit of the document.
    void NoteChange();
    // Writes the document now when it has unsaved changes and forgets the
    // recovery file when it has none.
    void AutosaveNow();
    // The document's own file holds its changes.
    void DiscardRecovery();
    // Blocks until every queued write and removal of the store is done.
    void WaitForWriter();

signals:
    void Autosaved();
    void AutosaveFailed(const QString& message);

private:
    void OnWriteFinished();
    int Slot();

    CSkelvarDoc& m_document;
    CRecoveryStore& m_store;
    std::chrono::milliseconds m_interval;
    QTimer m_timer;
    QFutureWatcher<QString> m_write;
    int m_slot = -1;
    bool m_changedDuringWrite = false;
};
