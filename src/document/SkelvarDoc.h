#pragma once

#include "model/DiagramEntityList.h"
#include "framework/Document.h"

// One open mockup: owns its entity container for its whole life and keeps it
// in a mockup file (the mockup XML in UTF-8).
//
// The document's modified flag is the container's, which every edit sets; the
// document observes its container and turns its notices into the signals
// contentsChanged and modifiedChanged.
class CSkelvarDoc : public CDocument, private IEntityListObserver {
    Q_OBJECT

public:
    CSkelvarDoc();
    ~CSkelvarDoc() override;

    // The document template string: window title, document name, name of a
    // new file, filter, extension, file type and file type name.
    static QString GetTemplateString();

    CDiagramEntityList* GetData() { return &m_entities; }

    bool IsModified() const override { return m_entities.IsModified(); }
    void SetModifiedFlag(bool modified = true) override { m_entities.SetModified(modified); }

    // A blank file (nothing but white space) opens as an empty mockup. A
    // reload refuses one instead: a file another program has just emptied
    // is far more likely being rewritten than meant to be empty.
    void SetAcceptsBlankFile(bool accepts) { m_acceptsBlankFile = accepts; }

    void Serialize(CArchive& archive) override;
    bool OnNewDocument() override;
    void DeleteContents() override;

private:
    void OnEntitiesChanged() override { emit contentsChanged(); }
    void OnModifiedChanged(bool modified) override { emit modifiedChanged(modified); }

    void Store(CArchive& archive);
    void Load(CArchive& archive);
    void ClearContainer();

    CDiagramEntityList m_entities;
    bool m_acceptsBlankFile = true;
};
