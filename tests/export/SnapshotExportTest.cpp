/*
 * Exercises picture export from a mockup: rendering a container to an image, deriving the output
 * path from the mockup's path, the command-line exports for one or many files, and the limits on
 * picture size. Rendering must leave the model untouched, so selection, virtual size, the modified
 * flag and the saved bytes all stay as they were. The single and batch command-line exports report
 * failure with a nonzero result, and the batch export still writes every file it can.
 */
#include "export/HeadlessExport.h"
#include "export/SnapshotExport.h"
#include "controls/ControlCatalogue.h"
#include "document/SkelvarDoc.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds the button from a record by its kind name, the same way a loaded mockup creates its
// controls.
CDiagramEntity* AddButton(CDiagramEntityList& container, double l, double t, double r, double b) {
    EntityRecord record;
    record.kindName = QStringLiteral("Button");
    record.text = QStringLiteral("OK");
    record.left = l;
    record.top = t;
    record.right = r;
    record.bottom = b;
    CDiagramEntity* entity = CreateEntityForKind(record);
    container.Add(entity);
    return entity;
}

} // namespace

TEST(SnapshotExportTest, PictureCoversTheExtentPlusTwoFromTheOrigin) {
    CDiagramEntityList container;
    // The right edge 190.7 is fractional, so the picture's width has to be rounded from it.
    CDiagramEntity* button = AddButton(container, 100, 50, 190.7, 120);
    button->Select(true);
    container.SetVirtualSize(CSize(640, 480));
    container.SetModified(false);

    const QImage snapshot = RenderSnapshot(container);
    // The picture runs from the origin, not from the control's top-left corner: edges at 190.7 and
    // 120 give 192 x 122.
    EXPECT_EQ(snapshot.size(), QSize(192, 122));
    EXPECT_EQ(snapshot.pixel(10, 10), qRgb(255, 255, 255)); // white above and left of the control
    EXPECT_EQ(snapshot.pixel(100, 80), qRgb(0, 0, 0)); // the button's left border
    // The snapshot is drawn without selection markers, and the entity is left unselected
    // afterwards.
    EXPECT_FALSE(button->IsSelected());
    EXPECT_EQ(container.GetVirtualSize(), CSize(640, 480));
    // Rendering must not mark the mockup as changed or alter its virtual size.
    EXPECT_FALSE(container.IsModified());
}

TEST(SnapshotExportTest, EmptyMockupIsTwoByTwoWhite) {
    CDiagramEntityList container;
    const QImage snapshot = RenderSnapshot(container);
    // With no controls the extent is zero, so only the margin of two remains.
    EXPECT_EQ(snapshot.size(), QSize(2, 2));
    EXPECT_EQ(snapshot.pixel(1, 1), qRgb(255, 255, 255));
}

TEST(SnapshotExportTest, PathKeepsFolderAndBaseName) {
    struct Row {
        const char* path;
        const char* expected;
    };
    const Row rows[] = {
        {"/work/Login.skelvar", "/work/Login.png"},
        {"/m/a.b.skelvar", "/m/a.b.png"},
        {"/m/pic.jpg", "/m/pic.png"},
        {"/m/noext", "/m/noext.png"},
        {"/m/dir.d/", "/m/dir.png"},
        {"plain.skelvar", "plain.png"}, // the current folder, never the root
    };
    // The folder and the base name up to the last dot are kept, and the extension is replaced by
    // png.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(SnapshotPathFor(QString::fromLatin1(row.path)), QString::fromLatin1(row.expected));
    }
}

