/*
 * Draws the image, webcam, street map, playback, video player and browser window pictures with the
 * DrawingKit pens and brushes. The webcam and map scale with the control's rectangle, while icons,
 * the video bar and the browser's icon row use fixed pixels. Icons come from a Qt resource
 * registered once per process by EnsureControlResources. The street map swaps the kit's pens and
 * fill brush while it draws and restores a black outline and white fill before returning.
 */
#include "controls/MediaControls.h"

#include "controls/ControlPainting.h"
#include "controls/DrawingKit.h"
#include "platform/DC.h"
#include "platform/Icon.h"
#include "platform/Numbers.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

// Outside any namespace: the resource macro declares a global function.
void EnsureControlResources() {
    // A function-local static is initialised once even with several drawing threads, so
    // Q_INIT_RESOURCE runs on the first call only; later calls just read the flag.
    static const bool registered = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    (void)registered;
}

namespace {

// COLORREF holds red in the lowest byte and blue in the highest used, so 0x00FFFF, with red and
// green full, is yellow.
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kMapGround = 0xEFEFF7;
// The wide pen keeps its width at every zoom.
constexpr int kWidePenWidth = 4;

enum PlaceholderIcon {
    kHomeIcon = 332,
    kBackIcon = 333,
    kForwardIcon = 334,
    kPlayIcon = 335,
    kRewindIcon = 336,
    kFastForwardIcon = 337,
    kVolumeIcon = 338,
    kFullScreenIcon = 339,
};

// Height of the video player's control bar.
constexpr int kVideoBarHeight = 21;
constexpr int kEyeSize = 4;

void DrawLine(CDC* dc, CPoint from, CPoint to) {
    DrawPolyline(dc, {from, to});
}

// Icons are loaded for each drawing and released again; they keep 16 x 16
// pixels at every zoom.
void DrawPlaceholderIcon(CDC* dc, PlaceholderIcon id, int x, int y) {
    EnsureControlResources();
    const std::unique_ptr<CIcon> icon = LoadIcon(id);
    dc->DrawIcon(x, y, *icon);
}

// The mouth is the head shrunk by an eighth of its size on each side, at least 3 pixels. Example:
// an 80 x 80 head gives a 60 x 60 mouth, rx = ry = 30; both arc ends lie 16 pixels below its
// centre, 4 and 55 pixels from its left edge.
void DrawWebcamSmile(CDC* dc, const CRect& head) {
    const int ew = head.Width();
    const int eh = head.Height();
    CRect mouth = head;
    mouth.DeflateRect(std::max(ew / 8, 3), std::max(eh / 8, 3));
    const int rx = mouth.Width() / 2;
    const int ry = mouth.Height() / 2;
    const int cx = mouth.left + rx;
    const int cy = mouth.top + ry;
    // The lower part of the ellipse, one radian either side of straight down.
    const int y = TruncToInt(cy + ry * std::cos(1.0));
    const int xs = TruncToInt(mouth.left + rx - rx * std::sin(1.0));
    const int xe = TruncToInt(cx + rx * std::sin(1.0));
    dc->Arc(mouth.left, mouth.top, mouth.right, mouth.bottom, xs, y, xe, y);
}

} // namespace

void CDiagramImage::DrawContent(CDC* dc, CRect rect) {
    const CRect r = WithinDrawingRange(rect);
    DrawFramedBox(dc, false, r.left, r.top, r.right, r.bottom);
    DrawLine(dc, {r.left, r.top}, {r.right - 1, r.bottom - 1});
    DrawLine(dc, {r.right - 1, r.top}, {r.left, r.bottom - 1});
}

// Example: a 100 x 100 control at 0, 0 gives legs from (10, 99) and (90, 99) up to (40, 50) and
// (60, 50), and a head from 25 to 75 across and 10 to 75 down, which holds both leg tops.
void CDiagramWebcam::DrawContent(CDC* dc, CRect rect) {
    const CRect r = WithinDrawingRange(rect);
    const int w = r.Width();
    const int h = r.Height();
    DrawFramedBox(dc, false, r.left, r.top, r.right, r.bottom);

    // Two legs, whose upper ends the head then covers.
    DrawLine(dc, {r.left + w / 10, r.bottom - 1}, {r.left + (2 * w) / 5, r.bottom - h / 2});
    DrawLine(dc, {r.right - w / 10, r.bottom - 1}, {r.right - (2 * w) / 5, r.bottom - h / 2});

    const CRect head(r.left + w / 4, r.top + h / 10, r.right - w / 4, r.bottom - h / 4);
    dc->Ellipse(head);
    const int eyeY = head.top + head.Height() / 3;
    for (const int eyeX : {head.left + head.Width() / 4, head.left + (3 * head.Width()) / 4}) {
        dc->Ellipse(eyeX, eyeY, eyeX + kEyeSize, eyeY + kEyeSize);
    }
    DrawWebcamSmile(dc, head);
}

