#pragma once

#include <QString>

// What a document asks of the user. The main window implements it with
// message boxes and file dialogs; tests answer it directly.
class IDocumentHost {
public:
    enum class SaveChangesAnswer { Save, Discard, Cancel };

    virtual ~IDocumentHost() = default;

    // A Yes/No/Cancel question such as "Save changes to a.skelvar?".
    virtual SaveChangesAnswer AskSaveChanges(const QString& question) = 0;
    // The path to save to, or an empty text when the user cancelled.
    virtual QString AskSavePath(const QString& suggestedPath, const QString& filter) = 0;
    // A failure the user must hear about; the message names the file.
    virtual void ShowError(const QString& message) = 0;
    // A Yes/No question; a host that cannot ask answers No, which must
    // always be the answer that changes nothing.
    virtual bool AskYesNo(const QString& question) {
        (void)question;
        return false;
    }
    // Something the user must know that is not a failure.
    virtual void ShowWarning(const QString& message) { ShowError(message); }
};
