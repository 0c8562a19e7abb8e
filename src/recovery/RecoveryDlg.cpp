/*
 * Builds the start-up recovery dialog around a model owned elsewhere: an explanation, a table of
 * the model's rows, and buttons to accept, defer or uncheck everything. The dialog only collects
 * choices in the model and closes with a result; the caller applies them.
 */
#include "recovery/RecoveryDlg.h"

#include "recovery/RecoveryDialogModel.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The model is held by reference, so it must outlive the dialog.
CRecoveryDlg::CRecoveryDlg(CRecoveryDialogModel& model, QWidget* parent) : QDialog(parent), m_model(model) {
    setWindowTitle(QStringLiteral("Recover Documents"));
    auto* explanation = new QLabel(
        QStringLiteral("Skelvar did not close properly last time. These documents had changes that were "
                       "saved automatically.\nChecked documents are recovered; the others are discarded."),
        this);
    explanation->setWordWrap(true);

    m_table = new QTableView(this);
    m_table->setModel(&m_model);
    // With no selection, the check boxes are the only way to change a row.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Columns are sized to the rows present now, at construction.
    m_table->resizeColumnsToContents();

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Recover Checked"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Decide Later"), QDialogButtonBox::RejectRole);
    QPushButton* discardAll = buttons->addButton(QStringLiteral("Uncheck All"), QDialogButtonBox::ActionRole);
    // Going through the model makes each row send its change signal, so the table repaints the
    // boxes and action texts.
    connect(discardAll, &QPushButton::clicked, this,
            [this] { m_model.SetAllChoices(CRecoveryDialogModel::Choice::Discard); });
    // Accept and reject only close the dialog with that result; nothing is applied or discarded
    // here.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(m_table);
    layout->addWidget(buttons);
    resize(520, 300);
}
