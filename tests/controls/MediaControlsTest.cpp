/*
 * Checks how the media controls draw. Most tests compare the call log of a recording device
 * context with expected strings; a few paint onto a QImage and inspect pixels. DrawnLog clears the
 * recorder before each Draw, so one CRecordingDC serves several rows and zooms. After each draw,
 * ExpectOutlineAndFillSelected requires the black 2-pixel outline pen and white fill brush to be
 * selected again; the street-map test also checks the shared pen and brush globals. The last tests
 * check that icons 332 to 339 load as 16x16 black-on-transparent pictures and that the playback
 * icons reach real pixels.
 */
#include "controls/ControlCatalogue.h"
#include "controls/DrawingKit.h"
#include "controls/MediaControls.h"
#include "model/EntityRecord.h"
#include "platform/Icon.h"
#include "platform/PainterDC.h"
#include "platform/RecordingDC.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each control must leave this pen and brush selected, so the next control drawn on the same DC
// starts from the same state. A control that leaves a coloured pen or brush behind fails here even
// if its own log is right.
void ExpectOutlineAndFillSelected(const CDC& dc) {
    EXPECT_EQ(dc.GetPenState(), (LOGPEN{PS_SOLID, 2, 0x000000}));
    EXPECT_EQ(dc.GetBrushState(), (LOGBRUSH{BS_SOLID, 0xFFFFFF}));
}

// Clearing first means the returned list holds only this Draw's calls, even when the same recorder
// already served an earlier row or zoom.
QStringList DrawnLog(CDiagramEntity& entity, CRecordingDC& dc, double zoom = 1.0) {
    dc.ClearLog();
    entity.Draw(&dc, zoom);
    return dc.Log();
}

// A gray level below 96 counts as ink, so pale antialiased edges near white do not.
bool IsInk(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 96;
}

QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

// The expected diagonals end at 99 and 89, one pixel inside the frame's right and bottom edges at
// 100 and 90.
TEST(MediaControlsTest, ImageIsAFrameCrossedByItsDiagonals) {
    CDiagramImage image;
    image.SetRect(10, 20, 100, 90);
    CRecordingDC dc;
    const QStringList expected = {
        "Rectangle 10 20 100 90 pen 000000 2 brush FFFFFF",
        "Line 10 20 99 89 pen 000000 2",
        "Line 99 20 10 89 pen 000000 2",
    };
    EXPECT_EQ(DrawnLog(image, dc), expected);
    ExpectOutlineAndFillSelected(dc);
}

// Both legs meet the bottom row 89 a tenth of the width in from each side: 110 / 10 = 11 and 110 -
// 11 = 99. The head, eyes and smile are drawn after the legs, so the head covers the legs' upper
// ends.
TEST(MediaControlsTest, WebcamHeadOnTwoLegs) {
    CDiagramWebcam webcam;
    webcam.SetRect(0, 0, 110, 90);
    CRecordingDC dc;
    const QStringList expected = {
        "Rectangle 0 0 110 90 pen 000000 2 brush FFFFFF",
        "Line 11 89 44 45 pen 000000 2",
        "Line 99 89 66 45 pen 000000 2",
        "Ellipse 27 9 83 68 pen 000000 2 brush FFFFFF",
        "Ellipse 41 28 45 32 pen 000000 2 brush FFFFFF",
        "Ellipse 69 28 73 32 pen 000000 2 brush FFFFFF",
        "Arc 34 16 76 61 37 49 72 49 pen 000000 2",
    };
    EXPECT_EQ(DrawnLog(webcam, dc), expected);
    ExpectOutlineAndFillSelected(dc);
}

