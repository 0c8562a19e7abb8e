#include "view/SkelvarView.h"

#include "view/ExportMockupDlg.h"
#include "view/ImportMockupDlg.h"
#include "view/InPlaceTextEdit.h"
#include "view/PrintLayout.h"
#include "export/SnapshotExport.h"
#include "view/ViewCommands.h"
#include "controls/ControlCatalogue.h"
#include "document/MockupFormat.h"
#include "document/SkelvarDoc.h"
#include "framework/DocumentHost.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <new>

namespace {

constexpr COLORREF kGridColor = 0xFFEEEE;

int KindNumber(ControlKindId kind) {
    return static_cast<int>(kind) + 1;
}

} // namespace

CSkelvarView::CSkelvarView(CSkelvarDoc* document, QWidget* parent) : CDiagramEditor(parent), m_document(document) {
    // A mockup view zooms like a picture: what it shows at any zoom is the
    // snapshot, scaled. The preferences may turn it back to fixed-size text.
    SetPictureScaled(true);
    if (document != nullptr) {
        connect(document, &CDocument::contentsChanged, this, &CSkelvarView::OnDocumentChanged);
    }
}

CSkelvarView::~CSkelvarView() {
    if (m_document == nullptr) {
        m_container = nullptr; // it went with its document; nothing left to let go of
    }
}

void CSkelvarView::OnInitialUpdate() {
    if (m_document == nullptr) {
        return;
    }
    // Setting the view up is no edit of the mockup; but a second window on a
    // document with unsaved changes must not make them look saved.
    const bool modified = m_document->IsModified();
    Initialize(GetClientRect(), m_document->GetData());
    m_gridVisible = true;
    m_gridColor = kGridColor;
    SetVirtualSize(GetClientRect().Size());
    m_pageResizeAllowed = true;
    m_document->SetModifiedFlag(modified);
    m_screenDpi = logicalDpiX();
    Reset();
    SetupScrollbars();
    Redraw();
    emit commandStateChanged();
}

void CSkelvarView::OnDocumentChanged() {
    // Any edit may change the extent (a delete, an undo, a paste, an edit in
    // another window): the bars must reach whatever the page holds now.
    SetupScrollbars();
    // The control whose text is being edited may have moved or gone.
    if (CInPlaceTextEdit* editor = TextEditor()) {
        editor->Place();
    }
    // This canvas's own edits may repaint just what they touched.
    if (!IsRepaintingPartly()) {
        Redraw();
    }
    emit commandStateChanged();
}

IDocumentHost* CSkelvarView::Host() const {
    return m_document != nullptr ? m_document->GetHost() : nullptr;
}

int CSkelvarView::ExecDialog(QDialog& dialog) {
    IDocumentHost* host = Host();
    return host != nullptr ? host->ExecDialog(dialog) : QDialog::Rejected;
}

// --- Insert commands ----------------------------------------------------------------------

void CSkelvarView::InsertControl(ControlKindId kind) {
    StartDrawingObject(ControlCatalogue()[static_cast<size_t>(kind)].create());
    m_armedKind = KindNumber(kind);
    setFocus(); // so that Escape reaches the armed canvas
}

bool CSkelvarView::IsArmedWith(ControlKindId kind) const {
    return m_drawPrototype != nullptr && m_drawingPending && m_armedKind == KindNumber(kind);
}

void CSkelvarView::ToggleMultiDraw() {
    CDiagramEditor::ToggleMultiDraw();
    m_armedKind = 0;
}

bool CSkelvarView::HasEntities() const {
    return m_container != nullptr && m_container->GetCount() > 0;
}

// --- Command routing ----------------------------------------------------------------------

bool CSkelvarView::OnCommand(int id) {
    // Every command, the view's or one the chain passes on (Save, Close),
    // sees the text being edited in place as typed.
    CommitTextEditor();
    if (ViewCommands().Run(id, *this)) {
        emit commandStateChanged();
        return true;
    }
    return CDiagramEditor::OnCommand(id);
}

bool CSkelvarView::OnUpdateCommand(int id, CCmdUI& state) {
    return ViewCommands().Update(id, *this, state) || CDiagramEditor::OnUpdateCommand(id, state);
}

// --- Snapshots ------------------------------------------------------------------------------

QImage CSkelvarView::RenderSnapshot() {
    if (m_document == nullptr) {
        return QImage();
    }
    QImage image = ::RenderSnapshot(*m_document->GetData());
    SelectionDropped();
    return image;
}

bool CSkelvarView::ExportSnapshotToPng() {
    const QImage image = RenderSnapshot();
    if (m_document == nullptr || !SnapshotWasMade(image)) {
        return false;
    }
    QString path = m_document->GetPathName().trimmed();
    if (path.isEmpty()) {
        IDocumentHost* host = Host();
        if (host == nullptr) {
            return false;
        }
        path = host->AskSavePath(m_document->GetTitle(), QStringLiteral("Skelvar Snapshot (*.png)")).trimmed();
        if (path.isEmpty()) {
            return false;
        }
    }
    const QString target = SnapshotPathFor(path);
    QString error;
    if (!SaveSnapshot(image, target, &error)) {
        // Saying nothing would let the user believe the picture exists.
        if (IDocumentHost* host = Host()) {
            host->ShowError(error);
        }
        return false;
    }
    emit statusMessage(QStringLiteral("Snapshot written to %1").arg(QDir::toNativeSeparators(target)));
    return true;
}

