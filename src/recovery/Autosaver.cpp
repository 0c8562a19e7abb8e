#include "recovery/Autosaver.h"

#include "recovery/DocumentSnapshot.h"
#include "recovery/RecoveryStore.h"
#include "document/SkelvarDoc.h"

#include <memory>

CAutosaver::CAutosaver(CSkelvarDoc& document, CRecoveryStore& store, QObject* parent)
    : QObject(parent), m_document(document), m_store(store), m_interval(std::chrono::seconds(kDefaultIntervalSeconds)) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(m_interval);
    connect(&m_timer, &QTimer::timeout, this, &CAutosaver::AutosaveNow);
    connect(&m_write, &QFutureWatcherBase::finished, this, &CAutosaver::OnWriteFinished);
    connect(&m_document, &CDocument::contentsChanged, this, &CAutosaver::NoteChange);
    connect(&m_document, &CDocument::modifiedChanged, this, [this](bool modified) {
        if (!modified) {
            DiscardRecovery(); // saved, or read again from its file
        }
    });
}

CAutosaver::~CAutosaver() {
    // A clean close. The removal queues behind a write still in flight, so
    // that write cannot bring the file back.
    DiscardRecovery();
}

void CAutosaver::SetInterval(std::chrono::milliseconds interval) {
    m_interval = interval;
    if (m_interval.count() <= 0) {
        DiscardRecovery();
        return;
    }
    m_timer.setInterval(m_interval);
}

QString CAutosaver::GetRecoveryFile() const {
    return m_slot < 0 ? QString() : m_store.MockupFileOf(m_slot);
}

void CAutosaver::NoteChange() {
    if (m_interval.count() <= 0) {
        return;
    }
    // The first change starts the wait; later ones ride along, so a busy
    // user is autosaved once per interval, not never.
    if (m_write.isRunning()) {
        m_changedDuringWrite = true;
    } else if (!m_timer.isActive()) {
        m_timer.start();
    }
}

void CAutosaver::AutosaveNow() {
    m_timer.stop();
    if (!m_document.GetData()->IsModified()) {
        DiscardRecovery();
        return;
    }
    if (m_write.isRunning()) {
        // One write at a time: a slow disk must not pile up copies of a
        // large document; the next one follows when this one is done.
        m_changedDuringWrite = true;
        return;
    }
    auto snapshot = std::make_shared<CDocumentSnapshot>(*m_document.GetData());
    m_write.setFuture(m_store.WriteLater(Slot(), std::move(snapshot), m_document.GetPathName(), m_document.GetTitle()));
}

void CAutosaver::OnWriteFinished() {
    const QString error = m_write.result();
    if (error.isEmpty()) {
        emit Autosaved();
    } else {
        emit AutosaveFailed(error);
    }
    if (m_changedDuringWrite) {
        m_changedDuringWrite = false;
        NoteChange();
    }
}

void CAutosaver::DiscardRecovery() {
    m_timer.stop();
    m_changedDuringWrite = false;
    if (m_slot >= 0) {
        m_store.RemoveLater(m_slot);
    }
}

void CAutosaver::WaitForWriter() {
    m_store.WaitForWriter();
}

int CAutosaver::Slot() {
    if (m_slot < 0) {
        m_slot = m_store.NewSlot();
    }
    return m_slot;
}
