#pragma once

#include "recovery/RecoveryEntry.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

class CRecoveryStore;

// The rows of the recovery question: each autosaved document with the time
// of its last autosave and what to do with it. A checked row is recovered,
// an unchecked one discarded; every row starts checked, so that a user who
// just confirms loses nothing. Tests set the choices and apply them without
// showing the dialog.
class CRecoveryDialogModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { NameColumn, TimeColumn, ActionColumn, ColumnCount };
    enum class Choice { Recover, Discard };

    explicit CRecoveryDialogModel(std::vector<RecoveryEntry> entries, QObject* parent = nullptr);

    const RecoveryEntry& GetEntry(int row) const { return m_rows[static_cast<size_t>(row)].entry; }
    Choice GetChoice(int row) const { return m_rows[static_cast<size_t>(row)].choice; }
    void SetChoice(int row, Choice choice);
    void SetAllChoices(Choice choice);

    // Carries out the choices: recover is asked to open each entry chosen for
    // recovery, and an entry it could not open stays for the next start; the
    // others are discarded. The store's claims are released afterwards.
    void Apply(CRecoveryStore& store, const std::function<bool(const RecoveryEntry&)>& recover);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        RecoveryEntry entry;
        Choice choice = Choice::Recover;
    };

    std::vector<Row> m_rows;
};