// Log colours are COLORREF values in blue-green-red order, so 00FF00 is green and 00FFFF is
// yellow.
TEST(MediaControlsTest, StreetMapParkAndRoadsThenBlackAndWhiteAgain) {
    CDiagramStreetMap map;
    map.SetRect(0, 0, 160, 140);
    CRecordingDC dc;
    const QStringList expected = {
        "Rectangle 0 0 160 140 pen 000000 2 brush EFEFF7",
        "Rectangle 96 84 128 112 pen 00FF00 2 brush 00FF00",
        // white roads, a = 83 and b = 90
        "Line 83 136 83 70 pen FFFFFF 4",
        "Line 83 70 20 70 pen FFFFFF 4",
        "Line 20 70 2 56 pen FFFFFF 4",
        "Line 83 70 156 70 pen FFFFFF 4",
        "Line 90 70 90 2 pen FFFFFF 4",
        "Line 90 14 2 14 pen FFFFFF 4",
        "Line 90 14 156 14 pen FFFFFF 4",
        // yellow roads
        "Line 2 123 156 123 pen 00FFFF 4",
        "Line 141 136 141 46 pen 00FFFF 4",
        "Line 141 46 156 5 pen 00FFFF 4",
        "Line 2 105 20 2 pen 00FFFF 4",
    };
    EXPECT_EQ(DrawnLog(map, dc), expected);
    ExpectOutlineAndFillSelected(dc);
    // Only the wide pen keeps the colour of its last user.
    ASSERT_TRUE(g_widePen);
    EXPECT_EQ(g_widePen->GetLogPen().lopnColor, 0x00FFFFu);
    EXPECT_EQ(CurrentOutlinePenSlot()->GetLogPen(), (LOGPEN{PS_SOLID, 2, 0x000000}));
    EXPECT_EQ(g_fillBrush->GetLogBrush(), (LOGBRUSH{BS_SOLID, 0xFFFFFF}));
}

// At zoom 1 the icons start 2 pixels inside (10, 20) and sit 20 apart: 12, 32, 52. At zoom 2 only
// the origin moves to (20, 40), so the icons come out at 22, 42, 62 with the same 20-pixel step
// and no scaling.
TEST(MediaControlsTest, PlaybackShowsThreeIconsThatIgnoreTheZoom) {
    CDiagramPlayback playback;
    playback.SetRect(10, 20, 72, 40);
    CRecordingDC dc;
    const QStringList atOne = {"Icon 336 12 22", "Icon 335 32 22", "Icon 337 52 22"};
    EXPECT_EQ(DrawnLog(playback, dc), atOne);
    ExpectOutlineAndFillSelected(dc);
    const QStringList atTwo = {"Icon 336 22 42", "Icon 335 42 42", "Icon 337 62 42"};
    EXPECT_EQ(DrawnLog(playback, dc, 2.0), atTwo);
}

// Zoom scales the rectangle: 80 x 0.5 = 40 and 130 x 0.5 = 65 device pixels. The control bar stays
// 21 pixels high at both zooms. The track runs from 18 to right - 48, so 150 gives 18 to 102, and
// its 84-pixel length puts the thumb at 18 + 84 / 4 = 39. At 40 pixels the track runs from 18 to
// -8, and a quarter of -26 puts the thumb at 12.
TEST(MediaControlsTest, VideoPlayerScreenAndControlBar) {
    struct Row {
        const char* name;
        double right;
        double zoom;
        QStringList expected;
    };
    const Row rows[] = {
        {"default size",
         150,
         1.0,
         {
             "Rectangle 0 0 150 130 pen 000000 2 brush FFFFFF",
             "Rectangle 0 109 150 130 pen 000000 2 brush FFFFFF",
             "Line 3 111 3 125 pen 000000 2",
             "Line 3 125 14 118 pen 000000 2",
             "Line 14 118 3 111 pen 000000 2",
             "Icon 338 112 111",
             "Icon 339 130 111",
             "Rectangle 18 115 102 123 pen 000000 2 brush FFFFFF",
             "Rectangle 39 112 47 126 pen 000000 2 brush FFFFFF",
         }},
        // 40 device pixels wide: the track turns inside out, and the thumb
        // still sits a quarter of the way from its left end.
        {"narrower than its bar",
         80,
         0.5,
         {
             "Rectangle 0 0 40 65 pen 000000 2 brush FFFFFF",
             "Rectangle 0 44 40 65 pen 000000 2 brush FFFFFF",
             "Line 3 46 3 60 pen 000000 2",
             "Line 3 60 14 53 pen 000000 2",
             "Line 14 53 3 46 pen 000000 2",
             "Icon 338 2 46",
             "Icon 339 20 46",
             "Rectangle 18 50 -8 58 pen 000000 2 brush FFFFFF",
             "Rectangle 12 47 20 61 pen 000000 2 brush FFFFFF",
         }},
    };
    // One recorder serves both rows; each row draws a fresh player, so nothing carries over except
    // the selected objects, which are checked after each draw.
    CRecordingDC dc;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDiagramVideoPlayer player;
        player.SetRect(0, 0, row.right, 130);
        EXPECT_EQ(DrawnLog(player, dc, row.zoom), row.expected);
        ExpectOutlineAndFillSelected(dc);
    }
}

