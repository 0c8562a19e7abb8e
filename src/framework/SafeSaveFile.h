#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// A file written the way a careful editor saves: into a new file beside the
// target, every byte checked as it reaches the system, synced to the disk,
// then renamed over the target, and the folder synced after the rename.
// Until Commit succeeds the target stays exactly as it was, and a failure at
// any step (a full disk, a quota, an I/O error, a failing sync) fails the
// whole write with the system's own reason.
//
// Writes are gathered in a small buffer of our own and handed to the system
// in blocks; unlike a buffered file device, every block's result is checked
// and the first failure sticks, so no later success can hide it.
class CSafeSaveFile : public QIODevice {
    Q_OBJECT

public:
    explicit CSafeSaveFile(const QString& path, QObject* parent = nullptr);
    ~CSafeSaveFile() override; // an uncommitted write is cancelled

    CSafeSaveFile(const CSafeSaveFile&) = delete;
    CSafeSaveFile& operator=(const CSafeSaveFile&) = delete;

    // Creates the new file beside the target; false with the reason in
    // Reason() when the folder cannot take it.
    bool Open();
    // Moves the complete file into place. False, with the target untouched
    // and the new file removed, when anything was not written or synced.
    bool Commit();
    // Drops the new file; the target stays as it was.
    void Cancel();

    // The file the caller asked for.
    const QString& FileName() const { return m_path; }
    // The system's reason for the first failure, e.g. "No space left on
    // device"; empty while nothing has failed.
    const QString& Reason() const { return m_reason; }
    bool HasFailed() const { return !m_reason.isEmpty(); }

    bool isSequential() const override { return true; }

    // The prefix of the new files written beside `path`; a save killed before
    // its rename leaves one behind, which the next save of that file removes.
    static QString TemporaryPrefixFor(const QString& path);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool FlushBuffer();
    bool WriteAll(const char* data, qint64 size);
    bool Fail(int error);
    bool Fail(const QString& reason);
    void CloseDescriptor();
    void RemoveLeftovers() const;

    QString m_path;
    QString m_target;    // where the rename goes: the file a link points to
    QString m_temporary; // the new file while it is being written
    QByteArray m_buffer;
    QString m_reason;
    int m_fd = -1;
};
