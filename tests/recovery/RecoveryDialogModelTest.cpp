/*
 * Tests CRecoveryDialogModel. Its rows show each entry's name, save time and a Recover or Discard
 * choice, with a check box in the name column that switches the choice. Apply hands each Recover
 * entry to a callback and discards the others. The second test builds the model from a real
 * CRecoveryStore's claimed orphans and checks what a fresh store still finds.
 */
#include "RecoveryFixture.h"

#include "recovery/RecoveryDialogModel.h"
#include "recovery/RecoveryStore.h"

TEST(RecoveryDialogModelTest, RowsShowNameTimeAndChoiceAndTheCheckChoosesRecover) {
    // The fields are mockup file, original path, title and save time; the unsaved entry has no
    // path and is shown by its title.
    RecoveryEntry saved{"/r/1.skelvar", "/work/plan.skelvar", "plan.skelvar", QDateTime::currentDateTime()};
    RecoveryEntry unsaved{"/r/2.skelvar", "", "Skelvar2", QDateTime::currentDateTime()};
    CRecoveryDialogModel model({saved, unsaved});

    ASSERT_EQ(model.rowCount(), 2);
    const auto text = [&](int row, int column) { return model.data(model.index(row, column)).toString(); };
    EXPECT_EQ(text(0, CRecoveryDialogModel::NameColumn), "plan.skelvar");
    EXPECT_EQ(text(1, CRecoveryDialogModel::NameColumn), "Skelvar2");
    EXPECT_FALSE(text(0, CRecoveryDialogModel::TimeColumn).isEmpty());
    // Rows start out with the Recover choice.
    EXPECT_EQ(text(0, CRecoveryDialogModel::ActionColumn), "Recover");

    const QModelIndex check = model.index(1, CRecoveryDialogModel::NameColumn);
    EXPECT_TRUE(model.flags(check) & Qt::ItemIsUserCheckable);
    // Unchecking goes through setData with CheckStateRole, as a view would, and switches only row
    // 1 to Discard.
    ASSERT_TRUE(model.setData(check, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(model.GetChoice(1), CRecoveryDialogModel::Choice::Discard);
    EXPECT_EQ(text(1, CRecoveryDialogModel::ActionColumn), "Discard");
    EXPECT_EQ(model.GetChoice(0), CRecoveryDialogModel::Choice::Recover);
}

class RecoveryDialogApplyTest : public RecoveryFixture {};

TEST_F(RecoveryDialogApplyTest, RecoversChosenDiscardsTheRestAndKeepsWhatCouldNotBeOpened) {
    // Three orphans: one kept as Recover, one set to Discard, and one whose open callback fails.
    LeaveOrphan("9-dead", "1", ExampleMockupText(), "/work/recover.skelvar", "recover.skelvar");
    LeaveOrphan("9-dead", "2", ExampleMockupText(), "/work/discard.skelvar", "discard.skelvar");
    LeaveOrphan("9-dead", "3", ExampleMockupText(), "/work/unreadable.skelvar", "unreadable.skelvar");
    {
        CRecoveryStore store(Root());
        CRecoveryDialogModel model(store.ClaimOrphans());
        ASSERT_EQ(model.rowCount(), 3);
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.GetEntry(row).originalPath == "/work/discard.skelvar") {
                model.SetChoice(row, CRecoveryDialogModel::Choice::Discard);
            }
        }
        QStringList recovered;
        // Returning false for the unreadable entry must leave its files in place.
        model.Apply(store, [&](const RecoveryEntry& entry) {
            if (entry.originalPath == "/work/unreadable.skelvar") {
                return false;
            }
            recovered << entry.originalPath;
            store.Discard(entry); // stands in for adopting it
            return true;
        });
        EXPECT_EQ(recovered, QStringList{"/work/recover.skelvar"});
    }
    // The first store was destroyed at the closing brace; a new one claims only what is left, the
    // entry that could not be opened.
    CRecoveryStore nextStart(Root());
    const std::vector<RecoveryEntry> left = nextStart.ClaimOrphans();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].originalPath, "/work/unreadable.skelvar");
}