// Across the rows the strip's height follows 6 + 20 x zoom (16, 26, 46), and the text inset inside
// the field follows 3 x zoom. The address field always starts 78 pixels right of the left edge and
// the icons 4 pixels in, 20 apart, whatever the zoom. Flag 0x20 is DT_SINGLELINE.
TEST(MediaControlsTest, BrowserWindowStripFollowsTheZoom) {
    struct Row {
        const char* name;
        double zoom;
        QStringList expected;
    };
    // The window sits at (10, 20, 270, 140) on the canvas.
    const Row rows[] = {
        {"zoom 0.5",
         0.5,
         {
             "Rectangle 5 10 135 70 pen 000000 2 brush FFFFFF",
             "Rectangle 5 10 135 26 pen 000000 2 brush FFFFFF",
             "Rectangle 83 13 132 23 pen 000000 2 brush FFFFFF",
             "Icon 333 9 14",
             "Icon 334 29 14",
             "Icon 332 49 14",
             "Text 84 13 131 23 0x20 color 000000 bk 1 \"http://\"",
         }},
        {"zoom 1",
         1.0,
         {
             "Rectangle 10 20 270 140 pen 000000 2 brush FFFFFF",
             "Rectangle 10 20 270 46 pen 000000 2 brush FFFFFF",
             "Rectangle 88 23 267 43 pen 000000 2 brush FFFFFF",
             "Icon 333 14 24",
             "Icon 334 34 24",
             "Icon 332 54 24",
             "Text 91 24 264 42 0x20 color 000000 bk 1 \"http://\"",
         }},
        {"zoom 2",
         2.0,
         {
             "Rectangle 20 40 540 280 pen 000000 2 brush FFFFFF",
             "Rectangle 20 40 540 86 pen 000000 2 brush FFFFFF",
             "Rectangle 98 43 537 83 pen 000000 2 brush FFFFFF",
             "Icon 333 24 44",
             "Icon 334 44 44",
             "Icon 332 64 44",
             "Text 104 45 531 81 0x20 color 000000 bk 1 \"http://\"",
         }},
    };
    CRecordingDC dc;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDiagramBrowserWindow browser;
        browser.SetRect(10, 20, 270, 140);
        EXPECT_EQ(DrawnLog(browser, dc, row.zoom), row.expected);
        ExpectOutlineAndFillSelected(dc);
        // The browser may select its own font, but must put the stock system font back before it
        // returns.
        EXPECT_EQ(dc.GetCurrentFont(), CGdiObject::GetStockObject(SYSTEM_FONT));
    }
}

namespace {

// Ending the painter flushes the painting into the image before it is returned; without this the
// pixels may be incomplete.
QImage PaintedBrowser(const QString& text) {
    CDiagramBrowserWindow browser;
    browser.SetRect(0, 0, 260, 120);
    browser.SetText(text);
    QImage image = WhiteImage(300, 140);
    CPainterDC dc(&image);
    browser.Draw(&dc, 1.0);
    dc.Painter().end();
    return image;
}

} // namespace

