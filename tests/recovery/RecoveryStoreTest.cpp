/*
 * Tests CRecoveryStore, which keeps autosaved mockups with JSON metadata in per-instance folders
 * under a root. A later instance can claim folders whose owner is gone, restore their entries into
 * documents, and adopt or discard them. WriteExample follows the write path: a slot from NewSlot,
 * and a CDocumentSnapshot of a filled document handed to WriteLater, whose future yields an empty
 * string on success. Orphans come from the fixture's LeaveOrphan, and the tests read results
 * through ClaimOrphans and Restore.
 */
#include "RecoveryFixture.h"

#include "recovery/DocumentSnapshot.h"
#include "recovery/RecoveryStore.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

class RecoveryStoreTest : public RecoveryFixture {};

// Blocks on result(), so the file exists when its path is returned; a write error shows as a
// failed expectation, not an exception.
QString WriteExample(CRecoveryStore& store, const QString& originalPath, const QString& title) {
    CSkelvarDoc document;
    FillExampleDocument(document);
    const int slot = store.NewSlot();
    const QString error =
        store.WriteLater(slot, std::make_shared<CDocumentSnapshot>(*document.GetData()), originalPath, title).result();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return store.MockupFileOf(slot);
}

} // namespace

TEST_F(RecoveryStoreTest, WritesTheMockupAsSavingDoesUnderThePerInstanceFolder) {
    CRecoveryStore store(Root());
    ASSERT_TRUE(store.IsUsable()) << store.GetError().toStdString();
    const QString file = WriteExample(store, "/work/a.skelvar", "a.skelvar");
    // The file lies inside this instance's own folder under the root.
    EXPECT_TRUE(file.startsWith(store.GetFolder() + '/'));
    // The autosaved bytes equal ExampleMockupText byte for byte.
    EXPECT_EQ(ReadBytes(file), QByteArray(ExampleMockupText()));
}

TEST_F(RecoveryStoreTest, OnlyFoldersThatNoLiveInstanceHoldsAreClaimed) {
    // live holds its folder while it exists, so second may claim only the dead instance's folder.
    CRecoveryStore live(Root());
    WriteExample(live, "/work/live.skelvar", "live.skelvar");
    LeaveOrphan("4242-dead", "1", ExampleMockupText(), "/work/left.skelvar", "left.skelvar");

    CRecoveryStore second(Root());
    const std::vector<RecoveryEntry> entries = second.ClaimOrphans();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].originalPath, "/work/left.skelvar");
    EXPECT_EQ(entries[0].DisplayName(), "left.skelvar");
    EXPECT_TRUE(entries[0].savedAt.isValid());

    // While the second instance decides, nobody else is offered the same files.
    CRecoveryStore third(Root());
    EXPECT_TRUE(third.ClaimOrphans().empty());
    // Undecided entries are offered again.
    second.ReleaseClaims();
    EXPECT_EQ(third.ClaimOrphans().size(), 1u);
}

