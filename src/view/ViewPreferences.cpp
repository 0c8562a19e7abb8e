/*
 * Holds the four View-menu switches, read from QSettings in the constructor. The defaults are:
 * grid shown, snap off, scaled text on, smart guides on. Every setter goes through Remember, which
 * stores the value and writes it back under its key. It then pushes all four switches into each
 * attached editor and redraws it.
 */
#include "view/ViewPreferences.h"

#include "editor/DiagramEditor.h"

#include <QSettings>

namespace {

const QString kShowGridKey = QStringLiteral("View/ShowGrid");
const QString kSnapToGridKey = QStringLiteral("View/SnapToGrid");
const QString kScaleTextKey = QStringLiteral("View/ScaleTextWithZoom");
const QString kSmartGuidesKey = QStringLiteral("View/SmartGuides");

} // namespace

CViewPreferences::CViewPreferences(QSettings& settings, QObject* parent)
    : QObject(parent),
      m_settings(settings),
      m_showGrid(settings.value(kShowGridKey, true).toBool()),
      m_snapToGrid(settings.value(kSnapToGridKey, false).toBool()),
      m_pictureScaled(settings.value(kScaleTextKey, true).toBool()),
      m_smartGuides(settings.value(kSmartGuidesKey, true).toBool()) {}

void CViewPreferences::SetGridShown(bool show) {
    Remember(m_showGrid, kShowGridKey, show);
}

void CViewPreferences::SetSnapToGrid(bool snap) {
    Remember(m_snapToGrid, kSnapToGridKey, snap);
}

void CViewPreferences::SetPictureScaled(bool scaled) {
    Remember(m_pictureScaled, kScaleTextKey, scaled);
}

void CViewPreferences::SetSmartGuides(bool on) {
    Remember(m_smartGuides, kSmartGuidesKey, on);
}

void CViewPreferences::Remember(bool& choice, const QString& key, bool value) {
    choice = value;
    m_settings.setValue(key, value);
    ApplyToAll();
}

void CViewPreferences::Attach(CDiagramEditor& view) {
    // QPointer goes null when its editor is destroyed. Dropping those entries keeps the list from
    // filling with dead views. Attaching the same view twice lists it twice.
    m_views.removeAll(nullptr);
    m_views.append(&view);
    Apply(view);
}

void CViewPreferences::Apply(CDiagramEditor& view) const {
    view.m_gridVisible = m_showGrid;
    view.m_snapToGrid = m_snapToGrid;
    view.SetPictureScaled(m_pictureScaled);
    view.m_smartGuides = m_smartGuides;
    view.Redraw();
}

void CViewPreferences::ApplyToAll() {
    // Pruning nulls before the loop is what lets Apply dereference every remaining pointer.
    m_views.removeAll(nullptr);
    for (const QPointer<CDiagramEditor>& view : m_views) {
        Apply(*view);
    }
}
