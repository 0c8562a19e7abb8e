#pragma once

#include "platform/Brush.h"
#include "platform/Font.h"
#include "platform/Pen.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class CDC;

// The drawing objects and shared pictures every control uses. The objects
// are created on first use and kept while their thread lives: each thread
// has its own, because pictures replace them while they draw, and snapshots
// draw on several threads at once. The zoom is one value for the process.
// Every drawing operation here leaves the outline pen and the fill brush
// selected when it returns.

// Kit lengths scale by this factor; the view keeps it at 1.0.
extern double g_kitZoom;
// Black outline pen while g_kitZoom is 1.0, width trunc(2 x g_kitZoom).
extern thread_local std::unique_ptr<CPen> g_outlinePen;
// Black outline pen while g_kitZoom differs from 1.0, made once at the width of that moment.
extern thread_local std::unique_ptr<CPen> g_outlinePenZoomed;
// White fill brush.
extern thread_local std::unique_ptr<CBrush> g_fillBrush;
// A 4-pixel pen its users re-create in their own colour; the kit never creates it.
extern thread_local std::unique_ptr<CPen> g_widePen;
// The stock system font most recently handed out by TakeSystemFont (not owned).
extern thread_local CFont* g_fontSlot;

// The outline-pen slot for the current g_kitZoom (empty slots are filled by
// SelectOutlineAndFill). Controls that replace the outline pen replace this one.
std::unique_ptr<CPen>& CurrentOutlinePenSlot();

// trunc(length x g_kitZoom).
int KitLength(int length);

void SelectOutlineAndFill(CDC* dc);
void DrawFramedBox(CDC* dc, bool shadow, int l, int t, int r, int b);
void DrawHorzScrollBar(CDC* dc, int l, int t, int r, int b, bool corner, bool embedded);
void DrawVertScrollBar(CDC* dc, int l, int t, int r, int b, bool corner, bool embedded);
void DrawSpinButtons(CDC* dc, int l, int t, int r, int b);
void DrawDropButton(CDC* dc, int l, int t, int r, int b);
void TakeSystemFont(CDC* dc);

// Outlined triangle: from p1 to p2 to p3 and back to p1, in the current pen.
void DrawTriangle(CDC* dc, int x1, int y1, int x2, int y2, int x3, int y3);

QStringList SplitText(const QString& text, const QString& separator);
// Hands the items SplitText gives, in order, to `visit` until it returns
// false, without building the list: a picture stops where its items no
// longer show, however long the text.
void VisitItems(const QString& text, const QString& separator, const std::function<bool(QStringView)>& visit);
int CountText(const QString& text, const QString& separator);
int CountLeadingSpaces(const QString& text);
