/*
 * Takes a document through its file life cycle: open reads through CReadableFile into Serialize,
 * save writes through CSafeSaveFile, and Save and Save As ask the host for a path when needed.
 * Every question and error goes to the host. Without a host, the operations that need the user
 * return false and errors go unreported. The modified flag changes only through SetModifiedFlag,
 * and a successful open or save clears it.
 */
#include "framework/Document.h"

#include "framework/Archive.h"
#include "framework/DocTemplate.h"
#include "framework/DocumentHost.h"
#include "framework/SafeSaveFile.h"
#include "framework/ReadableFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <new>

namespace {

// Shows paths with the platform's own separators, so messages match what the user sees in file
// dialogs.
QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A safe save writes a new file beside the old one first, so a folder that
// cannot be written fails the save even when the file itself could be.
bool CanCreateFilesIn(const QString& folder) {
    // The probe gets a random suffix and is removed when it goes out of scope, so the test leaves
    // nothing behind.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".skelvar-XXXXXX")));
    return probe.open();
}

QString CannotSaveMessage(const QString& path, const QString& reason) {
    const QString folder = QFileInfo(path).absolutePath();
    // The folder test runs only when the folder exists; otherwise the file's own reason is
    // reported.
    if (QFileInfo(folder).isDir() && !CanCreateFilesIn(folder)) {
        return QStringLiteral("Cannot save \"%1\": the folder \"%2\" cannot be written. Use Save As to save the "
                              "mockup in another folder.")
            .arg(Shown(path), Shown(folder));
    }
    return QStringLiteral("Cannot save \"%1\": %2.").arg(Shown(path), reason);
}

} // namespace

void CDocument::SetPathName(const QString& path) {
    const QFileInfo info(path);
    // A relative "plans/a.mock" is stored as an absolute path, and the title becomes "a.mock".
    m_pathName = info.absoluteFilePath();
    SetTitle(info.fileName());
}

void CDocument::SetModifiedFlag(bool modified) {
    // Emitting only on a real change keeps listeners from reacting to edits that set a flag that
    // was already set.
    if (m_modified != modified) {
        m_modified = modified;
        emit modifiedChanged(modified);
    }
}

bool CDocument::OnNewDocument() {
    // Contents are cleared before the flag changes, so listeners to modifiedChanged see the empty
    // document; the title is left as it was.
    DeleteContents();
    m_pathName.clear();
    SetModifiedFlag(false);
    return true;
}

QString CDocument::ReadFromFile(const QString& path) {
    CReadableFile file;
    // A refused or unopenable file returns before DeleteContents, so the current contents survive
    // a failed check.
    if (!file.Open(path)) {
        return file.Failure();
    }
    DeleteContents();
    CArchive archive(&file.File(), CArchive::load);
    // The reason for a negative size is passed here: a file that passed the size check but grows
    // beyond the limit during the read fails with the "grew" message.
    archive.LimitReading(CReadableFile::kLargestSize, CReadableFile::TooLargeReason(-1));
    try {
        Serialize(archive);
    } catch (const std::bad_alloc&) {
        archive.Fail(QStringLiteral("there is not enough memory to read it"));
    }
    if (archive.HasFailed()) {
        // Clearing again drops whatever Serialize built before it failed, so a half-read document
        // is never left behind.
        DeleteContents();
        return archive.GetFailure();
    }
    return QString();
}

bool CDocument::OnOpenDocument(const QString& path) {
    if (const QString failure = ReadFromFile(path); !failure.isEmpty()) {
        ReportError(QStringLiteral("Cannot open \"%1\": %2.").arg(Shown(path), failure));
        return false;
    }
    // Flag and path change only after a complete read; a failed open leaves both as they were.
    SetModifiedFlag(false);
    SetPathName(path);
    return true;
}

