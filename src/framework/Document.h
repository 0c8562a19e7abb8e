#pragma once

#include "framework/CmdTarget.h"

#include <QObject>
#include <QString>

class CArchive;
class CDocTemplate;
class IDocumentHost;

// The base of a document kept in a file: path and title, the modified flag,
// new, open, save and save as, and the save-changes question. The derived
// class stores and loads its contents in Serialize; the user is reached
// through the host.
//
// Saving never destroys the old file: the contents go to a temporary file
// beside it, which replaces the original only when the whole write worked.
//
// Views, captions and command states follow the document through its two
// signals instead of asking it: contentsChanged after every edit, and
// modifiedChanged whenever the modified flag flips.
class CDocument : public QObject, public CCmdTarget {
    Q_OBJECT

public:
    static constexpr int ID_FILE_SAVE = 57603;
    static constexpr int ID_FILE_SAVE_AS = 57604;

    CDocument() = default;
    ~CDocument() override = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    void SetHost(IDocumentHost* host) { m_host = host; }
    IDocumentHost* GetHost() const { return m_host; }
    void SetDocTemplate(const CDocTemplate* docTemplate) { m_docTemplate = docTemplate; }
    const CDocTemplate* GetDocTemplate() const { return m_docTemplate; }

    const QString& GetPathName() const { return m_pathName; }
    // Also makes the file name the title.
    virtual void SetPathName(const QString& path);
    const QString& GetTitle() const { return m_title; }
    virtual void SetTitle(const QString& title) { m_title = title; }

    // A derived document that keeps its flag elsewhere overrides both and
    // emits modifiedChanged itself.
    virtual bool IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(bool modified = true);

    virtual bool OnNewDocument();
    // Loads the file; on failure tells the host why and leaves the document empty.
    virtual bool OnOpenDocument(const QString& path);
    // Reads the file into the document through Serialize: an empty text when
    // it worked, else the reason, and the document is left empty. Only what
    // CReadableFile lets through is read, never beyond its size limit, and
    // running out of memory fails the read like a damaged file does.
    QString ReadFromFile(const QString& path);
    // Stores to the file; on failure tells the host why and keeps the old file.
    virtual bool OnSaveDocument(const QString& path);
    // Asks whether to save a modified document; false when the user cancelled
    // or the save failed, so the document must stay open.
    virtual bool SaveModified();
    virtual void DeleteContents() {}
    virtual void Serialize(CArchive& archive) = 0;

    // Saves to path; an empty path asks the host for one, as Save As does.
    // With replace, the document then belongs to the new path.
    virtual bool DoSave(const QString& path, bool replace = true);
    // Save: asks for a path when the document has none or its file is read-only.
    virtual bool DoFileSave();

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CCmdUI& state) override;

signals:
    // Emitted after every edit of the document's contents.
    void contentsChanged();
    // Emitted when the modified flag changes its value.
    void modifiedChanged(bool modified);
    // Emitted just before the document asks the user something about itself,
    // so that its window can come to the front first.
    void aboutToAsk();
    // Emitted after the document was written to path, whether or not it was
    // modified, so that a watch on the file can tell this save from another
    // program's.
    void saved(const QString& path);

protected:
    void ReportError(const QString& message);

private:
    QString SuggestedSavePath() const;

    QString m_pathName;
    QString m_title;
    bool m_modified = false;
    IDocumentHost* m_host = nullptr;               // not owned
    const CDocTemplate* m_docTemplate = nullptr;   // not owned
};
