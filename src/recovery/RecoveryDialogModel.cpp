/*
 * Shows the recovery entries as a checkable table of document name, last autosave time and action,
 * with one choice per row. Check boxes and the programmatic setters both end in SetChoice, which
 * signals the view. Apply acts on the stored choices and releases the store's claims at its end,
 * so it belongs after the user has decided.
 */
#include "recovery/RecoveryDialogModel.h"

#include "recovery/RecoveryStore.h"

#include <QDir>
#include <QLocale>

CRecoveryDialogModel::CRecoveryDialogModel(std::vector<RecoveryEntry> entries, QObject* parent)
    : QAbstractTableModel(parent) {
    // The entries are moved into rows, so the caller's vector is consumed; every row starts as
    // Recover, damaged entries included.
    m_rows.reserve(entries.size());
    for (RecoveryEntry& entry : entries) {
        m_rows.push_back(Row{std::move(entry), Choice::Recover});
    }
}

void CRecoveryDialogModel::SetChoice(int row, Choice choice) {
    // Out-of-range rows, negative ones included, are ignored and send no signal.
    if (row < 0 || row >= rowCount()) {
        return;
    }
    m_rows[static_cast<size_t>(row)].choice = choice;
    // The signal spans name to action column because one choice changes both the check box and the
    // "Recover"/"Discard" text.
    emit dataChanged(index(row, NameColumn), index(row, ActionColumn));
}

void CRecoveryDialogModel::SetAllChoices(Choice choice) {
    for (int row = 0; row < rowCount(); ++row) {
        // Each row sends its own dataChanged, so three rows give three signals.
        SetChoice(row, choice);
    }
}

void CRecoveryDialogModel::Apply(CRecoveryStore& store, const std::function<bool(const RecoveryEntry&)>& recover) {
    for (const Row& row : m_rows) {
        if (row.choice == Choice::Discard) {
            store.Discard(row.entry);
        } else {
            // A Recover row is only handed to the callback, whose result is not checked here; the
            // store does not discard it, so its file stays in the claimed folder unless the
            // callback moves it.
            recover(row.entry);
        }
    }
    // Runs after every row: claimed folders left with no mockup are removed, and the others are
    // unlocked so their entries are offered at the next start.
    store.ReleaseClaims();
}

int CRecoveryDialogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CRecoveryDialogModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CRecoveryDialogModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Row& row = m_rows[static_cast<size_t>(index.row())];
    const bool recover = row.choice == Choice::Recover;
    switch (index.column()) {
    case NameColumn:
        if (role == Qt::DisplayRole) {
            return row.entry.DisplayName();
        }
        // A document that never had a file has an empty path and so gets no tooltip.
        if (role == Qt::ToolTipRole && !row.entry.originalPath.isEmpty()) {
            return QDir::toNativeSeparators(row.entry.originalPath);
        }
        if (role == Qt::CheckStateRole) {
            return recover ? Qt::Checked : Qt::Unchecked;
        }
        break;
    case TimeColumn:
        if (role == Qt::DisplayRole) {
            return QLocale().toString(row.entry.savedAt, QLocale::ShortFormat);
        }
        break;
    case ActionColumn:
        if (role == Qt::DisplayRole) {
            return recover ? QStringLiteral("Recover") : QStringLiteral("Discard");
        }
        break;
    default:
        break;
    }
    return {};
}

bool CRecoveryDialogModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != NameColumn || role != Qt::CheckStateRole) {
        return false;
    }
    // Only Qt::Checked counts; Unchecked and PartiallyChecked both give Discard.
    const bool checked = value.toInt() == Qt::Checked;
    SetChoice(index.row(), checked ? Choice::Recover : Choice::Discard);
    return true;
}

Qt::ItemFlags CRecoveryDialogModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == NameColumn) {
        flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

QVariant CRecoveryDialogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
    case NameColumn:
        return QStringLiteral("Document");
    case TimeColumn:
        return QStringLiteral("Last autosave");
    case ActionColumn:
        return QStringLiteral("Action");
    default:
        return {};
    }
}
