#pragma once

#include "model/EntityPropertyDialog.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

class CDiagramEditor;
class CDiagramEntity;
class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Template and control ids of the property dialog.
enum PropertyDialogId {
    IDD_PROPERTIES = 1200,
    IDC_TEXT_LABEL = 1009,
    IDC_SINGLE_LINE_TEXT = 1008,
    IDC_MULTI_LINE_TEXT = 1200,
    IDC_HORIZONTAL_SCROLLBAR = 1014,
    IDC_VERTICAL_SCROLLBAR = 1015,
};

// The modeless property dialog of an entity (template 1200). It edits the
// entity's text and its two scroll-bar flags live: every keystroke and click
// goes into the entity at once and the canvas redraws. The changes made while
// the dialog is shown are one undo step.
//
// Every control kind embeds one, and mockups are read by the hundred
// thousand controls, so the object is only a handful of flags and pointers
// until Create makes its window and the parts that go with it. The window is
// a child of the canvas: if the canvas goes first, the window goes with it
// and the dialog notices.
class CDiagramPropertyDlg : public IEntityPropertyDialog {
public:
    CDiagramPropertyDlg();
    ~CDiagramPropertyDlg() override;
    CDiagramPropertyDlg(const CDiagramPropertyDlg&) = delete;
    CDiagramPropertyDlg& operator=(const CDiagramPropertyDlg&) = delete;

    // The dialog an entity's kind offers, which says what of the entity can
    // be edited beyond its place and size; null for a kind without one.
    static const CDiagramPropertyDlg* Of(const CDiagramEntity& entity);
    bool HasText() const { return m_showSingleLineText || m_showMultiLineText; }
    // Entity texts separate lines with CR LF; text fields use LF alone.
    static QString ToFieldText(QString text);
    static QString FromFieldText(QString text);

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
    // One of the dialog's controls by its id, null without a window.
    QWidget* GetDlgItem(int id) const;

    CDiagramEntity* m_entity = nullptr;
    CDiagramEditor* m_editor = nullptr;
    bool m_showSingleLineText = false;
    bool m_showMultiLineText = false;
    bool m_showVerticalScrollBar = false;
    bool m_showHorizontalScrollBar = false;

private:
    void CreateControls();
    void PlaceBesideEntity();
    CDiagramEntity* ShownEntity() const;
    void OnTextEdited(const QString& text);
    void OnScrollBarClicked(int id);
    void BeforeChange();
    void MarkModified();

    // The window and what belongs to it, made by the first Create.
    struct Parts {
        QPointer<QDialog> window;
        // The entity whose undo step this showing of the dialog has taken,
        // null before its first change; and the history's revision just
        // after it.
        const CDiagramEntity* stepEntity = nullptr;
        std::uint64_t stepRevision = 0;
        QLabel* textLabel = nullptr;
        QLineEdit* singleLineText = nullptr;
        QPlainTextEdit* multiLineText = nullptr;
        QCheckBox* horizontalScrollBar = nullptr;
        QCheckBox* verticalScrollBar = nullptr;
    };
    std::unique_ptr<Parts> m_parts;
};
