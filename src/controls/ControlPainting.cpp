/*
 * Shared helpers for the control pictures: zoom and range conversions, text style and measuring,
 * list-item trimming, and thin wrappers over the drawing kit's slots and scroll-bar painters. Room
 * checks and caption measuring consult the surface's KeepsHiddenDrawing, so a recording surface
 * gets full layouts and whole measurements where a real one stops early.
 */
#include "controls/ControlPainting.h"

#include "platform/CharacterBoundaries.h"
#include "platform/DC.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

int ZoomLength(double length, double zoom) {
    // Truncates toward zero: 3 at zoom 0.5 gives 1.
    return TruncToInt(length * zoom);
}

CRect WithinDrawingRange(const CRect& rect) {
    const auto clamp = [](int v) { return ClampCoordinate(v, kSurfaceCoordinateLimit); };
    return CRect(clamp(rect.left), clamp(rect.top), clamp(rect.right), clamp(rect.bottom));
}

void SelectTextStyle(CDC* dc) {
    TakeSystemFont(dc);
    dc->SetTextColor(0x000000);
    dc->SetBkMode(TRANSPARENT);
}

bool NothingMoreShows(const CDC* dc, const CRect& room) {
    return room.IsRectEmpty() && !dc->KeepsHiddenDrawing();
}

int LineHeight(CDC* dc) {
    return dc->GetTextExtent(QStringLiteral("X")).cy;
}

int CaptionWidth(CDC* dc, const QString& caption, int room) {
    if (!dc->KeepsHiddenDrawing()) {
        // Every character that moves the pen on moves it a pixel or more;
        // measuring tells whether this one's did.
        for (qsizetype length = qsizetype{std::max(room, 0)} + 1; length < caption.size(); length *= 2) {
            length = CharacterStartFrom(caption, length);
            const int width = dc->GetTextExtent(caption.left(length)).cx;
            if (width >= room) {
                return width;
            }
        }
    }
    return dc->GetTextExtent(caption).cx;
}

int UnzoomedRoom(int deviceRoom, double zoom) {
    // A zero or negative zoom gives no limit. Example: 100 pixels at zoom 1.5 gives ceil(66.7) =
    // 67.
    return zoom > 0.0 ? TruncToInt(std::ceil(deviceRoom / zoom)) : std::numeric_limits<int>::max();
}

const LOGFONT& SystemFontDescription() {
    return static_cast<CFont*>(CGdiObject::GetStockObject(SYSTEM_FONT))->GetLogFont();
}

QString TrimItem(const QString& item) {
    // " b" becomes "b", and " \tb" also becomes "b", since every leading white-space character
    // goes once the rule applies; "  b" and " " come back unchanged.
    if (item.size() < 2 || item[0] != QLatin1Char(' ') || item[1] == QLatin1Char(' ')) {
        return item;
    }
    qsizetype start = 0;
    while (start < item.size() && item[start].isSpace()) {
        ++start;
    }
    return item.mid(start);
}

void DrawTextIfRoom(CDC* dc, const QString& text, const CRect& rect, unsigned flags) {
    if (!rect.IsRectEmpty()) {
        dc->DrawText(text, rect, flags);
    }
}

void ReplaceFillBrush(CDC* dc, COLORREF color) {
    // SelectOutlineAndFill reuses whatever brush this slot holds, so a coloured brush stays in use
    // by later kit pictures until it is replaced again.
    ReplaceAndSelect(dc, g_fillBrush, std::make_unique<CBrush>(color));
}

void ReplaceOutlinePen(CDC* dc, COLORREF color) {
    ReplaceAndSelect(dc, CurrentOutlinePenSlot(), std::make_unique<CPen>(PS_SOLID, KitLength(2), color));
}

void DrawPolyline(CDC* dc, std::initializer_list<CPoint> points) {
    if (points.size() == 0) {
        return;
    }
    const CPoint* point = points.begin();
    dc->MoveTo(*point);
    while (++point != points.end()) {
        dc->LineTo(*point);
    }
}

void DrawEmbeddedScrollBars(CDC* dc, const CRect& rect, bool horizontal, bool vertical) {
    const bool corner = horizontal && vertical;
    if (horizontal) {
        DrawHorzScrollBar(dc, rect.left, rect.top, rect.right, rect.bottom, corner, true);
    }
    if (vertical) {
        DrawVertScrollBar(dc, rect.left, rect.top, rect.right, rect.bottom, corner, true);
    }
}