// Destroying the store at the closing brace must remove the folder it wrote into along with both
// slots.
TEST_F(RecoveryStoreTest, CleanEndLeavesNoFileBehind) {
    {
        CRecoveryStore store(Root());
        WriteExample(store, "", "Skelvar1");
        WriteExample(store, "/work/b.skelvar", "b.skelvar");
    }
    EXPECT_TRUE(QDir(Root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// Restore gives the document the entry's path and title and marks both the document and its entity
// list modified; a never-saved entry leaves the path empty.
TEST_F(RecoveryStoreTest, RestoresUnderTheOriginalPathOrTitleAndModified) {
    struct Case {
        const char* name;
        QString originalPath;
        QString title;
        QString expectedTitle;
    };
    const Case cases[] = {
        {"saved before", TempPath("plan.skelvar"), "plan.skelvar", "plan.skelvar"},
        {"never saved", "", "Skelvar3", "Skelvar3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecoveryEntry entry;
        entry.mockupFile = TempPath("entry.skelvar");
        entry.originalPath = c.originalPath;
        entry.title = c.title;
        ASSERT_TRUE(WriteBytes(entry.mockupFile, ExampleMockupText()));

        CSkelvarDoc document;
        QString error;
        ASSERT_TRUE(CRecoveryStore::Restore(entry, document, &error)) << error.toStdString();
        EXPECT_EQ(document.GetData()->GetCount(), 3);
        EXPECT_EQ(document.GetPathName(), c.originalPath);
        EXPECT_EQ(document.GetTitle(), c.expectedTitle);
        EXPECT_TRUE(document.IsModified());
        EXPECT_TRUE(document.GetData()->IsModified());
    }
}

// A cut-short mockup is refused. The error names the entry's title, the document stays empty, and
// the file is not deleted.
TEST_F(RecoveryStoreTest, DamagedEntryIsRefusedAndKept) {
    RecoveryEntry entry;
    entry.mockupFile = TempPath("damaged.skelvar");
    entry.title = "Skelvar1";
    ASSERT_TRUE(WriteBytes(entry.mockupFile, "<skelvar><controls><control"));

    CSkelvarDoc document;
    QString error;
    EXPECT_FALSE(CRecoveryStore::Restore(entry, document, &error));
    EXPECT_TRUE(error.contains("Skelvar1")) << error.toStdString();
    EXPECT_EQ(document.GetData()->GetCount(), 0);
    EXPECT_TRUE(QFile::exists(entry.mockupFile));
}

TEST_F(RecoveryStoreTest, ClaimingReadsEveryFileAndMarksTheOnesThatCannotBeRecovered) {
    CSkelvarDoc blank;
    struct Case {
        const char* name;
        QByteArray mockup;
        const char* damage; // null: recoverable; "": damaged for any reason
    };
    const Case cases[] = {
        {"autosaved mockup", ExampleMockupText(), nullptr},
        {"mockup of no controls", CDocumentSnapshot(*blank.GetData()).ToMockupBytes(), nullptr},
        {"no bytes", "", "the file is empty"},
        {"white space", " \r\n\t ", "the file is empty"},
        {"cut short", "<skelvar version=\"1.0\"><controls><control type=\"Button\"", ""},
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), ""},
        {"XML of another kind", "<html><body>notes</body></html>", ""},
    };
    for (const Case& c : cases) {
        // All cases share one dead folder; the case name serves as both slot and title, so each
        // entry can be found again by title.
        LeaveOrphan("3-dead", c.name, c.mockup, "", c.name);
    }
    CRecoveryStore store(Root());
    const std::vector<RecoveryEntry> entries = store.ClaimOrphans();
    ASSERT_EQ(entries.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const RecoveryEntry& e) { return e.title == c.name; });
        ASSERT_NE(entry, entries.end());
        // IsDamaged must match whether damage was expected; the stored reason is printed when it
        // does not.
        EXPECT_EQ(entry->IsDamaged(), c.damage != nullptr) << entry->damage.toStdString();
        if (c.damage != nullptr && *c.damage != '\0') {
            EXPECT_EQ(entry->damage, c.damage);
        }
    }
}

// The metadata is missing, cut short or an empty object. Each entry still restores, with no path
// and the mockup file's name as its title.
TEST_F(RecoveryStoreTest, WithoutItsMetadataAnEntryIsNamedAfterItsFileAndStillRecovers) {
    struct Case {
        const char* slot;
        const char* metadata; // null: no metadata file
    };
    const Case cases[] = {{"1", nullptr}, {"2", "{\"path\": \"/work/pl"}, {"3", "{}"}};
    for (const Case& c : cases) {
        const QString mockup = LeaveOrphan("8-dead", c.slot, ExampleMockupText(), "/work/lost.skelvar", "lost.skelvar");
        // The metadata file sits next to the mockup, with .json in place of .skelvar, as
        // LeaveOrphan writes it.
        const QString metadata = QString(mockup).replace(".skelvar", ".json");
        ASSERT_TRUE(c.metadata == nullptr ? QFile::remove(metadata) : WriteBytes(metadata, c.metadata));
    }
    CRecoveryStore store(Root());
    const std::vector<RecoveryEntry> entries = store.ClaimOrphans();
    ASSERT_EQ(entries.size(), std::size(cases));
    for (const RecoveryEntry& entry : entries) {
        const QString fileName = QFileInfo(entry.mockupFile).fileName();
        SCOPED_TRACE(fileName.toStdString());
        EXPECT_FALSE(entry.IsDamaged()) << entry.damage.toStdString();
        EXPECT_EQ(entry.DisplayName(), fileName);

        CSkelvarDoc document;
        QString error;
        ASSERT_TRUE(CRecoveryStore::Restore(entry, document, &error)) << error.toStdString();
        EXPECT_EQ(document.GetTitle(), fileName);
        EXPECT_TRUE(document.GetPathName().isEmpty());
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(document.GetData()->GetCount(), 3);
    }
}