bool CDocument::OnSaveDocument(const QString& path) {
    CSafeSaveFile file(path);
    if (!file.Open()) {
        // CannotSaveMessage may replace the file's reason with advice to use Save As when the
        // folder itself cannot take new files.
        ReportError(CannotSaveMessage(path, file.Reason()));
        return false;
    }
    CArchive archive(&file, CArchive::store);
    Serialize(archive);
    // The file's own reason comes first: the archive only saw that a write
    // fell short.
    if (archive.HasFailed() || !file.Commit()) {
        const QString reason = file.HasFailed() ? file.Reason() : archive.GetFailure();
        // Cancel deletes the temporary file, so the old file stays untouched.
        file.Cancel();
        ReportError(QStringLiteral("Cannot save \"%1\": %2.").arg(Shown(path), reason));
        return false;
    }
    SetModifiedFlag(false);
    emit saved(path);
    return true;
}

bool CDocument::SaveModified() {
    if (!IsModified()) {
        return true;
    }
    if (m_host == nullptr) {
        return false; // nobody to ask: keeping the document open loses nothing
    }
    // An unsaved document is named by its title, a saved one by its full native path.
    const QString name = m_pathName.isEmpty() ? m_title : Shown(m_pathName);
    emit aboutToAsk();
    switch (m_host->AskSaveChanges(QStringLiteral("Save changes to %1?").arg(name))) {
    case IDocumentHost::SaveChangesAnswer::Save:
        // The save's result decides the answer: a failed or cancelled save keeps the document
        // open.
        return DoFileSave();
    case IDocumentHost::SaveChangesAnswer::Discard:
        return true;
    // Cancel falls through to the final false.
    case IDocumentHost::SaveChangesAnswer::Cancel:
        break;
    }
    return false;
}

bool CDocument::DoSave(const QString& path, bool replace) {
    QString target = path;
    if (target.isEmpty()) {
        if (m_host == nullptr) {
            return false;
        }
        const QString filter =
            m_docTemplate != nullptr ? m_docTemplate->GetDocString(CDocTemplate::filterName) : QString();
        emit aboutToAsk();
        // The suggestion is the current path, or the title plus the extension; an empty answer
        // means the user cancelled, so nothing is written.
        target = m_host->AskSavePath(SuggestedSavePath(), filter);
        if (target.isEmpty()) {
            return false;
        }
    }
    if (!OnSaveDocument(target)) {
        return false;
    }
    // Without replace, the file is written to target while the document keeps its own path and
    // title.
    if (replace) {
        SetPathName(target);
    }
    return true;
}

bool CDocument::DoFileSave() {
    const QFileInfo info(m_pathName);
    // An existing read-only file turns Save into Save As; a path whose file no longer exists is
    // still saved to directly, which creates the file again.
    if (m_pathName.isEmpty() || (info.exists() && !info.isWritable())) {
        return DoSave(QString());
    }
    return DoSave(m_pathName);
}

// The current path, or the title with the template's extension for a
// document that has never been saved.
QString CDocument::SuggestedSavePath() const {
    if (!m_pathName.isEmpty()) {
        return m_pathName;
    }
    QString name = m_title;
    const QString extension =
        m_docTemplate != nullptr ? m_docTemplate->GetDocString(CDocTemplate::filterExt) : QString();
    // The extension is added once, compared without regard to case: with ".x", the title "Plan"
    // gives "Plan.x", while "PLAN.X" stays as it is.
    if (!extension.isEmpty() && !name.endsWith(extension, Qt::CaseInsensitive)) {
        name += extension;
    }
    return name;
}

bool CDocument::OnCommand(int id) {
    switch (id) {
    case ID_FILE_SAVE:
        // The command counts as handled whatever the save's outcome; failures already reached the
        // user through the host.
        DoFileSave();
        return true;
    case ID_FILE_SAVE_AS:
        DoSave(QString());
        return true;
    default:
        return false;
    }
}

bool CDocument::OnUpdateCommand(int id, CCmdUI& state) {
    // Both save commands stay enabled even for an unmodified document.
    if (id == ID_FILE_SAVE || id == ID_FILE_SAVE_AS) {
        state.Enable(true);
        return true;
    }
    return false;
}

void CDocument::ReportError(const QString& message) {
    if (m_host != nullptr) {
        m_host->ShowError(message);
    }
}