void CDiagramStreetMap::DrawContent(CDC* dc, CRect rect) {
    const CRect r = WithinDrawingRange(rect);
    const int l = r.left;
    const int t = r.top;
    const int w = r.Width();
    const int h = r.Height();

    // Selecting first fills any empty kit slot, which the width read below relies on, and puts the
    // kit's pen and brush in the context before they are swapped.
    SelectOutlineAndFill(dc);
    ReplaceAndSelect(dc, g_fillBrush, std::make_unique<CBrush>(kMapGround));
    dc->Rectangle(r);

    // The park.
    const int outlineWidth = CurrentOutlinePenSlot()->GetLogPen().lopnWidth;
    ReplaceAndSelect(dc, CurrentOutlinePenSlot(), std::make_unique<CPen>(PS_SOLID, outlineWidth, kGreen));
    ReplaceAndSelect(dc, g_fillBrush, std::make_unique<CBrush>(kGreen));
    dc->Rectangle(l + (3 * w) / 5, t + (3 * h) / 5, r.right - w / 5, r.bottom - h / 5);

    ReplaceAndSelect(dc, g_widePen, std::make_unique<CPen>(PS_SOLID, kWidePenWidth, kWhite));
    const int a = l + (3 * w) / 5 - w / 12;
    const int b = l + (3 * w) / 5 - w / 24;
    const int middle = t + h / 2;
    const int north = t + h / 10;
    DrawPolyline(dc, {{a, r.bottom - 4}, {a, middle}, {l + w / 8, middle}, {l + 2, t + (2 * h) / 5}});
    DrawLine(dc, {a, middle}, {r.right - 4, middle});
    DrawLine(dc, {b, middle}, {b, t + 2});
    DrawLine(dc, {b, north}, {l + 2, north});
    DrawLine(dc, {b, north}, {r.right - 4, north});

    ReplaceAndSelect(dc, g_widePen, std::make_unique<CPen>(PS_SOLID, kWidePenWidth, kYellow));
    const int south = r.bottom - h / 5 + h / 12;
    const int east = r.right - w / 5 + w / 12;
    DrawLine(dc, {l + 2, south}, {r.right - 4, south});
    DrawPolyline(dc, {{east, r.bottom - 4}, {east, t + h / 3}, {r.right - 4, t + h / 24}});
    DrawLine(dc, {l + 2, t + (3 * h) / 4}, {l + w / 8, t + 2});

    // The outline slot and fill brush get a black KitLength(2) pen and a white brush again, so the
    // next control finds the kit's own pen and brush selected; the wide pen is left yellow, as its
    // users re-create it.
    ReplaceAndSelect(dc, CurrentOutlinePenSlot(), std::make_unique<CPen>(PS_SOLID, KitLength(2), kBlack));
    ReplaceAndSelect(dc, g_fillBrush, std::make_unique<CBrush>(kWhite));
}

// Icons start 2 pixels inside and sit 20 pixels apart at a fixed 16 pixels, so the row takes 58
// pixels at any zoom.
void CDiagramPlayback::DrawContent(CDC* dc, CRect rect) {
    const CRect r = WithinDrawingRange(rect);
    SelectOutlineAndFill(dc);
    DrawPlaceholderIcon(dc, kRewindIcon, r.left + 2, r.top + 2);
    DrawPlaceholderIcon(dc, kPlayIcon, r.left + 22, r.top + 2);
    DrawPlaceholderIcon(dc, kFastForwardIcon, r.left + 42, r.top + 2);
}

// The control bar is the bottom kVideoBarHeight pixels, with c its top. Example: a 200-pixel-wide
// player puts the track from 18 to 152 and the 8-pixel thumb at 51, a quarter along.
void CDiagramVideoPlayer::DrawContent(CDC* dc, CRect rect) {
    const CRect r = WithinDrawingRange(rect);
    const int l = r.left;
    const int c = r.bottom - kVideoBarHeight;
    DrawFramedBox(dc, false, l, r.top, r.right, r.bottom);
    dc->Rectangle(l, c, r.right, r.bottom);

    DrawTriangle(dc, l + 3, c + 2, l + 3, c + 16, l + 14, c + 9);
    DrawPlaceholderIcon(dc, kVolumeIcon, r.right - 38, c + 2);
    DrawPlaceholderIcon(dc, kFullScreenIcon, r.right - 20, c + 2);

    // A player narrower than its bar turns the track inside out; the
    // rectangle is drawn as it comes.
    const int trackLeft = l + 18;
    const int trackRight = r.right - 48;
    dc->Rectangle(trackLeft, c + 6, trackRight, c + 14);
    const int thumb = trackLeft + (trackRight - trackLeft) / 4;
    dc->Rectangle(thumb, c + 3, thumb + 8, c + 17);
}

void CDiagramBrowserWindow::DrawContent(CDC* dc, CRect rect) {
    const CRect r = WithinDrawingRange(rect);
    const int l = r.left;
    const int t = r.top;
    // Only the navigation strip follows the zoom; the icons keep their size.
    const double z = m_zoom;
    // Example: at zoom 1.5 the address field ends 33 pixels below the top and the strip's box 36;
    // the field starts 78 pixels in, right of the three icons, the last ending at 60.
    const int fieldBottom = SaturatedAdd(t + 3, TruncToInt(20 * z));

    DrawFramedBox(dc, false, l, t, r.right, r.bottom);
    DrawFramedBox(dc, false, l, t, r.right, SaturatedAdd(fieldBottom, 3));
    const CRect field(l + 78, t + 3, r.right - 3, fieldBottom);
    DrawFramedBox(dc, false, field.left, field.top, field.right, field.bottom);

    DrawPlaceholderIcon(dc, kBackIcon, l + 4, t + 4);
    DrawPlaceholderIcon(dc, kForwardIcon, l + 24, t + 4);
    DrawPlaceholderIcon(dc, kHomeIcon, l + 44, t + 4);

    TakeSystemFont(dc);
    dc->SetTextColor(kBlack);
    dc->SetBkMode(TRANSPARENT);
    const int marginX = TruncToInt(3 * z);
    const int marginY = TruncToInt(z);
    const CRect textRect(SaturatedAdd(field.left, marginX), SaturatedAdd(field.top, marginY),
                         SaturatedSub(field.right, marginX), SaturatedSub(field.bottom, marginY));
    // A window too narrow for its address field shows no address.
    if (!GetText().isEmpty() && !textRect.IsRectEmpty()) {
        dc->DrawText(GetText(), textRect, DT_SINGLELINE);
    }
}
