/*
 * Derives the extension a save filter offers and runs a save chooser that proposes a path and adds
 * that extension to a chosen name that has none.
 */
#include "shell/SaveDialog.h"

#include "framework/DocumentHost.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

QString FilterExtension(const QString& filter) {
    // Takes the first *.ext after an opening parenthesis and stops at a space, a semicolon or a
    // closing parenthesis, so "Images (*.png *.jpg)" gives "png".
    static const QRegularExpression pattern(QStringLiteral(R"(\(\s*\*\.([^\s;)]+))"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString AskSavePathWith(IDocumentHost& prompts, QWidget* parent, const QString& suggestedPath, const QString& filter) {
    QFileDialog dialog(parent, QStringLiteral("Save As"), suggestedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The same extension serves as the dialog's default suffix and in the check below.
    const QString extension = FilterExtension(filter);
    dialog.setDefaultSuffix(extension);
    dialog.selectFile(suggestedPath);
    if (prompts.ExecDialog(dialog) != QDialog::Accepted) {
        return QString();
    }
    // With a filter offering skelvar, a chosen "plan" becomes "plan.skelvar", while "plan.v2"
    // keeps its own suffix and an empty selection stays empty.
    QString path = dialog.selectedFiles().value(0).trimmed();
    // Some choosers ignore the default suffix; the rule holds for all of them.
    if (!path.isEmpty() && !extension.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
        path += QLatin1Char('.') + extension;
    }
    return path;
}
