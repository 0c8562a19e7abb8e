#pragma once

#include "controls/ControlKind.h"
#include "document/SkelvarDoc.h"
#include "editor/DiagramEditor.h"
#include "view/ViewPan.h"

#include <QImage>
#include <QPointer>
#include <functional>
#include <optional>

class CInPlaceTextEdit;
class CQuickAddPopup;
class IDocumentHost;
class QDialog;
class QPainter;
class QPrinter;

// The view of one mockup document: a canvas bound to the document's
// container, with the insert commands of the 46 control kinds, the enabling
// and check rules of the menu, toolbar and palette, printing, snapshots and
// the XML exchange through the clipboard.
//
// For a frame:
// - Commands: ViewCommands() lists every row the view answers; route an id
//   with OnCommand and ask its state with OnUpdateCommand (CCmdUI).
// - Changes: the document's contentsChanged and modifiedChanged signals say
//   the mockup changed; the view's commandStateChanged says its selection,
//   undo history or armed kind may have changed. Either one means: ask the
//   command states again. A view repaints by itself when its document
//   changes, whichever view made the change.
// - Questions, file choosers and dialogs go to the document's host
//   (IDocumentHost); without a host the view asks nothing and skips them.
// - Lifetime: the view borrows the document's container; destroy every view
//   of a document before the document.
class CSkelvarView : public CDiagramEditor {
    Q_OBJECT

public:
    explicit CSkelvarView(CSkelvarDoc* document, QWidget* parent = nullptr);
    ~CSkelvarView() override;

    CSkelvarDoc* GetDocument() const { return m_document.data(); }

    // Binds the canvas to the document: grid on in 0xFFEEEE, the virtual page
    // the size of the window, page resizing allowed; the document's modified
    // flag is as it was before. Call it once the frame has given the view its size.
    virtual void OnInitialUpdate();

    // Insert commands: arm the canvas with a new control of the kind. The
    // kind's command shows as checked while the canvas is armed with it.
    void InsertControl(ControlKindId kind);
    bool IsArmedWith(ControlKindId kind) const;
    // The armed kind's number (its catalogue index + 1), 0 for none. It counts
    // only while a prototype is armed; nothing but multidraw clears it.
    int GetArmedKind() const { return m_armedKind; }
    void ToggleMultiDraw() override;

    bool HasEntities() const;

    // Text edited where it stands, and Quick Add (SkelvarViewTextEdit.cpp).
    // One control is selected, and its kind has a text to edit.
    bool CanEditTextInPlace() const;
    // Opens the editor over the selected control with its text, all of it
    // selected; with `typed`, the editor starts with that instead.
    void EditTextInPlace();
    void EditTextInPlace(const QString& typed);
    // The open in-place editor, null when none is.
    CInPlaceTextEdit* TextEditor() const;
    // Puts the text being edited in place into its control, as a click
    // outside does; nothing when none is open.
    void CommitTextEditor();
    // Quick Add's search field, holding `typed`, at the pointer over the
    // canvas; when the pointer is elsewhere, or has not moved since the last
    // Quick Add, below the selection (or in the middle of the canvas).
    void ShowQuickAdd(const QString& typed = QString());
    CQuickAddPopup* QuickAdd() const;
    // Places a control of the kind at a window point with its default
    // size, selected alone, and opens its text for editing: one undo step,
    // which the naming joins. False where controls may not go.
    bool QuickAddAt(ControlKindId kind, QPoint windowPoint);

    // Snapshots: the whole mockup at zoom 1 with a 2-pixel margin; rendering
    // deselects every control.
    QImage RenderSnapshot();
    // False, after telling the user why, when the snapshot was refused.
    bool SnapshotWasMade(const QImage& image);
    // Next to a saved document without asking; otherwise asks the host for a
    // file. The picture always gets the extension ".png". False when nothing
    // was written (cancelled, or a failure the host was told of).
    bool ExportSnapshotToPng();
    void CopySnapshotToClipboard();

    // The mockup as XML text on the clipboard, then the confirmation dialog.
    void ExportMockupToClipboard();
    // Shows the import dialog; its Import button calls ImportMockupText.
    void ImportMockup();
    // Adds the controls of a mockup XML text in front of the others, in one
    // undo step. Text that holds no control leaves the document untouched and
    // gives false with the reason for the user.
    bool ImportMockupText(const QString& text, QString* reason = nullptr);

    // Printing: one page with the whole mockup, on the printer set up for
    // the application, which source gives when asked (not owned; without a
    // source, a default printer for each job). Asking only when printing
    // keeps the printing system's start-up cost off the program's start.
    void SetPrinterSource(std::function<QPrinter*()> source) { m_printerSource = std::move(source); }
    void FilePrint();
    void FilePrintDirect();
    void FilePrintPreview();
    void PrintTo(QPrinter& printer);
    // Draws the page onto a device of the given resolution whose printable
    // area (in its pixels) starts at the painter's origin. Deselects every
    // control, as printing always has.
    void DrawPrintPage(QPainter& painter, int deviceDpi, CSize printable);

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CCmdUI& state) override;

protected:
    // Zooming and panning as in a drawing tool (SkelvarViewInput.cpp):
    // Ctrl+wheel and pinches zoom around the pointer, the wheel scrolls,
    // the middle button or Space with the left button drag the page.
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

signals:
    // A short notice for the status bar, such as where a snapshot went.
    void statusMessage(const QString& text);

private:
    IDocumentHost* Host() const;
    QPrinter* SharedPrinter() const { return m_printerSource ? m_printerSource() : nullptr; }
    // Through the host; rejected when there is none to show it.
    int ExecDialog(QDialog& dialog);
    // The selection went with a snapshot or a print: show it.
    void SelectionDropped();
    void OnDocumentChanged();
    // The open or closed hand while the page can be or is being dragged,
    // otherwise the cursor the canvas chooses for the pointer.
    void UpdatePanCursor(QPoint at);
    // A key that starts editing a text or Quick Add; false for the
    // canvas's own keys.
    bool StartsTextEditing(const QKeyEvent& event);
    void OpenTextEditor(CDiagramEntity& entity, const QString& text, std::uint64_t joinRevision);
    // Where Quick Add places; notes the pointer to tell whether it moved.
    QPoint QuickAddPoint();

    int m_screenDpi = 0;
    int m_armedKind = 0;
    std::function<QPrinter*()> m_printerSource;
    QPointer<CSkelvarDoc> m_document;
    CViewPan m_pan;
    QPointer<CInPlaceTextEdit> m_textEditor;
    QPointer<CQuickAddPopup> m_quickAdd;
    QPoint m_quickAddPoint; // window point where the open Quick Add places
    std::optional<QPoint> m_lastQuickAddPointer;
};