TEST(SnapshotExportTest, HeadlessExportWritesThePictureOrFailsCleanly) {
    QTemporaryDir dir;
    const QString mockup = dir.filePath("m.skelvar");
    {
        QFile file(mockup);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<skelvar version=\"1.0\" encoding=\"UTF-8\"><controls><control type=\"Button\" left=\"0\" "
                   "top=\"0\" width=\"72\" height=\"22\" group=\"0\"><properties><text>OK</text></properties>"
                   "</control></controls></skelvar>");
    }
    // An empty output path places the picture beside the mockup, as m.png.
    EXPECT_EQ(ExportPngFromCommandLine(mockup, QString()), 0);
    // A 72 x 22 button at the origin plus the margin of two makes 74 x 24.
    EXPECT_EQ(QImage(dir.filePath("m.png")).size(), QSize(74, 24));

    EXPECT_NE(ExportPngFromCommandLine(dir.filePath("missing.skelvar"), QString()), 0);
    // A missing output folder is reported as a failure rather than created.
    EXPECT_NE(ExportPngFromCommandLine(mockup, dir.filePath("no/such/folder/x.png")), 0);
    {
        QFile file(dir.filePath("broken.skelvar"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Truncated XML must fail to load and give a nonzero result.
        file.write("<skelvar><controls><control");
    }
    EXPECT_NE(ExportPngFromCommandLine(dir.filePath("broken.skelvar"), QString()), 0);
}

TEST(SnapshotExportTest, TooLargePicturesAreRefusedWithTheirSizeAndNothingIsWritten) {
    struct Row {
        const char* name;
        double right, bottom;
        int scale;
        const char* size; // as the message gives it; null: allowed
    };
    const Row rows[] = {
        {"largest side", 32765, 10, 1, nullptr},
        {"one pixel too wide", 32766, 10, 1, "32768 x 12"},
        {"too tall", 10, 40000, 1, "12 x 40002"},
        {"too many pixels in all", 30000, 30000, 1, "30002 x 30002"},
        {"too large only when scaled", 12000, 100, 3, "36006 x 306"},
    };
    QTemporaryDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDiagramEntityList container;
        AddButton(container, row.right - 5, row.bottom - 5, row.right, row.bottom);
        const QString path = dir.filePath("big.png");
        QString error;
        const bool written = ExportSnapshot(container, path, SnapshotFormat::Png, row.scale, &error);
        if (row.size == nullptr) {
            EXPECT_TRUE(written) << error.toStdString();
            EXPECT_FALSE(RenderSnapshot(container, kSnapshotMargin, row.scale).isNull());
            QFile::remove(path);
            continue;
        }
        EXPECT_FALSE(written);
        // RenderSnapshot signals the refusal with a null image instead of allocating the picture.
        EXPECT_TRUE(RenderSnapshot(container, kSnapshotMargin, row.scale).isNull());
        EXPECT_TRUE(error.contains(QString::fromLatin1(row.size))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("32767"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("268435456"))) << error.toStdString();
        EXPECT_FALSE(QFile::exists(path));
        for (const SnapshotFormat format : {SnapshotFormat::Pdf, SnapshotFormat::Svg}) {
            // Vector formats fail at scale 1 for these extents, yet succeed for the scale 3 row,
            // whose unscaled extent fits.
            EXPECT_EQ(ExportSnapshot(container, path, format, 1), row.scale == 1 ? false : true);
            QFile::remove(path);
        }
    }
}

TEST(SnapshotExportTest, BatchExportWritesTheGoodMockupsAndFailsForTheBadOnes) {
    QTemporaryDir dir;
    const QByteArray good = "<skelvar version=\"1.0\" encoding=\"UTF-8\"><controls><control type=\"Button\" left=\"0\" "
                            "top=\"0\" width=\"72\" height=\"22\" group=\"0\"><properties><text>OK</text></properties>"
                            "</control></controls></skelvar>";
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QDir(dir.path()).mkdir("sub");
    // The list mixes a good file, a broken one, a missing one, a second good one and a file in a
    // subfolder whose base name a clashes with the first.
    const QStringList mockups = {write("a.skelvar", good), write("broken.skelvar", "<skelvar><controls"),
                                 dir.filePath("missing.skelvar"), write("b.skelvar", good),
                                 write("sub/a.skelvar", good)};
    const QString out = dir.filePath("out/pictures");
    // The result is nonzero because some inputs failed, yet the good ones are still written; the
    // output folder did not exist beforehand.
    EXPECT_NE(ExportMockupsFromCommandLine(mockups, SnapshotFormat::Svg, 1, out), 0);
    EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList{"a.svg", "b.svg"}))
        << "the bad files and the second a.skelvar are reported, the others written";

    // With an empty output folder, each PDF is written next to its own mockup.
    EXPECT_EQ(ExportMockupsFromCommandLine({mockups[0], mockups[3]}, SnapshotFormat::Pdf, 1, QString()), 0);
    EXPECT_TRUE(QFile::exists(dir.filePath("a.pdf")));
    EXPECT_TRUE(QFile::exists(dir.filePath("b.pdf")));
    EXPECT_EQ(ExportPngFromCommandLine(mockups[0], dir.filePath("x.png"), 2), 0);
    // At scale 2, (72 + 2) * 2 = 148 and (22 + 2) * 2 = 48.
    EXPECT_EQ(QImage(dir.filePath("x.png")).size(), QSize(148, 48));
}

TEST(SnapshotExportTest, ExamplesSaveUnchangedAfterTheyAreDrawn) {
    QTemporaryDir dir;
    const QDir examples(QStringLiteral(SKELVAR_SOURCE_DIR "/examples"));
    const QStringList files = examples.entryList({QStringLiteral("*.skelvar")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        QFile original(examples.filePath(file));
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        CSkelvarDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(original.fileName()));
        EXPECT_FALSE(RenderSnapshot(*doc.GetData()).isNull());
        ASSERT_TRUE(doc.DoSave(dir.filePath(file)));
        QFile saved(dir.filePath(file));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        // Comparing the bytes confirms that drawing changed nothing the document saves.
        EXPECT_EQ(saved.readAll(), original.readAll());
    }
}
