/*
 * Asks each question in a modal box over m_parent titled Skelvar and turns the pressed button into
 * the IDocumentHost answer; errors and warnings use the same warning box.
 */
#include "shell/DialogPrompts.h"

#include "shell/SaveDialog.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

IDocumentHost::SaveChangesAnswer CDialogPrompts::AskSaveChanges(const QString& question) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Skelvar"), question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_parent);
    box.setDefaultButton(QMessageBox::Save);
    // Every answer has its key, Discard too (the toolkit gives it none).
    box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
    // Any result other than Save or Discard, such as pressing Escape, counts as Cancel.
    switch (box.exec()) {
    case QMessageBox::Save: return SaveChangesAnswer::Save;
    case QMessageBox::Discard: return SaveChangesAnswer::Discard;
    default: return SaveChangesAnswer::Cancel;
    }
}

QString CDialogPrompts::AskSavePath(const QString& suggestedPath, const QString& filter) {
    return AskSavePathWith(*this, m_parent, suggestedPath, filter);
}

void CDialogPrompts::ShowError(const QString& message) {
    QMessageBox::warning(m_parent, QStringLiteral("Skelvar"), message);
}

// Only Yes returns true; No or dismissing the box gives false.
bool CDialogPrompts::AskYesNo(const QString& question) {
    return QMessageBox::question(m_parent, QStringLiteral("Skelvar"), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

void CDialogPrompts::ShowWarning(const QString& message) {
    QMessageBox::warning(m_parent, QStringLiteral("Skelvar"), message);
}

int CDialogPrompts::ExecDialog(QDialog& dialog) {
    return dialog.exec();
}
