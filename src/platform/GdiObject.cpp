/*
 * Supplies the stock pens, brushes and fonts as shared objects. The first call of GetStockObject
 * creates all of them, and the function-local statics make sure this happens only once. Callers
 * get raw pointers they must not delete. An unknown id yields null.
 */
#include "platform/GdiObject.h"

#include "platform/Brush.h"
#include "platform/Font.h"
#include "platform/Pen.h"

namespace {

LOGFONT SystemFontDesc() {
    LOGFONT lf;
    // A positive height is a cell height, which ToQFont turns into a 14-pixel em: (16*100+58)/117
    // = 1658/117, truncated to 14.
    lf.lfHeight = 16;
    lf.lfWidth = 10;
    lf.lfWeight = FW_BOLD;
    lf.lfFaceName = QStringLiteral("System");
    return lf;
}

LOGFONT GuiFontDesc() {
    LOGFONT lf;
    // A negative height is the character height, used directly as an 11-pixel em.
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
    lf.lfFaceName = QStringLiteral("MS Shell Dlg");
    return lf;
}

CBrush* HollowBrush() {
    auto* brush = new CBrush;
    brush->CreateHollowBrush();
    return brush;
}

} // namespace

CGdiObject* CGdiObject::GetStockObject(int id) {
    // Created once, kept until the program ends, as the system's stock objects are.
    static CBrush* const whiteBrush = new CBrush(0xFFFFFF);
    static CBrush* const ltGrayBrush = new CBrush(0xC0C0C0);
    static CBrush* const grayBrush = new CBrush(0x808080);
    static CBrush* const dkGrayBrush = new CBrush(0x404040);
    static CBrush* const blackBrush = new CBrush(0x000000);
    // The null brush has the hollow style and colour 0.
    static CBrush* const nullBrush = HollowBrush();
    static CPen* const whitePen = new CPen(PS_SOLID, 1, 0xFFFFFF);
    static CPen* const blackPen = new CPen(PS_SOLID, 1, 0x000000);
    static CPen* const nullPen = new CPen(PS_NULL, 0, 0);
    static CFont* const systemFont = new CFont(SystemFontDesc());
    static CFont* const guiFont = new CFont(GuiFontDesc());

    switch (id) {
    case WHITE_BRUSH: return whiteBrush;
    case LTGRAY_BRUSH: return ltGrayBrush;
    case GRAY_BRUSH: return grayBrush;
    case DKGRAY_BRUSH: return dkGrayBrush;
    case BLACK_BRUSH: return blackBrush;
    case NULL_BRUSH: return nullBrush;
    case WHITE_PEN: return whitePen;
    case BLACK_PEN: return blackPen;
    case NULL_PEN: return nullPen;
    case SYSTEM_FONT: return systemFont;
    case DEFAULT_GUI_FONT: return guiFont;
    default: return nullptr;
    }
}
