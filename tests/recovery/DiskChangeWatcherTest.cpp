/*
 * Tests CDiskChangeWatcher on its own, with scripted steps on one file in a temporary folder. Run
 * writes the file, watches it with a 30 ms settle time and spies on ChangedOnDisk. Each Step
 * performs its action and states whether no report, one change report or one deletion report must
 * follow. The Step constants cover the program's own save, replacement and in-place writes by
 * another program, deletion, recreation, unrelated changes in the folder, and Unwatch.
 */
#include "RecoveryFixture.h"

#include "recovery/DiskChangeWatcher.h"

#include <QSaveFile>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <optional>
#include <vector>

namespace {

// Settle time given to every watcher here; the waits in Run are multiples of it.
constexpr int kSettleMs = 30;

// QSaveFile commits by renaming a temporary file over path, so the watched file is replaced by a
// new one rather than written into.
void ReplaceByRename(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    ASSERT_TRUE(file.commit());
}

// One step and the report it should bring: nothing, a change, or a deletion.
struct Step {
    const char* name;
    std::function<void(CDiskChangeWatcher&, const QString&)> action;
    // nullopt means no report may come; a value means exactly one report whose deleted flag equals
    // it.
    std::optional<bool> reportsDeleted;
};

class DiskChangeWatcherTest : public RecoveryFixture {
protected:
    void Run(const std::vector<Step>& steps) {
        const QString path = TempPath("watched.skelvar");
        ASSERT_TRUE(WriteBytes(path, "opened"));
        CDiskChangeWatcher watcher;
        watcher.SetSettleTime(kSettleMs);
        watcher.Watch(path);
        QSignalSpy reports(&watcher, &CDiskChangeWatcher::ChangedOnDisk);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            // Clearing first keeps reports from an earlier step out of this step's count.
            reports.clear();
            step.action(watcher, path);
            if (step.reportsDeleted.has_value()) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.isEmpty(); }, 5000));
            }
            // 8 × 30 = 240 ms after the expected report, or after the action when none is
            // expected.
            QTest::qWait(kSettleMs * 8); // time for a second, unwanted report
            ASSERT_EQ(reports.size(), step.reportsDeleted.has_value() ? 1 : 0);
            if (step.reportsDeleted.has_value()) {
                // A report carries the absolute file path first and the deleted flag second.
                EXPECT_EQ(reports.at(0).at(0).toString(), QFileInfo(path).absoluteFilePath());
                EXPECT_EQ(reports.at(0).at(1).toBool(), *step.reportsDeleted);
            }
        }
    }
};

// The save is followed by a fresh Watch call on the same path, and no report may come of it.
const Step kOwnSave{"the program saves",
                    [](CDiskChangeWatcher& watcher, const QString& path) {
                        ReplaceByRename(path, "saved by us, longer");
                        watcher.Watch(path);
                    },
                    std::nullopt};
const Step kOtherReplaces{"another program replaces it",
                          [](CDiskChangeWatcher&, const QString& path) { ReplaceByRename(path, "replaced by another"); },
                          false};
const Step kOtherWritesInPlace{"another program writes into it",
                               [](CDiskChangeWatcher&, const QString& path) {
                                   WriteBytes(path, "written in place by another program");
                               },
                               false};
const Step kOtherDeletes{"another program deletes it",
                         [](CDiskChangeWatcher&, const QString& path) { QFile::remove(path); }, true};
const Step kOtherRecreates{"another program puts it back",
                           [](CDiskChangeWatcher&, const QString& path) { WriteBytes(path, "back again"); }, false};
// Writes a sibling file, which changes the folder's listing but not the watched file.
const Step kTouchedUnchanged{"the folder changes, the file does not",
                             [](CDiskChangeWatcher&, const QString& path) {
                                 WriteBytes(QFileInfo(path).absolutePath() + "/neighbour.txt", "x");
                             },
                             std::nullopt};
// After Unwatch, even a replacement of the file must bring no report.
const Step kUnwatched{"the document closes, then the file changes",
                      [](CDiskChangeWatcher& watcher, const QString& path) {
                          watcher.Unwatch(path);
                          ReplaceByRename(path, "changed after close");
                      },
                      std::nullopt};

} // namespace

TEST_F(DiskChangeWatcherTest, OwnSavesAndUnrelatedChangesAreQuiet) {
    Run({kOwnSave, kTouchedUnchanged, kOwnSave});
}

TEST_F(DiskChangeWatcherTest, EachChangeByAnotherProgramIsReportedOnceEvenAfterReplacement) {
    // Two replacements in a row check that the watch survives its file being renamed over; the own
    // save must not hide the in-place write that follows it.
    Run({kOtherReplaces, kOtherReplaces, kOwnSave, kOtherWritesInPlace});
}

TEST_F(DiskChangeWatcherTest, DeletionIsReportedAndSoIsTheFileComingBack) {
    // After the deletion, the recreated file is reported as a change, and so is a later
    // replacement.
    Run({kOtherDeletes, kTouchedUnchanged, kOtherRecreates, kOtherReplaces});
}

TEST_F(DiskChangeWatcherTest, ClosedDocumentsAreNoLongerWatched) {
    Run({kOtherReplaces, kUnwatched});
}