// The long address also holds a CRLF and a second line. Drawn on one line and clipped, it may
// change pixels only inside the text rectangle, and it must change at least one there.
TEST(MediaControlsTest, BrowserAddressIsOneLineCutAtTheField) {
    const QImage empty = PaintedBrowser(QString());
    const QImage address = PaintedBrowser(
        QStringLiteral("http://example.org/a/very/long/address/that/never/ends/at/all\r\nsecond line"));
    // The text rectangle at zoom 1: the address field (78, 3, 257, 23)
    // less 3 pixels left and right and 1 pixel top and bottom.
    const QRect textRect(81, 4, 254 - 81, 22 - 4);
    bool textShown = false;
    for (int y = 0; y < empty.height(); ++y) {
        for (int x = 0; x < empty.width(); ++x) {
            if (textRect.contains(x, y)) {
                textShown = textShown || address.pixel(x, y) != empty.pixel(x, y);
            } else {
                // Stops at the first pixel that differs outside the text rectangle and reports its
                // coordinates.
                ASSERT_EQ(address.pixel(x, y), empty.pixel(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(textShown);
}

// Ids 332 to 339 are every icon id the logs above draw: 332 to 334 for the browser, 335 to 337 for
// playback, and 338 and 339 for the video player.
TEST(MediaControlsTest, PlaceholderIconsAreCompiledIn) {
    // Resources are set up before LoadIcon is first called.
    EnsureControlResources();
    for (int id = 332; id <= 339; ++id) {
        SCOPED_TRACE(id);
        const std::unique_ptr<CIcon> icon = LoadIcon(id);
        const QImage& picture = icon->GetImage();
        ASSERT_EQ(picture.size(), QSize(16, 16));
        ASSERT_TRUE(picture.hasAlphaChannel());
        int black = 0;
        int clear = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const QRgb pixel = picture.pixel(x, y);
                black += qAlpha(pixel) == 255 && qGray(pixel) == 0;
                clear += qAlpha(pixel) == 0;
            }
        }
        EXPECT_GT(black, 0);
        EXPECT_GT(clear, 0);
        // With 16 x 16 = 256 pixels, the two counts must cover every pixel: each pixel is either
        // opaque pure black or fully clear.
        EXPECT_EQ(black + clear, 256); // black on transparent, nothing else
    }
}

// The inner scope destroys the CPainterDC, so painting is finished before any pixel is read. The
// icons start at x = 2, 22 and 42 with y = 2, as in the log test above.
TEST(MediaControlsTest, PlaybackPaintsItsIcons) {
    CDiagramPlayback playback;
    playback.SetRect(0, 0, 62, 20);
    QImage image = WhiteImage(62, 20);
    {
        CPainterDC dc(&image);
        playback.Draw(&dc, 1.0);
    }
    // The play triangle's middle row, and the gap between icons left white.
    EXPECT_TRUE(IsInk(image, 22 + 5, 2 + 7));
    // Column 19 lies between the first icon, which ends at 17, and the second, which starts at 22.
    EXPECT_FALSE(IsInk(image, 19, 2 + 7));
    EXPECT_FALSE(IsInk(image, 1, 1));
}

// 120 x 0.5 = 60 device pixels, but the address field only starts 78 pixels in, so no Text call is
// made. At zoom 1 the field spans 78 to 117, and exactly one Text call appears.
TEST(MediaControlsTest, NarrowBrowserWindowShowsNoAddress) {
    CDiagramBrowserWindow browser;
    browser.SetRect(0, 0, 120, 24); // 60 device pixels at zoom 0.5: no room beside the icons
    CRecordingDC dc;
    EXPECT_TRUE(DrawnLog(browser, dc, 0.5).filter(QStringLiteral("Text ")).isEmpty());
    EXPECT_EQ(DrawnLog(browser, dc, 1.0).filter(QStringLiteral("Text ")).size(), 1);
}
