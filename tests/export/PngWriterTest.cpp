/*
 * Checks that the PNG writer's output decodes back to the very pixels it was given, both through
 * the one-call Write and through the Begin, Append and Finish sequence fed with separately encoded
 * bands of rows. It also checks that the writer refuses bands whose rows do not add up to the
 * declared height, refuses a device it cannot write to, and keeps its length and Adler-32
 * arithmetic correct past 2^31 bytes.
 */
#include "export/PngWriter.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <vector>
#include <zlib.h>

namespace {

// White with a few black frames and grey runs, like a mockup, with noise in
// one corner so that no filter turns everything into zeros.
QImage Picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A fixed seed makes the noise, and so every run's picture, the same.
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x % 13 == 0 || y % 11 == 0) {
                image.setPixel(x, y, qRgb(0, 0, 0));
            } else if ((x + y) % 17 < 3) {
                image.setPixel(x, y, qRgb(192, 192, 192));
            } else if (x < width / 4 && y < height / 4) {
                // OR-ing in 0xFF000000 makes each noisy pixel fully opaque, so it survives the
                // RGB32 round trip unchanged.
                image.setPixel(x, y, random.generate() | 0xFF000000u);
            }
        }
    }
    return image;
}

QImage Decoded(const QByteArray& png) {
    // Converting to RGB32 lets the decoded image compare equal to the RGB32 source with
    // operator==.
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

QImage RowsOf(const QImage& image, int top, int rows) {
    return image.copy(0, top, image.width(), rows);
}

} // namespace

TEST(PngWriterTest, DecodesToExactlyThePicture) {
    struct Row {
        const char* name;
        int width;
        int height;
    };
    // The sizes cover single rows and columns, widths that are not a multiple of anything round,
    // and a height of 4000 that spans several bands.
    const Row rows[] = {
        {"one pixel", 1, 1},
        {"one pixel wide", 1, 300},
        {"one row", 257, 1},
        {"more than a band of rows", 300, 4000},
        {"mixed", 121, 97},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QImage picture = Picture(row.width, row.height);
        QBuffer buffer;
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(CPngWriter::Write(picture, buffer));
        EXPECT_EQ(Decoded(buffer.data()), picture);
    }
}

TEST(PngWriterTest, BandsOfAnyHeightJoinIntoOnePicture) {
    const QImage picture = Picture(50, 40);
    const std::vector<int> bandRows = {1, 7, 3, 20, 9};
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    CPngWriter writer(buffer, picture.width(), picture.height());
    ASSERT_TRUE(writer.Begin());
    int top = 0;
    // Only the fifth band is flagged as last; the heights 1 + 7 + 3 + 20 + 9 add up to exactly the
    // 40 rows of the picture.
    for (size_t i = 0; i < bandRows.size(); ++i) {
        ASSERT_TRUE(writer.Append(CPngWriter::EncodeBand(RowsOf(picture, top, bandRows[i]), i + 1 == bandRows.size())));
        top += bandRows[i];
    }
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(Decoded(buffer.data()), picture);
}

TEST(PngWriterTest, RefusesBandsThatDoNotMakeThePicture) {
    const QImage picture = Picture(20, 10);
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    {
        CPngWriter writer(buffer, 20, 10);
        ASSERT_TRUE(writer.Begin());
        ASSERT_TRUE(writer.Append(CPngWriter::EncodeBand(RowsOf(picture, 0, 6), false)));
        EXPECT_FALSE(writer.Finish()) << "four rows and the end of the stream are missing";
        // After six rows, another six flagged as last would make 12 of the declared 10, so Append
        // must fail instead of writing them.
        EXPECT_FALSE(writer.Append(CPngWriter::EncodeBand(RowsOf(picture, 0, 6), true))) << "two rows too many";
    }
    {
        CPngWriter writer(buffer, 20, 10);
        ASSERT_TRUE(writer.Begin());
        // Five rows flagged as last end the stream at half the declared height.
        ASSERT_TRUE(writer.Append(CPngWriter::EncodeBand(RowsOf(picture, 0, 5), true)));
        EXPECT_FALSE(writer.Append(CPngWriter::EncodeBand(RowsOf(picture, 5, 5), true))) << "after the last band";
        // Finish fails because only 5 of the 10 rows arrived before the stream was closed.
        EXPECT_FALSE(writer.Finish());
    }
}

TEST(PngWriterTest, ReportsADeviceThatRefusesTheBytes) {
    QBuffer closed;
    // The buffer was never opened, so the very first write fails.
    EXPECT_FALSE(CPngWriter::Write(Picture(10, 10), closed));
    QBuffer readOnly;
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    EXPECT_FALSE(CPngWriter::Write(Picture(10, 10), readOnly));
}

TEST(PngWriterTest, LengthsAndChecksumsPassTwoGigabytes) {
    // The largest picture allowed holds about 0.8 GB of filtered bytes; at
    // three bytes a pixel a side of 32767 passes 2^31 bytes at 21,846 rows.
    EXPECT_EQ(CPngWriter::FilteredLength(32767, 21846), qint64(98302) * 21846);
    EXPECT_GT(CPngWriter::FilteredLength(32767, 21846), qint64(1) << 31);

    // The Adler-32 of n zero bytes is 1 + (n mod 65521) * 65536.
    const auto zeros = [](qint64 n) { return quint32(1 + (n % 65521) * 65536); };
    const qint64 first = (qint64(1) << 31) + 5;
    const qint64 second = (qint64(1) << 32) + 7;
    // Both lengths exceed 32 bits' worth of signed range, so combining the two checksums must not
    // overflow the length arithmetic.
    EXPECT_EQ(CPngWriter::CombineAdler(zeros(first), zeros(second), second), zeros(first + second));
    std::vector<unsigned char> bytes(1000, 0);
    // zlib's own adler32 confirms the formula on a small run before it is trusted for lengths too
    // large to hash here.
    EXPECT_EQ(zeros(1000), adler32(1, bytes.data(), uInt(bytes.size())));
}