// Adopt moves keep under a slot of this store's own folder and Discard deletes drop. ReleaseClaims
// then removes the emptied 7-dead folder and its 7-dead.lock.
TEST_F(RecoveryStoreTest, AdoptedEntriesMoveInDiscardedOnesGoAndEmptiedFoldersWithThem) {
    LeaveOrphan("7-dead", "1", ExampleMockupText(), "/work/keep.skelvar", "keep.skelvar");
    LeaveOrphan("7-dead", "2", ExampleMockupText(), "/work/drop.skelvar", "drop.skelvar");
    CRecoveryStore store(Root());
    const std::vector<RecoveryEntry> entries = store.ClaimOrphans();
    ASSERT_EQ(entries.size(), 2u);
    const RecoveryEntry& keep = entries[0].originalPath == "/work/keep.skelvar" ? entries[0] : entries[1];
    // drop is whichever entry keep is not, compared by address.
    const RecoveryEntry& drop = &keep == &entries[0] ? entries[1] : entries[0];

    const int slot = store.Adopt(keep);
    // A slot of 0 or more means the adoption succeeded.
    ASSERT_GE(slot, 0);
    store.Discard(drop);
    store.ReleaseClaims();

    EXPECT_EQ(ReadBytes(store.MockupFileOf(slot)), QByteArray(ExampleMockupText()));
    EXPECT_FALSE(QFileInfo::exists(Root() + "/7-dead"));
    EXPECT_FALSE(QFileInfo::exists(Root() + "/7-dead.lock"));
    // The adopted entry keeps its name for a later crash.
    EXPECT_TRUE(ReadBytes(store.MockupFileOf(slot).replace(".skelvar", ".json")).contains("keep.skelvar"));
}

// A regular file at the root, an empty root and a relative root all leave the store unusable with
// a reason. Writing then fails through the future, and claiming returns nothing.
TEST_F(RecoveryStoreTest, UnusableRootTurnsTheStoreOffWithAReasonAndTouchesNothing) {
    ASSERT_TRUE(WriteBytes(Root(), "a file where the folder should be"));
    // Without a real root, the working folder must never be taken for one;
    // should it be, only a scratch folder is at stake.
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir().mkpath(TempPath("scratch/bystander")));
    ASSERT_TRUE(QDir::setCurrent(TempPath("scratch")));
    for (const QString& root : {Root(), QString(), QString("relative/recovery")}) {
        SCOPED_TRACE(root.toStdString());
        CRecoveryStore store(root);
        EXPECT_FALSE(store.IsUsable());
        EXPECT_FALSE(store.GetError().isEmpty());
        CSkelvarDoc document;
        const QString error =
            store.WriteLater(store.NewSlot(), std::make_shared<CDocumentSnapshot>(*document.GetData()), "", "x")
                .result();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(store.ClaimOrphans().empty());
    }
    // No folder named relative was created in the scratch working folder, and the bystander folder
    // is still there.
    EXPECT_FALSE(QFileInfo::exists("relative"));
    EXPECT_TRUE(QFileInfo::exists("bystander"));
    // Returns to the original working folder so later tests run where they expect.
    QDir::setCurrent(working);
}
