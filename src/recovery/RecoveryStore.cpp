#include "recovery/RecoveryStore.h"

#include "recovery/DocumentSnapshot.h"
#include "document/SkelvarDoc.h"
#include "framework/SafeSaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

const QString kMockupSuffix = QStringLiteral(".skelvar");
const QString kMetadataSuffix = QStringLiteral(".json");
const QString kLockSuffix = QStringLiteral(".lock");

QString LockFileOf(const QString& folder) {
    return folder + kLockSuffix;
}

// Replaces path only when the whole text was written.
QString SaveSafely(const QString& path, const QByteArray& bytes) {
    CSafeSaveFile file(path);
    if (!file.Open() || file.write(bytes) != bytes.size() || !file.Commit()) {
        return QStringLiteral("Cannot write the recovery file \"%1\": %2.")
            .arg(QDir::toNativeSeparators(path), file.Reason());
    }
    return QString();
}

// A lock that only a live instance holds: however old, the lock of a running
// instance is never taken as stale.
std::unique_ptr<QLockFile> TryLock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        return nullptr;
    }
    return lock;
}

} // namespace

QString CRecoveryStore::DefaultRoot() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/recovery");
}

CRecoveryStore::CRecoveryStore(const QString& root) : m_root(QDir::cleanPath(root)) {
    m_writer.setMaxThreadCount(1);
    m_usable = CreateInstanceFolder();
}

CRecoveryStore::~CRecoveryStore() {
    WaitForWriter();
    ReleaseClaims();
    if (m_lock != nullptr) {
        QDir(GetFolder()).removeRecursively();
        m_lock->unlock();
    }
}

// The lock comes before the folder, so no other instance ever sees this
// folder without its lock and takes it for a leftover.
bool CRecoveryStore::CreateInstanceFolder() {
    // Everything below the root may be removed, so it must be a real folder.
    if (m_root.isEmpty() || QDir::isRelativePath(m_root) || !QDir().mkpath(m_root)) {
        m_error = QStringLiteral("Cannot create the recovery folder \"%1\".").arg(QDir::toNativeSeparators(m_root));
        return false;
    }
    for (int attempt = 0; attempt < 8 && m_lock == nullptr; ++attempt) {
        const QString name = QStringLiteral("%1-%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (QFileInfo::exists(m_root + u'/' + name)) {
            continue;
        }
        m_lock = TryLock(LockFileOf(m_root + u'/' + name));
        if (m_lock != nullptr) {
            m_instance = name;
        }
    }
    if (m_lock == nullptr || !QDir().mkpath(GetFolder())) {
        m_error = QStringLiteral("Cannot lock a recovery folder in \"%1\".").arg(QDir::toNativeSeparators(m_root));
        m_lock.reset();
        return false;
    }
    return true;
}

QString CRecoveryStore::GetFolder() const {
    return m_root + u'/' + m_instance;
}

QString CRecoveryStore::MockupFileOf(int slot) const {
    return GetFolder() + u'/' + QString::number(slot) + kMockupSuffix;
}

QString CRecoveryStore::MetadataFileOf(const QString& mockupFile) {
    return mockupFile.chopped(kMockupSuffix.size()) + kMetadataSuffix;
}

QFuture<QString> CRecoveryStore::WriteLater(int slot, std::shared_ptr<CDocumentSnapshot> snapshot,
                                            const QString& originalPath, const QString& title) {
    if (!m_usable) {
        return QtFuture::makeReadyFuture(m_error);
    }
    const QString mockupFile = MockupFileOf(slot);
    const QByteArray metadata =
        QJsonDocument(QJsonObject{{QStringLiteral("path"), originalPath}, {QStringLiteral("title"), title}})
            .toJson(QJsonDocument::Compact);
    // The metadata goes first: a mockup on disk always has its name beside it.
    return QtConcurrent::run(&m_writer, [mockupFile, metadata, snapshot = std::move(snapshot)] {
        QString error = SaveSafely(MetadataFileOf(mockupFile), metadata);
        if (error.isEmpty()) {
            error = SaveSafely(mockupFile, snapshot->ToMockupBytes());
        }
        return error;
    });
}

void CRecoveryStore::RemoveLater(int slot) {
    if (!m_usable) {
        return;
    }
    const QString mockupFile = MockupFileOf(slot);
    m_writer.start([mockupFile] {
        QFile::remove(mockupFile);
        QFile::remove(MetadataFileOf(mockupFile));
    });
}

