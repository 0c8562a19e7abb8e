#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class CDiagramEditor;
class QSettings;

// The choices of the View menu that hold for every view and are remembered
// from run to run: whether the grid shows, whether controls snap to it and
// to smart guides, and whether the zoom scales the controls' text and lines
// with them.
class CViewPreferences : public QObject {
    Q_OBJECT

public:
    explicit CViewPreferences(QSettings& settings, QObject* parent = nullptr);

    bool IsGridShown() const { return m_showGrid; }
    bool IsSnapToGrid() const { return m_snapToGrid; }
    void SetGridShown(bool show);
    void SetSnapToGrid(bool snap);
    bool IsPictureScaled() const { return m_pictureScaled; }
    void SetPictureScaled(bool scaled);
    bool HasSmartGuides() const { return m_smartGuides; }
    void SetSmartGuides(bool on);

    // Applies the choices to the view now and whenever they change, for as
    // long as the view lives.
    void Attach(CDiagramEditor& view);

private:
    // Keeps a choice, writes it to the settings and shows it in every view.
    void Remember(bool& choice, const QString& key, bool value);
    void Apply(CDiagramEditor& view) const;
    void ApplyToAll();

    QSettings& m_settings;
    bool m_showGrid;
    bool m_snapToGrid;
    bool m_pictureScaled;
    bool m_smartGuides;
    QList<QPointer<CDiagramEditor>> m_views;
};
