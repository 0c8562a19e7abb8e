#pragma once

#include "editor/SelectionProperties.h"

#include <QDockWidget>
#include <QPointer>
#include <array>

class CDiagramEditor;
class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The dock panel that shows the selection of the active canvas: its kind,
// place and size, group, text and scroll-bar switches, each field offered
// when every selected control has it and blank when their values differ.
//
// A field applies on Enter (Ctrl+Enter in the text of several lines) or when
// it loses the focus, through the canvas, so that each edit is one undo step
// for all selected controls; Escape puts the field back. A hidden panel
// reads nothing: it catches up when it is shown again.
class CInspectorPanel : public QDockWidget {
    Q_OBJECT

public:
    explicit CInspectorPanel(QWidget* parent = nullptr);

    // Follows this canvas (null: no document window) and shows its selection
    // now if the panel is visible. Call it whenever the selection, the
    // document or the active window may have changed.
    void ShowSelectionOf(CDiagramEditor* editor);

    QLabel* KindLabel() const { return m_kind; }
    // The single-line field of a number or of the text.
    QLineEdit* LineField(InspectorField field) const;
    QPlainTextEdit* MultiLineText() const { return m_multiLineText; }
    QCheckBox* ScrollBarSwitch(bool horizontal) const { return horizontal ? m_horizontal : m_vertical; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateFields();
    void AddLineField(const QString& label, InspectorField field);
    void Refresh();
    void ShowFields();
    void ShowNumber(InspectorField field, const std::optional<int>& value);
    void ShowText();
    void ShowLine(QLineEdit* edit, const QString& text);
    void ShowSwitch(QCheckBox* box, bool offered, const std::optional<bool>& value);
    // Whether the user has typed into the field since it was last shown.
    bool IsEdited(QObject* field) const;
    void Commit(QObject* field);
    void Restore(QObject* field);
    void Apply(InspectorField field, const QVariant& value);
    void OnSwitchClicked(bool horizontal);

    QPointer<CDiagramEditor> m_editor;
    SelectionProperties m_shown;
    bool m_stale = true;
    QFormLayout* m_form = nullptr;
    QLabel* m_kind = nullptr;
    // X, Y, Width, Height, Group and the single-line text, by InspectorField.
    std::array<QLineEdit*, 6> m_lineFields{};
    QPlainTextEdit* m_multiLineText = nullptr;
    QCheckBox* m_horizontal = nullptr;
    QCheckBox* m_vertical = nullptr;
};
