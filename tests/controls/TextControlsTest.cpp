/*
 * Checks how the text controls draw: the horizontal and vertical link bars, the tooltip, the title
 * and the link are drawn on a recording DC, and the logged commands are compared line by line with
 * the expected ones. CFontRecordingDC also keeps the font in effect at each text call, so the n-th
 * entry of m_fonts belongs to the n-th Text line of the log. After each draw the DC must again
 * hold the stock system font and black text, and in some tests the kit's 2-wide black pen and
 * white brush. The last test paints on a real image through CPainterDC and compares the height of
 * the ink at two zooms.
 */
#include "ControlTestSupport.h"
#include "controls/TextControls.h"
#include "controls/DrawingKit.h"
#include "platform/PainterDC.h"
#include "platform/RecordingDC.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <initializer_list>
#include <limits>
#include <ostream>

namespace {

// Also keeps the font each text was drawn in.
class CFontRecordingDC : public CRecordingDC {
public:
    // Reads the selected font before passing the call on, so fonts and Text lines stay in the same
    // order, even across several Draw calls on one DC.
    int DrawText(const QString& text, const CRect& rc, unsigned flags) override {
        m_fonts << GetFontState();
        return CRecordingDC::DrawText(text, rc, flags);
    }
    QList<LOGFONT> m_fonts;
};

// Writes the four edges straight into the entity's record as doubles.
void Place(CDiagramEntity& entity, double left, double top, double right, double bottom) {
    entity.m_record.left = left;
    entity.m_record.top = top;
    entity.m_record.right = right;
    entity.m_record.bottom = bottom;
}

// Keeps only the records of DrawText calls; rectangles, lines and other commands drop out.
QStringList TextLines(const QStringList& log) {
    return log.filter(QRegularExpression(QStringLiteral("^Text ")));
}

// The texts drawn, from the quoted end of each text line.
QStringList DrawnTexts(const QStringList& log) {
    QStringList texts;
    for (const QString& line : TextLines(log)) {
        const qsizetype open = line.indexOf('"');
        // The text runs from after the first double quote to just before the closing quote that
        // ends the line. For a line ending in "Home" with the opening quote at index k and length
        // k + 6, mid(k + 1, 4) gives Home.
        texts << line.mid(open + 1, line.size() - open - 2);
    }
    return texts;
}

// The control must hand the DC back with the stock system font and black text, whatever it
// selected while drawing.
void ExpectSystemFontInBlack(const CDC& dc) {
    EXPECT_EQ(dc.GetCurrentFont(), CGdiObject::GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(dc.GetTextColor(), 0x000000u);
}

// The kit's outline pen, solid black and 2 wide, and its solid white brush must be the ones
// selected after drawing.
void ExpectOutlineAndFillSelected(const CDC& dc) {
    EXPECT_EQ(dc.GetPenState(), (LOGPEN{PS_SOLID, 2, 0x000000}));
    EXPECT_EQ(dc.GetBrushState(), (LOGBRUSH{BS_SOLID, 0xFFFFFF}));
}

} // namespace

TEST(LinkBarTest, CaptionsSideBySideTwelvePixelsApart) {
    CDiagramLinkBar bar;
    bar.SetRect(0, 0, 240, 20);
    CFontRecordingDC dc;
    bar.Draw(&dc, 2.0); // the captions do not follow the zoom
    bar.Draw(&dc, 1.0);
    const QStringList expected = {
        "Text 2 2 238 20 0x20 color FF0000 bk 1 \"Home\"",
        "Text 54 2 238 20 0x20 color FF0000 bk 1 \"Products\"",
        "Text 146 2 238 20 0x20 color FF0000 bk 1 \"About\"",
        "Text 208 2 238 20 0x20 color FF0000 bk 1 \"Contact\"",
    };
    // mid(4) skips the four captions of the zoom 2 draw, so the zoom 1 draw must give the same
    // rectangles. Each caption starts 12 after the end of the one before, at 10 pixels per
    // character: Home ends at 2 + 40 = 42, so Products starts at 54, and 54 + 80 + 12 = 146 gives
    // About.
    EXPECT_EQ(dc.Log().mid(4), expected);
    // Covers the fonts of both draws: at zoom 2 as at zoom 1 the captions use an underlined font
    // 16 high and 10 wide.
    for (const LOGFONT& font : dc.m_fonts) {
        EXPECT_TRUE(font.lfUnderline);
        EXPECT_EQ(font.lfHeight, 16);
        EXPECT_EQ(font.lfWidth, 10);
    }
    ExpectSystemFontInBlack(dc);
}

TEST(LinkBarTest, LastCaptionsAreCutOffAndTheBarDoesNotGrow) {
    CDiagramLinkBar bar;
    bar.SetRect(0, 0, 60, 20);
    CRecordingDC dc;
    // A red pen selected first shows that Draw leaves the kit's pen selected, not the caller's.
    CPen red(PS_SOLID, 1, 0x0000FF);
    dc.SelectObject(&red);
    bar.Draw(&dc, 1.0);
    // With the bar 60 wide, Products starts at 54 and is still drawn, while About would start at
    // 146 and is left out.
    EXPECT_EQ(DrawnTexts(dc.Log()), QStringList({"Home", "Products"}));
    // The Products rectangle ends at 58, the bar's right edge less 2, so the caption is clipped
    // there.
    EXPECT_EQ(TextLines(dc.Log())[1], "Text 54 2 58 20 0x20 color FF0000 bk 1 \"Products\"");
    EXPECT_EQ(bar.GetRect(), CRect(0, 0, 60, 20));
    // Nothing is drawn with a pen, but the kit's pen and brush come back selected.
    EXPECT_EQ(dc.Log().filter("Line ").size(), 0);
    EXPECT_EQ(dc.GetPenState(), (LOGPEN{PS_SOLID, 2, 0x000000}));
}

// Both link bars clean their captions the same way; the vertical one splits at
// line breaks instead of commas.
TEST(LinkBarTest, CaptionsAreSplitAndTrimmed) {
    struct Row {
        const char* name;
        QString text;
        QStringList captions;
    };
    // In "Home, About," the pieces are Home, " About" and an empty last one. The single blank
    // before About goes, and the empty piece at the end adds no caption, while an empty piece
    // between two commas becomes one blank.
    const Row rows[] = {
        {"two commas in a row give a blank", "Home,,About", {"Home", " ", "About"}},
        {"a trailing comma adds nothing", "Home, About,", {"Home", "About"}},
        {"two leading blanks are kept", "Home,  About", {"Home", "  About"}},
        {"one blank takes the white space after it along", "Home, \tAbout", {"Home", "About"}},
        {"a lone blank stays", "Home, ", {"Home", " "}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDiagramLinkBar bar;
        bar.SetText(row.text);
        // A bar 1000 wide leaves room for every caption, so none is left out for lack of space.
        Place(bar, 0, 0, 1000, 20);
        CRecordingDC horizontal;
        bar.Draw(&horizontal, 1.0);
        EXPECT_EQ(DrawnTexts(horizontal.Log()), row.captions);

        CDiagramVLinkBar vertical;
        // The same pieces separated by CRLF instead of commas must give the same captions from the
        // vertical bar.
        vertical.SetText(QString(row.text).replace(',', "\r\n"));
        Place(vertical, 0, 0, 100, 1000);
        CRecordingDC dc;
        vertical.Draw(&dc, 1.0);
        EXPECT_EQ(DrawnTexts(dc.Log()), row.captions);
    }
}

TEST(VLinkBarTest, OneCaptionPerRowUntilTheBottom) {
    struct Row {
        const char* name;
        CRect rect;
        QStringList expected;
    };
    // Rows start at 2 and step by 22, and each rectangle's bottom is the bar's bottom less 2. At
    // height 50 that bottom is 48: About, starting at 46, is still drawn, but Contact at 68 is
    // not.
    const Row rows[] = {
        {"default",
         {0, 0, 72, 90},
         {"Text 2 2 72 88 0x20 color FF0000 bk 1 \"Home\"",
          "Text 2 24 72 88 0x20 color FF0000 bk 1 \"Products\"",
          "Text 2 46 72 88 0x20 color FF0000 bk 1 \"About\"",
          "Text 2 68 72 88 0x20 color FF0000 bk 1 \"Contact\""}},
        {"rows below the bottom are not drawn",
         {0, 0, 72, 50},
         {"Text 2 2 72 48 0x20 color FF0000 bk 1 \"Home\"",
          "Text 2 24 72 48 0x20 color FF0000 bk 1 \"Products\"",
          "Text 2 46 72 48 0x20 color FF0000 bk 1 \"About\""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDiagramVLinkBar bar;
        bar.SetRect(row.rect.left, row.rect.top, row.rect.right, row.rect.bottom);
        CFontRecordingDC dc;
        bar.Draw(&dc, 1.0);
        // The whole log is compared, so the vertical bar draws nothing but its captions.
        EXPECT_EQ(dc.Log(), row.expected);
        EXPECT_TRUE(dc.m_fonts.first().lfUnderline);
        ExpectSystemFontInBlack(dc);
    }
}

TEST(TooltipTest, BalloonWithPointerAndWrappedText) {
    // The balloon body starts 6 below the top to leave room for the pointer. The white line covers
    // the body's top edge between x 12 and 20, and the two black lines then meet at the tip at
    // (10, 0).
    const QStringList balloon = {
        "RoundRect 0 6 90 28 6 6 pen 000000 2 brush FFFFFF",
        "Line 12 6 20 6 pen FFFFFF 2",
        "Line 12 6 10 0 pen 000000 2",
        "Line 10 0 20 6 pen 000000 2",
    };
    struct Row {
        const char* name;
        QString text;
        QStringList texts;
    };
    const Row rows[] = {
        {"default", "Tooltip", {"Text 2 8 88 26 0x2010 color 000000 bk 2 \"Tooltip\""}},
        {"empty text draws balloon and pointer only", "", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDiagramTooltip tooltip;
        tooltip.SetText(row.text);
        tooltip.SetRect(0, 0, 90, 28);
        CRecordingDC dc;
        tooltip.Draw(&dc, 1.0);
        // The balloon lines come first and the text last; empty text adds no Text line at all. The
        // text rectangle is the body inset by 2.
        EXPECT_EQ(dc.Log(), balloon + row.texts);
        ExpectOutlineAndFillSelected(dc);
        // Besides the DC, the shared outline pen slot must still hold the 2-wide black pen after
        // the white line was drawn.
        EXPECT_EQ(CurrentOutlinePenSlot()->GetLogPen(), (LOGPEN{PS_SOLID, 2, 0x000000}));
        ExpectSystemFontInBlack(dc);
    }
}

TEST(TitleAndLinkTest, OnlyTheLinkFontFollowsTheZoom) {
    struct Row {
        double zoom;
        CRect device;
        LOGFONT link;
    };
    // The title and the link share one rectangle, so at zoom 0.5 both draw into 0,0,70,15 and at
    // zoom 2 into 0,0,280,60. Only the link font follows the zoom: 16 by 10 at zoom 1 becomes 8 by
    // 5 at 0.5 and 32 by 20 at 2.
    const Row rows[] = {
        {0.5, {0, 0, 70, 15}, {8, 5, FW_BOLD, false, true, "System"}},
        {1.0, {0, 0, 140, 30}, {16, 10, FW_BOLD, false, true, "System"}},
        {2.0, {0, 0, 280, 60}, {32, 20, FW_BOLD, false, true, "System"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.zoom);
        CDiagramTitle title;
        CDiagramLink link;
        title.SetText("Title\r\nsecond line");
        Place(title, 0, 0, 140, 30);
        Place(link, 0, 0, 140, 30);
        CFontRecordingDC dc;
        title.Draw(&dc, row.zoom);
        link.Draw(&dc, row.zoom);
        const QString device = QStringLiteral("Text %1 %2 %3 %4 0x20 ")
                                   .arg(row.device.left)
                                   .arg(row.device.top)
                                   .arg(row.device.right)
                                   .arg(row.device.bottom);
        // Exactly two records: neither control draws a frame or anything besides its text.
        ASSERT_EQ(dc.Log().size(), 2);
        // Both lines of the title go out in one text call; the log shows the line break as
        // backslash sequences.
        EXPECT_EQ(dc.Log()[0], device + "color 000000 bk 1 \"Title\\r\\nsecond line\"");
        EXPECT_EQ(dc.Log()[1], device + "color FF0000 bk 1 \"Link\"");
        // The title font, bold Arial with height -24 and width -12, is the same at every zoom.
        EXPECT_EQ(dc.m_fonts[0], (LOGFONT{-24, -12, FW_BOLD, false, false, "Arial"}));
        EXPECT_EQ(dc.m_fonts[1], row.link);
        ExpectOutlineAndFillSelected(dc);
        ExpectSystemFontInBlack(dc);
    }
}

namespace {

// Height of the rows that hold anything but white.
int InkHeight(CDiagramEntity& entity, double zoom) {
    QImage image(400, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The DC is scoped so that it is gone before the pixels are read.
        CPainterDC dc(&image);
        entity.Draw(&dc, zoom);
    }
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Forcing the alpha byte on compares only the colour against white.
            if ((image.pixel(x, y) | 0xFF000000) != qRgb(255, 255, 255)) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    // Counts from the first to the last inked row inclusive, gaps included: ink on rows 3 and 17
    // gives 15, and a blank image gives 0.
    return first < 0 ? 0 : last - first + 1;
}

} // namespace

TEST(TitleAndLinkPainterTest, TitleKeepsItsSizeWhileTheLinkGrows) {
    CDiagramTitle title;
    Place(title, 0, 0, 140, 30);
    const int titleAtOne = InkHeight(title, 1.0);
    EXPECT_GT(titleAtOne, 10);
    EXPECT_NEAR(InkHeight(title, 2.0), titleAtOne, 1);

    CDiagramLink link;
    Place(link, 0, 0, 48, 20);
    const int linkAtOne = InkHeight(link, 1.0);
    EXPECT_GT(linkAtOne, 8);
    // At zoom 2 the link must be at least half again as tall; with integer division, 11 rows at
    // zoom 1 require 16.
    EXPECT_GE(InkHeight(link, 2.0), linkAtOne * 3 / 2);
}

