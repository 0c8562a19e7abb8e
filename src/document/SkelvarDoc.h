#pragma once

#include "model/DiagramEntityList.h"
#include "framework/Document.h"

// One open mockup: owns its entity container for its whole life and keeps it
// in a mockup file (the mockup XML in UTF-8).
//
// The container's modified flag is set by every edit; the document's own flag
// is brought up to date from it only when the user is asked about saving.
class CSkelvarDoc : public CDocument {
public:
    CSkelvarDoc() = default;
    ~CSkelvarDoc() override;

    // The document template string: window title, document name, name of a
    // new file, filter, extension, file type and file type name.
    static QString GetTemplateString();

    CDiagramEntityList* GetData() { return &m_entities; }

    void Serialize(CArchive& archive) override;
    bool OnNewDocument() override;
    bool OnSaveDocument(const QString& path) override;
    bool SaveModified() override;
    void DeleteContents() override;

private:
    void Store(CArchive& archive);
    void Load(CArchive& archive);
    void ClearContainer();

    CDiagramEntityList m_entities;
};
