#pragma once

#include "model/EntityPropertyDialog.h"

#include <memory>

class CDiagramEditor;
class CDiagramEntity;
class QDialog;

// The modeless property dialog of an entity (template 1200). Every control
// kind embeds one, and every undo snapshot copies every entity, so the object
// is only a handful of flags and links until Create makes its window.
class CDiagramPropertyDlg : public IEntityPropertyDialog {
public:
    CDiagramPropertyDlg();
    ~CDiagramPropertyDlg() override;
    CDiagramPropertyDlg(const CDiagramPropertyDlg&) = delete;
    CDiagramPropertyDlg& operator=(const CDiagramPropertyDlg&) = delete;

    // What the entity asks of its dialog.
    bool HasWindow() const override;
    bool Create(int templateId, QWidget* parent) override;
    void Show() override;
    void SetValues() override;
    void SetFocus() override;
    void CloseWithOk() override;

    virtual CDiagramEditor* GetEditor() const { return m_editor; }
    virtual void SetEditor(CDiagramEditor* editor) { m_editor = editor; }
    virtual void RedrawEditor();
    virtual void Layout();

    // The dialog window, null until Create.
    QDialog* GetWindow() const;

    CDiagramEntity* m_entity = nullptr;
    CDiagramEditor* m_editor = nullptr;
    bool m_showSingleLineText = false;
    bool m_showMultiLineText = false;
    bool m_showVerticalScrollBar = false;
    bool m_showHorizontalScrollBar = false;

private:
    std::unique_ptr<QDialog> m_window;
};
