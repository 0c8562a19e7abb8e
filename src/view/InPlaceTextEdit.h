#pragma once

#include <QPlainTextEdit>

#include <cstdint>

class CDiagramEditor;
class CDiagramEntity;

// The text of one control edited where it stands: a field over the control
// on the canvas, in the canvas's font at its zoom, that follows zooming and
// scrolling and grows with the text it holds.
//
// Keys: Escape cancels; Enter commits a single-line text, Ctrl+Enter and
// Tab any text; a click outside (the field losing the focus) commits. A commit that
// changes the text is one undo step, or joins the step given at opening
// while that is still the newest (the insert of a control placed to be
// named at once). A control that went away meanwhile, by an undo or an
// edit in another window, is left alone.
//
// After a commit or a cancel the field hides and emits finished; its owner
// deletes it later, as it may be deep inside its own key or focus handler.
class CInPlaceTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    struct Options {
        bool multiLine = false;
        bool scaleFont = true; // the font grows and shrinks with the zoom
        // The undo revision of a step the edit joins instead of taking its
        // own, 0 for none.
        std::uint64_t joinRevision = 0;
    };

    CInPlaceTextEdit(CDiagramEditor& canvas, CDiagramEntity& entity, const QString& text, Options options);

    CDiagramEntity* Entity() const { return m_entity; }
    bool IsMultiLine() const { return m_options.multiLine; }
    bool IsOpen() const { return m_open; }
    // The entity's text as the field holds it (CR LF between lines).
    QString EntityText() const;

    void Commit();
    void Cancel();
    // Over the entity's window rectangle, grown to show the whole text and
    // kept inside the canvas; closes, changing nothing, when the entity
    // went away.
    void Place();

signals:
    void finished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    QFont CanvasFont() const;
    bool EntityStillThere() const;
    void Close();

    CDiagramEditor& m_canvas;
    CDiagramEntity* m_entity; // compared with the container's before use
    Options m_options;
    QString m_shownText;        // what the field showed at first
    bool m_startsChanged = false; // it did not start with the entity's text
    bool m_open = true;
};