void CRecoveryStore::WaitForWriter() {
    m_writer.waitForDone();
}

std::vector<RecoveryEntry> CRecoveryStore::ClaimOrphans() {
    std::vector<RecoveryEntry> entries;
    if (!m_usable) {
        return entries; // the root may not be a recovery folder at all
    }
    const QStringList folders = QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : folders) {
        if (name != m_instance && m_claims.count(name) == 0) {
            ClaimFolder(name, entries);
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const RecoveryEntry& a, const RecoveryEntry& b) { return a.savedAt < b.savedAt; });
    return entries;
}

void CRecoveryStore::ClaimFolder(const QString& name, std::vector<RecoveryEntry>& entries) {
    const QString folder = m_root + u'/' + name;
    std::unique_ptr<QLockFile> lock = TryLock(LockFileOf(folder));
    if (lock == nullptr) {
        return; // a live instance's, or one that another instance is recovering
    }
    const QStringList mockups = QDir(folder).entryList({u'*' + kMockupSuffix}, QDir::Files);
    for (const QString& mockup : mockups) {
        entries.push_back(ReadEntry(folder + u'/' + mockup));
    }
    m_claims.emplace(name, std::move(lock));
}

// Every entry is read here as recovering it would read it, so that a damaged
// one is never offered as a document: recovering it would fail at every
// start, or bring back an empty mockup.
RecoveryEntry CRecoveryStore::ReadEntry(const QString& mockupFile) {
    RecoveryEntry entry;
    entry.mockupFile = mockupFile;
    entry.savedAt = QFileInfo(mockupFile).lastModified();
    QFile metadataFile(MetadataFileOf(mockupFile));
    if (metadataFile.open(QIODevice::ReadOnly)) {
        const QJsonObject metadata = QJsonDocument::fromJson(metadataFile.readAll()).object();
        entry.originalPath = metadata.value(QStringLiteral("path")).toString();
        entry.title = metadata.value(QStringLiteral("title")).toString();
    }
    // Without its metadata the document is known by its recovery file, which
    // the user can find in the recovery folder.
    if (entry.title.isEmpty() && entry.originalPath.isEmpty()) {
        entry.title = QFileInfo(mockupFile).fileName();
    }
    CSkelvarDoc scratch;
    entry.damage = ReadMockup(mockupFile, scratch);
    return entry;
}

QString CRecoveryStore::ReadMockup(const QString& mockupFile, CSkelvarDoc& document) {
    // A blank text reads as an empty mockup, but an autosave always writes a
    // whole one, even of no controls: a blank file is a write that never
    // reached the disk.
    document.SetAcceptsBlankFile(false);
    // The same reading as opening a file, so the same checks guard it.
    const QString failure = document.ReadFromFile(mockupFile);
    document.SetAcceptsBlankFile(true);
    return failure;
}

bool CRecoveryStore::Restore(const RecoveryEntry& entry, CSkelvarDoc& document, QString* error) {
    if (const QString reason = ReadMockup(entry.mockupFile, document); !reason.isEmpty()) {
        if (error != nullptr) {
            *error = QStringLiteral("Cannot recover \"%1\": %2.").arg(entry.DisplayName(), reason);
        }
        return false;
    }
    if (entry.originalPath.isEmpty()) {
        document.SetTitle(entry.title);
    } else {
        document.SetPathName(entry.originalPath);
    }
    document.SetModifiedFlag(true);
    return true;
}

int CRecoveryStore::Adopt(const RecoveryEntry& entry) {
    if (!m_usable) {
        return -1;
    }
    const int slot = NewSlot();
    const QString mockupFile = MockupFileOf(slot);
    if (!QFile::rename(entry.mockupFile, mockupFile)) {
        return -1;
    }
    QFile::rename(MetadataFileOf(entry.mockupFile), MetadataFileOf(mockupFile));
    return slot;
}

void CRecoveryStore::Discard(const RecoveryEntry& entry) {
    QFile::remove(entry.mockupFile);
    QFile::remove(MetadataFileOf(entry.mockupFile));
}

void CRecoveryStore::ReleaseClaims() {
    for (auto& [name, lock] : m_claims) {
        QDir folder(m_root + u'/' + name);
        if (folder.entryList({u'*' + kMockupSuffix}, QDir::Files).isEmpty()) {
            folder.removeRecursively();
        }
        lock->unlock();
    }
    m_claims.clear();
}
