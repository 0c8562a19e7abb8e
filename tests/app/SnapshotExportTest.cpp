/*
 * Tests snapshot rendering and PNG export. It covers the picture's size and pixels, and the state
 * of the list after rendering. It also checks the PNG path derived from a mockup path, and the
 * command-line export's exit codes for good, absent, broken and unwritable input.
 */
#include "app/HeadlessExport.h"
#include "app/SnapshotExport.h"
#include "controls/ControlCatalogue.h"
#include "model/DiagramEntity.h"
#include "model/DiagramEntityList.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
    // The picture spans from the origin to the extent plus two. The fractional right edge 190.7
    // yields a width of 192, and the bottom 120 yields a height of 122.
    CDiagramEntity* button = AddButton(container, 100, 50, 190.7, 120);
    // Selection, virtual size and a clean modified flag are set first. Rendering must then drop
    // the selection while keeping the virtual size and the unmodified flag.
    button->Select(true);
    container.SetVirtualSize(CSize(640, 480));
    container.SetModified(false);

    const QImage snapshot = RenderSnapshot(container);
    EXPECT_EQ(snapshot.size(), QSize(192, 122));
    EXPECT_EQ(snapshot.pixel(10, 10), qRgb(255, 255, 255)); // white above and left of the control
    // Column 100 is the button's left edge, so its border shows black there.
    EXPECT_EQ(snapshot.pixel(100, 80), qRgb(0, 0, 0)); // the button's left border
    EXPECT_FALSE(button->IsSelected());
    EXPECT_EQ(container.GetVirtualSize(), CSize(640, 480));
    EXPECT_FALSE(container.IsModified());
}

TEST(SnapshotExportTest, EmptyMockupIsTwoByTwoWhite) {
    CDiagramEntityList container;
    const QImage snapshot = RenderSnapshot(container);
    // With no controls the picture is only the two-pixel margin, all white.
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
    // The trailing-slash row shows that the last named folder supplies the base name, with its
    // suffix dropped.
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
        // A single 72 by 22 button at the origin, so with the margin the exported PNG is 74 by 24.
        file.write("<skelvar version=\"1.0\" encoding=\"UTF-8\"><controls><control type=\"Button\" left=\"0\" "
                   "top=\"0\" width=\"72\" height=\"22\" group=\"0\"><properties><text>OK</text></properties>"
                   "</control></controls></skelvar>");
    }
    // An empty output path writes the PNG next to the mockup with its suffix changed, and exit
    // code zero means success.
    EXPECT_EQ(ExportPngFromCommandLine(mockup, QString()), 0);
    EXPECT_EQ(QImage(dir.filePath("m.png")).size(), QSize(74, 24));

    // Each failure returns non-zero: a mockup that does not exist here, an output folder that does
    // not exist in the next call, and a truncated file below.
    EXPECT_NE(ExportPngFromCommandLine(dir.filePath("missing.skelvar"), QString()), 0);
    EXPECT_NE(ExportPngFromCommandLine(mockup, dir.filePath("no/such/folder/x.png")), 0);
    {
        QFile file(dir.filePath("broken.skelvar"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<skelvar><controls><control");
    }
    EXPECT_NE(ExportPngFromCommandLine(dir.filePath("broken.skelvar"), QString()), 0);
}
