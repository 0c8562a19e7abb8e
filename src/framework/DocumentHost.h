#pragma once

#include <QString>

class QDialog;

// Everything the program asks of the user: questions, file choosers, error
// messages and modal dialogs. The main frame implements it with message
// boxes, QFileDialog and QDialog::exec; tests answer it directly, so no
// logic ever waits in a modal loop of its own. Documents and their views
// reach it through CDocument::GetHost.
class IDocumentHost {
public:
    enum class SaveChangesAnswer { Save, Discard, Cancel };

    virtual ~IDocumentHost() = default;

    // A Yes/No/Cancel question such as "Save changes to a.skelvar?".
    virtual SaveChangesAnswer AskSaveChanges(const QString& question) = 0;
    // The path to save to, or an empty text when the user cancelled. The
    // chooser proposes suggestedPath, offers the filter ("Name (*.ext)"),
    // adds the filter's extension to a name typed without one, and asks
    // before an existing file is replaced.
    virtual QString AskSavePath(const QString& suggestedPath, const QString& filter) = 0;
    // A failure the user must hear about; the message names the file.
    virtual void ShowError(const QString& message) = 0;
    // Shows a prepared dialog modally and returns its result (QDialog::Accepted
    // or QDialog::Rejected). A test drives the dialog's widgets instead, and
    // answers with the result the user would have given.
    virtual int ExecDialog(QDialog& dialog) = 0;
    // A Yes/No question; a host that cannot ask answers No, which must
    // always be the answer that changes nothing.
    virtual bool AskYesNo(const QString& question) {
        (void)question;
        return false;
    }
    // Something the user must know that is not a failure.
    virtual void ShowWarning(const QString& message) { ShowError(message); }
};
