#include "recovery/DocumentGuard.h"

#include "recovery/Autosaver.h"
#include "recovery/RecoveryDialogModel.h"
#include "recovery/RecoveryDlg.h"
#include "document/SkelvarDoc.h"
#include "framework/DocumentHost.h"

#include <QDir>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <iterator>

const QString CDocumentGuard::kAutosaveIntervalKey = QStringLiteral("Autosave/IntervalSeconds");

namespace {

constexpr qint64 kLongestIntervalSeconds = 24 * 60 * 60;

// 0 turns autosave off; anything else is held between a second and a day, so
// that no number, however large, switches it off unnoticed.
int IntervalFromSettings(const QSettings& settings) {
    bool isNumber = false;
    const qint64 seconds = settings.value(CDocumentGuard::kAutosaveIntervalKey).toLongLong(&isNumber);
    if (!isNumber) {
        const double written = settings.value(CDocumentGuard::kAutosaveIntervalKey).toDouble(&isNumber);
        if (isNumber && written > 0) {
            return int(kLongestIntervalSeconds);
        }
        return CAutosaver::kDefaultIntervalSeconds;
    }
    return seconds == 0 ? 0 : int(std::clamp<qint64>(seconds, 1, kLongestIntervalSeconds));
}

} // namespace

CDocumentGuard::CDocumentGuard(IDocumentHost& prompts, QSettings& settings, const QString& recoveryRoot,
                               QObject* parent)
    : QObject(parent),
      m_prompts(prompts),
      m_intervalSeconds(IntervalFromSettings(settings)),
      m_store(recoveryRoot),
      m_diskChanges(prompts) {}

// The autosavers go first: their removals queue on the store's writer, which
// the store then waits for before it removes its folder.
CDocumentGuard::~CDocumentGuard() {
    m_autosavers.clear();
}

void CDocumentGuard::Attach(CSkelvarDoc& document, int recoverySlot) {
    auto& autosaver = m_autosavers[&document];
    if (autosaver == nullptr) {
        autosaver = std::make_unique<CAutosaver>(document, m_store);
        autosaver->SetInterval(std::chrono::seconds(m_intervalSeconds));
        connect(autosaver.get(), &CAutosaver::AutosaveFailed, this, &CDocumentGuard::OnAutosaveFailed);
        connect(autosaver.get(), &CAutosaver::Autosaved, this, [this] { m_failureShown = false; });
    }
    if (recoverySlot >= 0) {
        autosaver->UseSlot(recoverySlot);
    }
    m_diskChanges.Track(document);
}

void CDocumentGuard::Release(CSkelvarDoc& document) {
    m_autosavers.erase(&document);
    m_diskChanges.Forget(document);
}

CAutosaver* CDocumentGuard::AutosaverOf(const CSkelvarDoc& document) const {
    const auto found = m_autosavers.find(&document);
    return found == m_autosavers.end() ? nullptr : found->second.get();
}

int CDocumentGuard::OfferRecovery(const std::function<bool(const RecoveryEntry&)>& recover) {
    std::vector<RecoveryEntry> entries = m_store.ClaimOrphans();
    const auto damaged = std::stable_partition(entries.begin(), entries.end(),
                                               [](const RecoveryEntry& entry) { return !entry.IsDamaged(); });
    OfferToDiscard({std::make_move_iterator(damaged), std::make_move_iterator(entries.end())});
    entries.erase(damaged, entries.end());
    if (entries.empty()) {
        m_store.ReleaseClaims();
        return 0;
    }
    CRecoveryDialogModel model(std::move(entries));
    CRecoveryDlg dialog(model);
    if (m_prompts.ExecDialog(dialog) != QDialog::Accepted) {
        m_store.ReleaseClaims(); // offered again at the next start
        return 0;
    }
    int recovered = 0;
    model.Apply(m_store, [&](const RecoveryEntry& entry) {
        const bool opened = recover(entry);
        recovered += opened ? 1 : 0;
        return opened;
    });
    return recovered;
}

// Damaged files are never offered as documents, and go only when the user
// agrees: they may be all that is left of some work. Kept, they are asked
// about again at the next start.
void CDocumentGuard::OfferToDiscard(const std::vector<RecoveryEntry>& damaged) {
    if (damaged.empty()) {
        return;
    }
    const bool one = damaged.size() == 1;
    QStringList lines{one ? QStringLiteral("Skelvar cannot recover a document that it saved automatically before "
                                           "it last stopped unexpectedly.")
                          : QStringLiteral("Skelvar cannot recover %1 documents that it saved automatically "
                                           "before it last stopped unexpectedly.")
                                .arg(damaged.size())};
    for (const RecoveryEntry& entry : damaged) {
        lines << QStringLiteral("\"%1\" cannot be recovered from \"%2\": %3.")
                     .arg(entry.DisplayName(), QDir::toNativeSeparators(entry.mockupFile), entry.damage);
    }
    lines << (one ? QStringLiteral("Discard the damaged file? No keeps it for the next start.")
                  : QStringLiteral("Discard the damaged files? No keeps them for the next start."));
    if (m_prompts.AskYesNo(lines.join(u'\n'))) {
        for (const RecoveryEntry& entry : damaged) {
            m_store.Discard(entry);
        }
    }
}

bool CDocumentGuard::Recover(const RecoveryEntry& entry, CSkelvarDoc& document) {
    QString error;
    if (!CRecoveryStore::Restore(entry, document, &error)) {
        m_prompts.ShowError(error);
        return false;
    }
    // The autosaved file becomes this document's own, so that it survives
    // another crash before the next autosave.
    Attach(document, m_store.Adopt(entry));
    return true;
}

// Autosave failing every minute is told once until it succeeds again; it
// keeps trying, in case the disk recovers. The last good recovery file stays
// in place meanwhile.
void CDocumentGuard::OnAutosaveFailed(const QString& message) {
    if (m_failureShown) {
        return;
    }
    m_failureShown = true;
    m_prompts.ShowWarning(message + QStringLiteral("\nChanges are not being saved automatically; save your work."));
}
