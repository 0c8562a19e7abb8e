/*
 * Tests the view's export and import paths: PNG snapshots beside a saved mockup or at a path the
 * host supplies, clipboard snapshots, print drawing and PDF printing, and mockup XML sent to the
 * clipboard and read back through the import dialog. The fixture's host records save-path
 * questions, errors and dialog titles, and answers dialogs through answerDialog. Each test sets
 * host fields, runs a view command or method, then reads the host and the document. Several tests
 * also check that exports clear the selection and leave the document unmodified.
 */
#include "ViewFixture.h"

#include "view/ExportMockupDlg.h"
#include "view/ImportMockupDlg.h"
#include "view/ViewCommands.h"
#include "document/MockupFormat.h"
#include "editor/EditorCommandIds.h"
#include "model/DiagramClipboardHandler.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

// Types into the import dialog and presses Import, as a user would.
std::function<int(QDialog&)> ImportText(const QString& text, QString* problem = nullptr) {
    // The returned callable is meant for host.answerDialog and receives the dialog the view opens.
    return [text, problem](QDialog& dialog) {
        // A reference dynamic_cast throws std::bad_cast if the view opened some other dialog.
        auto& import = dynamic_cast<CImportMockupDlg&>(dialog);
        import.TextBox()->setPlainText(text);
        import.ApplyImport();
        if (problem != nullptr) {
            *problem = import.Problem();
        }
        // The result is Accepted only when ApplyImport accepted the text; otherwise the dialog's
        // result says it stayed open.
        return import.result();
    };
}

} // namespace

TEST_F(ViewTest, SnapshotOfASavedMockupGoesNextToItWithoutAsking) {
    QTemporaryDir dir;
    const QString mockup = dir.filePath(QStringLiteral("a.b.skelvar"));
    // Only the last suffix is replaced: a.b.skelvar becomes a.b.png, not a.png.
    const QString picture = dir.filePath(QStringLiteral("a.b.png"));
    Add(ControlKindId::Button, CRect(10, 10, 80, 30))->Select(true);
    ASSERT_TRUE(document.DoSave(mockup));
    QFile old(picture);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    ASSERT_TRUE(view->OnCommand(ID_EXPORT_SNAPSHOT_PNG));
    EXPECT_TRUE(host.savePathQuestions.isEmpty());
    // The three bytes of the old file are not an image, so reading back an 82 x 32 picture shows
    // that the snapshot replaced them.
    EXPECT_EQ(QImage(picture).size(), QSize(82, 32)) << "the old file is replaced";
    EXPECT_EQ(Entities().CountSelected(), 0);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(ViewTest, SnapshotOfANewMockupAsksAndAlwaysWritesPng) {
    QTemporaryDir dir;
    Add(ControlKindId::Button, CRect(10, 10, 80, 30));
    // The chosen path has surrounding spaces and a .jpg suffix; the test expects the spaces
    // dropped and the suffix changed so the file is written as pic.png.
    host.savePath = QStringLiteral("  %1  ").arg(dir.filePath(QStringLiteral("pic.jpg")));
    EXPECT_TRUE(view->ExportSnapshotToPng());
    // The fake host records each question as the suggested title and the filter, joined by a bar.
    EXPECT_EQ(host.savePathQuestions, QStringList{QStringLiteral("Skelvar1|Skelvar Snapshot (*.png)")});
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("pic.png"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("pic.jpg"))));

    // An empty save path is how the fake host answers as if the chooser was cancelled.
    host.savePath.clear(); // cancelled
    EXPECT_FALSE(view->ExportSnapshotToPng());
    // Cancelling writes nothing and reports no error, so the folder still holds only pic.png.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(ViewTest, SnapshotThatCannotBeWrittenIsReported) {
    QTemporaryDir dir;
    Add(ControlKindId::Button, CRect(10, 10, 80, 30));
    // The folders in this path do not exist, so the write fails and the error must name the path.
    const QString target = dir.filePath(QStringLiteral("missing/folder/pic.png"));
    host.savePath = target;
    EXPECT_FALSE(view->ExportSnapshotToPng());
    ASSERT_EQ(host.errors.size(), 1);
    EXPECT_TRUE(host.errors[0].contains(target)) << host.errors[0].toStdString();
}

TEST_F(ViewTest, SnapshotOnTheClipboardHasTheSnapshotsExactSize) {
    Add(ControlKindId::Button, CRect(0, 0, 1, 1));
    Entities().GetAt(0)->SetRect(100, 50, 190.7, 120);
    Entities().GetAt(0)->Select(true);
    ASSERT_TRUE(view->OnCommand(ID_EXPORT_SNAPSHOT_CLIPBOARD));
    const QImage image = QGuiApplication::clipboard()->image();
    EXPECT_EQ(image.size(), QSize(192, 122));
    // Pixel (10, 10) lies outside the control and must be white, and the clipboard image carries
    // no alpha channel.
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_EQ(Entities().CountSelected(), 0);
}

