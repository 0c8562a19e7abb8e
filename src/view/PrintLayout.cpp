/*
 * Computes the printed size of the mockup image: the margin is added with saturating sums, the
 * result is scaled by the integer printer-to-screen ratio, then shrunk by the largest overflow of
 * the page.
 */
#include "view/PrintLayout.h"

#include "platform/Numbers.h"

#include <algorithm>

namespace {

constexpr int kFallbackScreenDpi = 96;

} // namespace

PrintLayout PrintLayoutFor(CSize extent, int printerDpi, int screenDpi, CSize printable) {
    PrintLayout layout;
    layout.image = CSize(SaturatedAdd(extent.cx, kPrintMargin), SaturatedAdd(extent.cy, kPrintMargin));
    const int screen = screenDpi > 0 ? screenDpi : kFallbackScreenDpi;
    layout.scale = std::max(printerDpi / screen, 1);
    const double width = TruncToInt(static_cast<double>(layout.image.cx) * layout.scale);
    const double height = TruncToInt(static_cast<double>(layout.image.cy) * layout.scale);
    if (printable.cx > 0 && printable.cy > 0) {
        // An image of 1000×500 at scale 6 is 6000×3000; on a 4800×6000 area the shrink is 1.25 and
        // onPage is 4800×2400. A printable area with no size keeps the shrink at 1.
        layout.shrink = std::max({width / printable.cx, height / printable.cy, 1.0});
    }
    layout.onPage = CSize(TruncToInt(width / layout.shrink), TruncToInt(height / layout.shrink));
    return layout;
}
