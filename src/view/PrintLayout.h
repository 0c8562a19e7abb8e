#pragma once

#include "platform/Geometry.h"

// How the mockup lands on the printed page. The print image is the mockup's
// extent plus a 6-unit margin (so border lines at the right and bottom edges
// stay on the page), drawn at zoom 1 and then scaled by the printer-to-screen
// resolution ratio, shrunk evenly when that does not fit the printable area.
constexpr int kPrintMargin = 6;

struct PrintLayout {
    CSize image;    // the print image in canvas units: extent + 6 each way
    int scale = 1;  // printer dpi / screen dpi, integer division, at least 1
    double shrink = 1.0; // 1, or the factor that fits the page
    CSize onPage;   // the image's size on the page in printer pixels
};

// extent: the largest right and bottom edge of the controls; printable: the
// printable area in printer pixels. A screen resolution not known yet (0 or
// less) counts as 96 dpi, and a printer coarser than the screen prints at
// scale 1 instead of the blank page an integer ratio of 0 would give.
PrintLayout PrintLayoutFor(CSize extent, int printerDpi, int screenDpi, CSize printable);