TEST_F(ViewTest, PrintedPageShowsTheWholeMockupScaled) {
    Add(ControlKindId::Button, CRect(100, 50, 190, 120))->Select(true);
    // A 192 dpi device from a 96 dpi screen doubles the picture: 196 x 126.
    view->OnInitialUpdate();
    QImage page(400, 300, QImage::Format_RGB32);
    page.fill(Qt::gray);
    {
        QPainter painter(&page);
        // Passing twice the screen's logical dpi doubles the picture on the page, as worked out in
        // the comment above.
        view->DrawPrintPage(painter, 2 * view->logicalDpiX(), CSize(400, 300));
    }
    EXPECT_EQ(page.pixel(100, 60), qRgb(255, 255, 255)) << "above and left of the control";
    EXPECT_EQ(page.pixel(201, 170), qRgb(0, 0, 0)) << "the button's left border, doubled";
    EXPECT_EQ(page.pixel(380, 200), qRgb(255, 255, 255)) << "the margin right of the border is printed";
    // The page was filled with gray first, so gray at this point shows that nothing was drawn past
    // the picture.
    EXPECT_EQ(page.pixel(395, 200), QColor(Qt::gray).rgb()) << "nothing beyond the picture";
    EXPECT_EQ(Entities().CountSelected(), 0);
}

TEST_F(ViewTest, PrintingToPdfGivesOnePage) {
    QTemporaryDir dir;
    Add(ControlKindId::Button, CRect(10, 10, 80, 30));
    // The data grid reaches far beyond one sheet, yet the output must still be a single page.
    Add(ControlKindId::DataGrid, CRect(10, 40, 2000, 3000));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("m.pdf")));
    view->PrintTo(printer);
    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Counting "/Type /Page" followed by a newline or a space leaves out "/Type /Pages", so the
    // sum is the number of page objects.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1) << "one page";
    EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(ViewTest, PrintCommandsGoThroughTheHost) {
    // Each print command must open exactly one dialog through the host; the titles are cleared
    // before each one.
    for (const int id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
        host.dialogTitles.clear();
        ASSERT_TRUE(view->OnCommand(id));
        EXPECT_EQ(host.dialogTitles.size(), 1) << id;
    }
}

