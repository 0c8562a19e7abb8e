/*
 * Exercises the recording device context, which logs each drawing call as a text line and keeps
 * the selected pen, brush, font and colours as state. The tests check that selecting returns the
 * previous object and that logged descriptions outlive deleted objects. They also pin down the
 * exact log line for each primitive and the fixed text metrics used for measuring.
 */
#include "platform/Icon.h"
#include "platform/RecordingDC.h"

#include <gtest/gtest.h>

TEST(RecordingDCTest, SelectReturnsPreviousObjectAndStateFollowsSelection) {
    CRecordingDC dc;
    CPen red(PS_SOLID, 2, 0x0000FF);
    CPen* previous = dc.SelectObject(&red);
    // A fresh context starts with the stock black pen and white brush, black text and an opaque
    // background, as the returned previous values show.
    EXPECT_EQ(previous, CGdiObject::GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.GetPenState().lopnColor, 0x0000FFu);
    EXPECT_EQ(dc.SelectObject(previous), &red);

    CBrush grey(0xC0C0C0);
    EXPECT_EQ(dc.SelectObject(&grey), CGdiObject::GetStockObject(WHITE_BRUSH));
    // Selecting a stock brush returns the brush it replaces, just as SelectObject does.
    EXPECT_EQ(dc.SelectStockObject(NULL_BRUSH), &grey);
    EXPECT_EQ(dc.GetBrushState().lbStyle, BS_HOLLOW);

    EXPECT_EQ(dc.SetTextColor(0xFF0000), 0x000000u);
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc.MoveTo(5, 6), CPoint(0, 0));
}

TEST(RecordingDCTest, DeletingASelectedObjectLeavesItsDescriptionInPlace) {
    CRecordingDC dc;
    {
        CPen temporary(PS_SOLID, 3, 0x00FF00);
        dc.SelectObject(&temporary);
    }
    dc.MoveTo(0, 0);
    dc.LineTo(4, 0);
    // The pen was destroyed before the line was drawn, yet its colour and width still appear. The
    // context therefore keeps its own description of the selection.
    EXPECT_EQ(dc.Log().back(), "Line 0 0 4 0 pen 00FF00 3");
}

TEST(RecordingDCTest, LogsPrimitivesInTheDocumentedFormat) {
    CRecordingDC dc;
    CPen pen(PS_SOLID, 2, 0x000000);
    dc.SelectObject(&pen);
    dc.Rectangle(1, 2, 30, 40);
    dc.Ellipse(CRect(0, 0, 10, 10));
    dc.RoundRect(0, 6, 90, 28, 6, 6);
    dc.Pie(0, 0, 100, 100, 100, 50, 50, 0);
    dc.Arc(0, 0, 100, 100, 100, 50, 50, 0);
    dc.MoveTo(3, 4);
    dc.LineTo(7, 8);
    dc.LineTo(9, 8);
    dc.FillSolidRect(CRect(1, 1, 5, 5), 0xC0C0C0);
    dc.DrawFocusRect(CRect(2, 3, 4, 5));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(0xFF0000);
    // The flags are logged in hex: 0x25 is DT_SINGLELINE, DT_VCENTER and DT_CENTER together. The
    // text is quoted with carriage return, line feed and quotes escaped.
    dc.DrawText(QStringLiteral("a\r\n\"b\""), CRect(0, 0, 50, 16), DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    dc.DrawIcon(10, 20, CIcon(332));
    dc.SetWindowOrg(-5, 7);

    const QStringList expected = {
        "Rectangle 1 2 30 40 pen 000000 2 brush FFFFFF",
        "Ellipse 0 0 10 10 pen 000000 2 brush FFFFFF",
        "RoundRect 0 6 90 28 6 6 pen 000000 2 brush FFFFFF",
        "Pie 0 0 100 100 100 50 50 0 pen 000000 2 brush FFFFFF",
        "Arc 0 0 100 100 100 50 50 0 pen 000000 2",
        "Line 3 4 7 8 pen 000000 2",
        "Line 7 8 9 8 pen 000000 2",
        "FillSolidRect 1 1 5 5 C0C0C0",
        "FocusRect 2 3 4 5",
        "Text 0 0 50 16 0x25 color FF0000 bk 1 \"a\\r\\n\\\"b\\\"\"",
        "Icon 332 10 20",
        "SetWindowOrg -5 7",
    };
    EXPECT_EQ(dc.Log(), expected);
}

TEST(RecordingDCTest, MeasuresWithFixedMetrics) {
    CRecordingDC dc;
    // The default font measures 10 pixels per character and 16 per line, so "abc" is 30 by 16.
    EXPECT_EQ(dc.GetTextExtent(QStringLiteral("abc")), CSize(30, 16));

    LOGFONT lf = dc.GetFontState();
    EXPECT_EQ(lf.lfHeight, 16);
    // A negative height and width are taken by magnitude: 24 pixels per line and 12 per character,
    // so "abc" is 36 wide.
    lf.lfHeight = -24;
    lf.lfWidth = -12;
    CFont big(lf);
    dc.SelectObject(&big);
    EXPECT_EQ(dc.GetTextExtent(QStringLiteral("abc")), CSize(36, 24));
    // A zero width falls back to 10 per character, so "ab" is 20 wide while the height stays 24.
    lf.lfWidth = 0;
    CFont natural(lf);
    dc.SelectObject(&natural);
    EXPECT_EQ(dc.GetTextExtent(QStringLiteral("ab")), CSize(20, 24));
}
