/*
 * Builds the view's command table: the editor's rows, one insert row for each catalogue kind, then
 * rows for printing, snapshot export, the mockup XML exchange, text editing, Quick Add and zoom.
 * Each row wraps its action in ActOn<View>, with an optional enable predicate and, for inserts, a
 * check predicate. The export rows that need controls share HasControls. The table is built once,
 * on the first call of ViewCommands, and kept for the program's life, so no row may capture any
 * one view's state when it is built.
 */
#include "view/ViewCommands.h"

#include "view/SkelvarView.h"
#include "export/SnapshotExport.h"
#include "view/ViewZoom.h"
#include "controls/ControlCatalogue.h"
#include "editor/EditorCommands.h"
#include "framework/DocumentHost.h"

namespace {

using View = CSkelvarView;

bool HasControls(const View& view) {
    return view.HasEntities();
}

// Asks where to write, proposing the mockup's name with the format's
// extension, then writes the snapshot; a failure is told, never swallowed.
void ExportSnapshotAs(View& view, SnapshotFormat format, int scale) {
    // Without a document or a host no path can be asked for, so nothing is written.
    CSkelvarDoc* document = view.GetDocument();
    IDocumentHost* host = document != nullptr ? document->GetHost() : nullptr;
    if (host == nullptr) {
        return;
    }
    // An unsaved document has an empty path, so its title is proposed instead.
    const QString mockup = document->GetPathName().isEmpty() ? document->GetTitle() : document->GetPathName();
    const QString extension = SnapshotExtension(format);
    // The filter is built from the extension: an extension png gives "PNG Files (*.png)".
    const QString path =
        host->AskSavePath(SnapshotPathFor(mockup, format), QStringLiteral("%1 Files (*.%2)").arg(extension.toUpper(), extension))
            .trimmed();
    // An empty answer, spaces included, is a cancel and writes nothing.
    if (path.isEmpty()) {
        return;
    }
    QString error;
    if (!ExportSnapshot(*document->GetData(), path, format, scale, &error)) {
        host->ShowError(error);
    }
    // Runs after a failure too, since the export deselected every control whether or not it wrote
    // the file.
    view.Redraw(); // the export deselected every control
}

// The tooltip is the text without its dots: "Export as PDF..." gives "Export as PDF".
CommandRow ExportRow(int id, const char* text, const char* prompt, SnapshotFormat format, int scale) {
    return {.id = id, .text = QString::fromUtf8(text), .prompt = QString::fromUtf8(prompt),
            .tooltip = QString::fromUtf8(text).remove(QStringLiteral("...")),
            .action = ActOn<View>([format, scale](View& view) { ExportSnapshotAs(view, format, scale); }, &HasControls)};
}

// One insert command per catalogue row: arms the canvas with the kind, and
// shows as checked while that kind is armed.
CommandRow InsertRow(const ControlKind& kind) {
    // The id is copied into both lambdas, so they never refer back to the catalogue row.
    const ControlKindId id = kind.id;
    return {
        .id = kind.commandId,
        .text = kind.Tooltip(),
        .tooltip = kind.Tooltip(),
        .action = ActOn<View>([id](View& view) { view.InsertControl(id); }, nullptr,
                              [id](const View& view) { return view.IsArmedWith(id); }),
    };
}

CCommandRegistry BuildViewCommands() {
    CCommandRegistry rows = EditorCommands();
    // Catalogue order sets the order of the insert rows, and each row's command id comes from its
    // kind.
    for (const ControlKind& kind : ControlCatalogue()) {
        rows.Add(InsertRow(kind));
    }
    // clang-format off
    rows.Add({.id = ID_FILE_PRINT, .text = QStringLiteral("&Print..."),
              .shortcuts = {QKeySequence(Qt::ControlModifier | Qt::Key_P)},
              .prompt = QStringLiteral("Print the active mockup"), .tooltip = QStringLiteral("Print"),
              .icon = QStringLiteral("document-print"),
              .action = ActOn<View>([](View& view) { view.FilePrint(); })});
    // Same label and tooltip as the Print row, but with no shortcut, so Ctrl+P reaches only
    // FilePrint.
    rows.Add({.id = ID_FILE_PRINT_DIRECT, .text = QStringLiteral("&Print"),
              .prompt = QStringLiteral("Print the active mockup on the default printer"),
              .tooltip = QStringLiteral("Print"), .icon = QStringLiteral("document-print"),
              .action = ActOn<View>([](View& view) { view.FilePrintDirect(); })});
    rows.Add({.id = ID_FILE_PRINT_PREVIEW, .text = QStringLiteral("Print Pre&view"),
              .prompt = QStringLiteral("Show the page as it will be printed"),
              .tooltip = QStringLiteral("Print Preview"), .icon = QStringLiteral("document-print-preview"),
              .action = ActOn<View>([](View& view) { view.FilePrintPreview(); })});
    // Goes through ExportSnapshotToPng, which saves next to a saved document without asking; the
    // ExportRow entries below always ask for a path.
    rows.Add({.id = ID_EXPORT_SNAPSHOT_PNG, .text = QStringLiteral("Export Snapshot to PNG file"),
              .prompt = QStringLiteral("Save a picture of the mockup as a PNG file"),
              .tooltip = QStringLiteral("Export Snapshot to PNG file"), .icon = QStringLiteral("image-x-generic"),
              .action = ActOn<View>([](View& view) { view.ExportSnapshotToPng(); }, &HasControls)});
    // Vector formats are written at scale 1.
    rows.Add(ExportRow(ID_EXPORT_SNAPSHOT_PDF, "Export as PDF...", "Save the mockup as a one-page vector PDF",
                       SnapshotFormat::Pdf, 1));
    rows.Add(ExportRow(ID_EXPORT_SNAPSHOT_SVG, "Export as SVG...", "Save the mockup as an SVG drawing",
                       SnapshotFormat::Svg, 1));
    // The scale multiplies the picture's size: 2 gives twice the width and height of the scale-1
    // export.
    rows.Add(ExportRow(ID_EXPORT_SNAPSHOT_PNG_2X, "Export as PNG at 2x...",
                       "Save a picture of the mockup at twice the size, for high-resolution screens",
                       SnapshotFormat::Png, 2));
    rows.Add(ExportRow(ID_EXPORT_SNAPSHOT_PNG_3X, "Export as PNG at 3x...",
                       "Save a picture of the mockup at three times the size, for high-resolution screens",
                       SnapshotFormat::Png, 3));
    rows.Add({.id = ID_EXPORT_SNAPSHOT_CLIPBOARD, .text = QStringLiteral("Export Snapshot to Clipboard"),
              .prompt = QStringLiteral("Put a picture of the mockup on the clipboard"),
              .tooltip = QStringLiteral("Export Snapshot to Clipboard"),
              .action = ActOn<View>([](View& view) { view.CopySnapshotToClipboard(); }, &HasControls)});
    rows.Add({.id = ID_EXPORT_MOCKUP, .text = QStringLiteral("Export Mockup"),
              .prompt = QStringLiteral("Put the mockup's XML text on the clipboard"),
              .tooltip = QStringLiteral("Export Mockup"),
              .action = ActOn<View>([](View& view) { view.ExportMockupToClipboard(); }, &HasControls)});
    // No enable predicate: importing works on an empty mockup too.
    rows.Add({.id = ID_IMPORT_MOCKUP, .text = QStringLiteral("Import Mockup"),
              .prompt = QStringLiteral("Add the controls of a mockup's XML text to this mockup"),
              .tooltip = QStringLiteral("Import Mockup"),
              .action = ActOn<View>([](View& view) { view.ImportMockup(); })});
    // F2 is enabled only while CanEditTextInPlace holds, the same rule the Return key follows.
    rows.Add({.id = ID_EDIT_TEXT_IN_PLACE, .text = QStringLiteral("Edit &Text"),
              .shortcuts = {QKeySequence(Qt::Key_F2)},
              .prompt = QStringLiteral("Edit the text of the selected control where it stands"),
              .tooltip = QStringLiteral("Edit Text"),
              .action = ActOn<View>([](View& view) { view.EditTextInPlace(); },
                                    [](const View& view) { return view.CanEditTextInPlace(); })});
    // Always enabled; with nothing selected, the popup opens at the pointer or in the middle of
    // the canvas.
    rows.Add({.id = ID_EDIT_QUICK_ADD, .text = QStringLiteral("&Quick Add..."),
              .shortcuts = {QKeySequence(Qt::ControlModifier | Qt::Key_K)},
              .prompt = QStringLiteral("Find a control by name and place it at the pointer"),
              .tooltip = QStringLiteral("Quick Add"),
              .action = ActOn<View>([](View& view) { view.ShowQuickAdd(); })});
    // The View menu's zoom; the canvas keeps its own fine keypad and wheel steps.
    rows.Add({.id = ID_VIEW_ZOOM_IN, .text = QStringLiteral("Zoom &In"),
              .shortcuts = {QKeySequence(Qt::ControlModifier | Qt::Key_Plus),
                            QKeySequence(Qt::ControlModifier | Qt::Key_Equal)},
              .prompt = QStringLiteral("Show the mockup larger"), .tooltip = QStringLiteral("Zoom In"),
              .icon = QStringLiteral("zoom-in"),
              .action = ActOn<View>(&CViewZoom::ZoomIn, &CViewZoom::CanZoomIn)});
    // Zoom out is disabled when CanZoomOut says the zoom cannot go any smaller.
    rows.Add({.id = ID_VIEW_ZOOM_OUT, .text = QStringLiteral("Zoom &Out"),
              .shortcuts = {QKeySequence(Qt::ControlModifier | Qt::Key_Minus)},
              .prompt = QStringLiteral("Show the mockup smaller"), .tooltip = QStringLiteral("Zoom Out"),
              .icon = QStringLiteral("zoom-out"),
              .action = ActOn<View>(&CViewZoom::ZoomOut, &CViewZoom::CanZoomOut)});
    // No enable predicate, so Actual Size stays enabled even at 100%.
    rows.Add({.id = ID_VIEW_ACTUAL_SIZE, .text = QStringLiteral("&Actual Size"),
              .shortcuts = {QKeySequence(Qt::ControlModifier | Qt::Key_0)},
              .prompt = QStringLiteral("Show the mockup at 100%"), .tooltip = QStringLiteral("Actual Size"),
              .icon = QStringLiteral("zoom-original"),
              .action = ActOn<View>(&CViewZoom::ActualSize)});
    // Zoom to Fit has no enable predicate either, so it works on an empty mockup.
    rows.Add({.id = ID_VIEW_ZOOM_TO_FIT, .text = QStringLiteral("Zoom to &Fit"),
              .prompt = QStringLiteral("Show the whole mockup in the window"), .tooltip = QStringLiteral("Zoom to Fit"),
              .icon = QStringLiteral("zoom-fit-best"),
              .action = ActOn<View>(&CViewZoom::ZoomToFit)});
    // clang-format on
    return rows;
}

} // namespace

// A function-local static is built once, on the first call, and C++ makes that first build happen
// only once even across threads; the returned reference stays valid until the program ends.
const CCommandRegistry& ViewCommands() {
    static const CCommandRegistry rows = BuildViewCommands();
    return rows;
}