void CSkelvarView::CopySnapshotToClipboard() {
    const QImage image = RenderSnapshot();
    if (m_document != nullptr && SnapshotWasMade(image)) {
        QGuiApplication::clipboard()->setImage(image);
    }
}

bool CSkelvarView::SnapshotWasMade(const QImage& image) {
    if (!image.isNull()) {
        return true;
    }
    // Too large a picture is refused, never cut; the user learns why.
    if (IDocumentHost* host = Host()) {
        host->ShowError(SnapshotSizeProblem(MeasureSnapshot(*m_document->GetData())));
    }
    return false;
}

void CSkelvarView::SelectionDropped() {
    Redraw();
    emit commandStateChanged();
}

// --- Exchange through the clipboard ------------------------------------------------------

void CSkelvarView::ExportMockupToClipboard() {
    if (m_document == nullptr) {
        return;
    }
    const QString text = WriteEntitiesXml(*m_document->GetData(), false);
    if (text.isEmpty()) {
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    CExportMockupDlg dialog(this);
    ExecDialog(dialog);
}

void CSkelvarView::ImportMockup() {
    CImportMockupDlg dialog(this);
    ExecDialog(dialog);
}

bool CSkelvarView::ImportMockupText(const QString& text, QString* reason) {
    if (m_document == nullptr) {
        return false;
    }
    auto refuse = [reason](const QString& why) {
        if (reason != nullptr) {
            *reason = why;
        }
        return false;
    };
    if (text.trimmed().isEmpty()) {
        return refuse(QStringLiteral("Paste the XML text of a mockup first."));
    }
    // Read aside first, so that text without controls leaves the document
    // untouched and unmodified. The scratch list lives for the whole run:
    // the end of any container empties the entity clipboard.
    static CDiagramEntityList imported;
    imported.RemoveAll();
    bool wellFormed = false;
    try {
        wellFormed = ReadEntitiesXml(imported, text, false);
    } catch (const std::bad_alloc&) {
        imported.RemoveAll();
        return refuse(QStringLiteral("There is not enough memory to import the text."));
    }
    if (imported.GetCount() == 0) {
        return refuse(wellFormed ? QStringLiteral("The text holds no controls of a mockup.")
                                 : QStringLiteral("The text is not well-formed XML."));
    }
    CDiagramEntityList& entities = *m_document->GetData();
    // One undo step that takes exactly the imported controls away again.
    entities.Snapshot();
    {
        const CDiagramEntityList::ChangeBatch batch(entities);
        for (int i = 0; i < imported.GetCount(); ++i) {
            entities.Add(imported.GetAt(i)->CreateCopy());
        }
    }
    imported.RemoveAll();
    Redraw();
    emit commandStateChanged();
    return true;
}

// --- Printing ------------------------------------------------------------------------------

void CSkelvarView::FilePrint() {
    QPrinter own(QPrinter::HighResolution);
    QPrinter* shared = SharedPrinter();
    QPrinter& printer = shared != nullptr ? *shared : own;
    QPrintDialog dialog(&printer, this);
    if (ExecDialog(dialog) == QDialog::Accepted) {
        PrintTo(printer);
    }
}

void CSkelvarView::FilePrintDirect() {
    QPrinter own(QPrinter::HighResolution);
    QPrinter* shared = SharedPrinter();
    PrintTo(shared != nullptr ? *shared : own);
}

void CSkelvarView::FilePrintPreview() {
    QPrinter own(QPrinter::HighResolution);
    QPrinter* shared = SharedPrinter();
    QPrintPreviewDialog preview(shared != nullptr ? shared : &own, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) { PrintTo(*target); });
    ExecDialog(preview);
}

void CSkelvarView::PrintTo(QPrinter& printer) {
    if (m_document == nullptr) {
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (IDocumentHost* host = Host()) {
            host->ShowError(QStringLiteral("Cannot print \"%1\": the printer cannot be started.")
                                .arg(m_document->GetTitle()));
        }
        return;
    }
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    DrawPrintPage(painter, printer.resolution(), CSize(page.width(), page.height()));
    painter.end();
}

void CSkelvarView::DrawPrintPage(QPainter& painter, int deviceDpi, CSize printable) {
    if (m_document == nullptr) {
        return;
    }
    const QImage image = ::RenderSnapshot(*m_document->GetData(), kPrintMargin);
    SelectionDropped();
    const CSize extent(image.width() - kPrintMargin, image.height() - kPrintMargin);
    const PrintLayout layout = PrintLayoutFor(extent, deviceDpi, m_screenDpi, printable);
    // The whole image with its margin, so that border lines at the right and
    // bottom edges stay on the page.
    painter.drawImage(QRect(0, 0, layout.onPage.cx, layout.onPage.cy), image);
}
