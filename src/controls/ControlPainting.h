#pragma once

#include "controls/DrawingKit.h"
#include "platform/DC.h"

#include <QString>
#include <initializer_list>
#include <memory>


// Small pieces the control pictures share beyond the drawing kit itself.

// A control length that follows the zoom: trunc(length x zoom).
int ZoomLength(double length, double zoom);

// Device rectangles of absurd records are brought within the painter's own
// coordinate range, so that the offsets of a picture cannot overflow.
CRect WithinDrawingRange(const CRect& rect);

// Black text in the system font, without a background box.
void SelectTextStyle(CDC* dc);

// True when nothing more drawn in `room` can show on the surface: a picture
// whose room only shrinks stops laying out its items there.
bool NothingMoreShows(const CDC* dc, const CRect& room);

// The height of a line of text in the selected font, whatever the text.
int LineHeight(CDC* dc);

// The width of a caption in the selected font where only widths up to `room`
// matter: a wider caption may measure anything from `room` up. A real
// surface measures only as much of a long caption as reaches the room, so
// one of megabytes costs what a short one does; the recording surface, which
// logs what is hidden too, measures every caption whole.
int CaptionWidth(CDC* dc, const QString& caption, int room);

// The caption width whose spacing at the zoom reaches `deviceRoom` pixels.
int UnzoomedRoom(int deviceRoom, double zoom);

// The stock system font's description, to derive a font from.
const LOGFONT& SystemFontDescription();

// List items are written "a, b": an item of more than one character that
// starts with one blank (not two) loses its leading white space; an item that
// starts with two blanks, or a lone blank, keeps them as typed.
QString TrimItem(const QString& item);

// Text is clipped to its rectangle, so an empty or inverted one shows nothing.
void DrawTextIfRoom(CDC* dc, const QString& text, const CRect& rect, unsigned flags);

// Stores a new object in a kit slot and selects it; the old object is
// released only once it is no longer the selected one.
template <class Object>
void ReplaceAndSelect(CDC* dc, std::unique_ptr<Object>& slot, std::unique_ptr<Object> object) {
    dc->SelectObject(object.get());
    slot = std::move(object);
}

// The coloured pictures work through the kit's slots; they put black and
// white objects back before they return.
void ReplaceFillBrush(CDC* dc, COLORREF color);
void ReplaceOutlinePen(CDC* dc, COLORREF color);

// Lines through the points in the current pen.
void DrawPolyline(CDC* dc, std::initializer_list<CPoint> points);

// Bars along the bottom and right edges of a larger control; with both, the
// corner square stays free.
void DrawEmbeddedScrollBars(CDC* dc, const CRect& rect, bool horizontal, bool vertical);
