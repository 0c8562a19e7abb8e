#include "controls/ControlPainting.h"
#include "platform/PainterDC.h"
#include "platform/RecordingDC.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(ControlPaintingTest, CaptionWidthIsExactUpToTheRoom) {
    // Long captions are measured only as far as their room reaches. Narrow
    // letters under accents take less than a pixel per code unit, so the
    // measuring must go on past a unit per pixel of room.
    const QString captions[] = {
        QStringLiteral("File"),
        QStringLiteral("Lorem ipsum dolor sit amet, ").repeated(700),
        QStringLiteral("i\u0301\u0300\u0302\u0323").repeated(4000),
    };
    QImage image(10, 10, QImage::Format_RGB32);
    CPainterDC painter(&image);
    CRecordingDC recording;
    for (const QString& caption : captions) {
        for (const int room : {0, 40, 400, 4000}) {
            SCOPED_TRACE(testing::Message() << caption.left(8).toStdString() << ", room " << room);
            const int whole = painter.GetTextExtent(caption).cx;
            const int width = CaptionWidth(&painter, caption, room);
            if (whole < room) {
                EXPECT_EQ(width, whole);
            } else {
                EXPECT_GE(width, room);
            }
            // The recording surface logs hidden items at their exact places.
            EXPECT_EQ(CaptionWidth(&recording, caption, room), recording.GetTextExtent(caption).cx);
        }
    }
}
