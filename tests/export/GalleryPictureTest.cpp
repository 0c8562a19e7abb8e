// The gallery shows every kind of control; its snapshot, drawn through the
// real painter surface, must stay exactly the picture kept beside this test.
// Faster drawing must not change a single pixel. Run with
// SKELVAR_UPDATE_PICTURES=1 to write the reference anew, and only for an
// intended change of a picture.
#include "export/SnapshotExport.h"
#include "document/SkelvarDoc.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

const QString kGallery = QStringLiteral(SKELVAR_SOURCE_DIR "/examples/gallery.skelvar");
const QString kReference = QStringLiteral(SKELVAR_SOURCE_DIR "/tests/export/reference/gallery.png");

// The first pixel where two pictures of the same size differ, and how many do.
struct Difference {
    QPoint first{-1, -1};
    qint64 count = 0;
};

Difference Compare(const QImage& a, const QImage& b) {
    Difference difference;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (difference.count++ == 0) {
                    difference.first = QPoint(x, y);
                }
            }
        }
    }
    return difference;
}

} // namespace

TEST(GalleryPictureTest, SnapshotMatchesTheReferencePicture) {
    CSkelvarDoc document;
    ASSERT_TRUE(document.OnOpenDocument(kGallery));
    const QImage picture = RenderSnapshot(*document.GetData()).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    if (qEnvironmentVariableIntValue("SKELVAR_UPDATE_PICTURES") == 1) {
        ASSERT_TRUE(picture.save(kReference, "PNG"));
    }

    const QImage reference = QImage(kReference).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(reference.isNull()) << "no reference picture; run with SKELVAR_UPDATE_PICTURES=1";
    ASSERT_EQ(picture.size(), reference.size());
    const Difference difference = Compare(picture, reference);
    if (difference.count > 0) {
        const QString actual = QDir::temp().filePath(QStringLiteral("gallery-actual.png"));
        picture.save(actual, "PNG");
        ADD_FAILURE() << difference.count << " pixels differ, the first at (" << difference.first.x() << ", "
                      << difference.first.y() << "); the picture drawn now is " << actual.toStdString();
    }
}