TEST_F(ViewTest, ExportMockupPutsTheTextOnTheClipboardThenConfirms) {
    Add(ControlKindId::Button, CRect(10, 10, 82, 32));
    document.SetModifiedFlag(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QString clipboardWhenShown;
    host.answerDialog = [&](QDialog& dialog) {
        // The clipboard is read while the dialog is showing, which proves the text was placed
        // there before the confirmation appeared.
        clipboardWhenShown = QGuiApplication::clipboard()->text();
        return dynamic_cast<CExportMockupDlg*>(&dialog) != nullptr ? QDialog::Accepted : QDialog::Rejected;
    };
    ASSERT_TRUE(view->OnCommand(ID_EXPORT_MOCKUP));
    EXPECT_EQ(host.dialogTitles, QStringList{QStringLiteral("Mockup Exported to Clipboard")});
    // The clipboard holds the same XML that WriteEntitiesXml produces for the current controls
    // with false as its second argument.
    EXPECT_EQ(clipboardWhenShown, WriteEntitiesXml(Entities(), false));
    EXPECT_TRUE(CExportMockupDlg::MessageText().contains("\"Import Mockup\""));
    EXPECT_FALSE(document.IsModified());
}

TEST_F(ViewTest, ImportOfTheExportDoublesEveryControlInItsTwinsGroup) {
    // The third argument puts the button and the check box in group 7, while the edit stays
    // ungrouped.
    Add(ControlKindId::Button, CRect(10, 10, 82, 32), 7);
    Add(ControlKindId::CheckBox, CRect(10, 40, 90, 54), 7);
    Add(ControlKindId::Edit, CRect(100, 10, 190, 30));
    document.SetModifiedFlag(false);
    const QString text = WriteEntitiesXml(Entities(), false);

    host.answerDialog = ImportText(text);
    ASSERT_TRUE(view->OnCommand(ID_IMPORT_MOCKUP));
    // The three imports are appended after the three originals in the same order, so the twin of
    // control i is at index i + 3.
    ASSERT_EQ(Entities().GetCount(), 6);
    for (int i = 0; i < 3; ++i) {
        const CDiagramEntity* original = Entities().GetAt(i);
        const CDiagramEntity* twin = Entities().GetAt(i + 3);
        EXPECT_EQ(twin->GetKindName(), original->GetKindName());
        EXPECT_EQ(twin->GetRect(), original->GetRect());
        EXPECT_EQ(twin->GetGroup(), original->GetGroup());
        EXPECT_FALSE(twin->IsSelected());
    }
    EXPECT_TRUE(document.IsModified());
    Entities().GetAt(0)->Select(true);
    // The twins share their originals' group, so selecting the first button also selects its
    // imported twin.
    EXPECT_TRUE(Entities().GetAt(3)->IsSelected()) << "selecting one selects its twin";

    // One undo takes exactly the imported controls away again.
    view->OnCommand(ID_EDIT_UNDO);
    // After undo only the three original controls remain.
    EXPECT_EQ(Entities().GetCount(), 3);
}

TEST_F(ViewTest, ImportIntoANewDocumentReproducesTheMockup) {
    Add(ControlKindId::Button, CRect(10, 10, 82, 32));
    Add(ControlKindId::Tree, CRect(10, 40, 110, 130));
    const QString text = WriteEntitiesXml(Entities(), false);

    CSkelvarDoc other;
    other.SetHost(&host);
    other.OnNewDocument();
    std::unique_ptr<CSkelvarView> otherView = MakeView(other);
    ASSERT_TRUE(otherView->ImportMockupText(text));
    // Writing the imported document back gives exactly the exported text.
    EXPECT_EQ(WriteEntitiesXml(*other.GetData(), false), text);
    EXPECT_TRUE(other.IsModified());
}

TEST_F(ViewTest, ImportWithoutControlsKeepsTheDialogAndTheDocument) {
    Add(ControlKindId::Button, CRect(10, 10, 80, 30));
    // The snapshot gives one undo step, and the undo count must stay at one after each rejected
    // import.
    Entities().Snapshot();
    document.SetModifiedFlag(false);
    // The inputs are empty, only whitespace, broken XML, and well-formed XML with a root the
    // importer does not read.
    const char* texts[] = {"", "   \n", "this is not XML <", "<other><thing/></other>"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        QString problem;
        int result = -1;
        host.answerDialog = [&](QDialog& dialog) {
            result = ImportText(QString::fromUtf8(text), &problem)(dialog);
            // The dialog keeps the text as it was typed, so the user can correct it.
            EXPECT_EQ(static_cast<CImportMockupDlg&>(dialog).TextBox()->toPlainText(), QString::fromUtf8(text));
            return result;
        };
        view->OnCommand(ID_IMPORT_MOCKUP);
        EXPECT_FALSE(problem.isEmpty());
        EXPECT_NE(result, QDialog::Accepted) << "the dialog stays open";
        EXPECT_EQ(Entities().GetCount(), 1);
        EXPECT_FALSE(document.IsModified());
        EXPECT_EQ(Entities().GetUndoCount(), 1);
    }
}

TEST_F(ViewTest, ImportSkipsUnknownKindsButKeepsTheKnownOnes) {
    const QString text = QStringLiteral(
        "<skelvar><controls>"
        "<control type=\"NoSuchKind\" left=\"0\" top=\"0\" width=\"10\" height=\"10\" group=\"0\"/>"
        "<control type=\"Button\" left=\"5\" top=\"5\" width=\"72\" height=\"22\" group=\"0\">"
        "<properties><text>OK</text></properties></control>"
        "</controls></skelvar>");
    // The unknown type is skipped, so the import still succeeds with just the button and its text.
    ASSERT_TRUE(view->ImportMockupText(text));
    ASSERT_EQ(Entities().GetCount(), 1);
    EXPECT_EQ(Entities().GetAt(0)->GetText(), "OK");
}

TEST(ImportMockupDlgTest, EnterInTheTextBoxIsALineBreak) {
    CSkelvarDoc document;
    document.OnNewDocument();
    CSkelvarView view(&document);
    CImportMockupDlg dialog(&view);
    dialog.show();
    QTest::keyClicks(dialog.TextBox(), QStringLiteral("a"));
    // Return in the text box inserts a line break instead of pressing a dialog button, so the
    // dialog stays visible and nothing is imported.
    QTest::keyClick(dialog.TextBox(), Qt::Key_Return);
    QTest::keyClicks(dialog.TextBox(), QStringLiteral("b"));
    EXPECT_EQ(dialog.TextBox()->toPlainText(), "a\nb");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(document.GetData()->GetCount(), 0);
}

TEST_F(ViewTest, ExportsImportsAndASecondWindowLeaveTheEntityClipboardAlone) {
    Add(ControlKindId::Button, CRect(10, 10, 82, 32))->Select(true);
    view->OnCommand(ID_EDIT_COPY);
    CDiagramClipboardHandler* clipboard = Entities().GetClipboardHandler();
    // One copied control gives a paste count of one; the later operations must not change it.
    ASSERT_EQ(clipboard->GetPasteCount(), 1);

    view->OnCommand(ID_EXPORT_SNAPSHOT_CLIPBOARD);
    QImage page(100, 100, QImage::Format_RGB32);
    QPainter painter(&page);
    view->DrawPrintPage(painter, 96, CSize(100, 100));
    painter.end();
    view->ImportMockupText(WriteEntitiesXml(Entities(), false));
    // A second view is created and destroyed at once, and that must not touch the shared entity
    // clipboard either.
    MakeView(document).reset();
    EXPECT_EQ(clipboard->GetPasteCount(), 1);
}
