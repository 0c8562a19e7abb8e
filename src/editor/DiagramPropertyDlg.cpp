#include "editor/DiagramPropertyDlg.h"

#include <QDialog>

// Placeholder until the canvas builds the real dialog window.
CDiagramPropertyDlg::CDiagramPropertyDlg() = default;
CDiagramPropertyDlg::~CDiagramPropertyDlg() = default;

bool CDiagramPropertyDlg::HasWindow() const {
    return m_window != nullptr;
}

bool CDiagramPropertyDlg::Create(int, QWidget*) {
    return false;
}

void CDiagramPropertyDlg::Show() {}
void CDiagramPropertyDlg::SetValues() {}
void CDiagramPropertyDlg::SetFocus() {}
void CDiagramPropertyDlg::CloseWithOk() {}
void CDiagramPropertyDlg::RedrawEditor() {}
void CDiagramPropertyDlg::Layout() {}

QDialog* CDiagramPropertyDlg::GetWindow() const {
    return m_window.get();
}
