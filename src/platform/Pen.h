/*
 * Pen objects keep only a style, a width and a colour as a LOGPEN; creating a pen just stores them
 * and always reports success.
 */
#pragma once

#include "platform/GdiObject.h"

struct LOGPEN {
    int lopnStyle = PS_SOLID;
    int lopnWidth = 0;
    COLORREF lopnColor = 0;
    /* Defaulted equality compares all three fields, so pens differing only in width are unequal. */
    friend bool operator==(const LOGPEN&, const LOGPEN&) = default;
};

class CPen : public CGdiObject {
public:
    CPen() : CGdiObject(Kind::Pen) {}
    CPen(int style, int width, COLORREF color) : CGdiObject(Kind::Pen) { CreatePen(style, width, color); }

    bool CreatePen(int style, int width, COLORREF color) {
        m_logPen = {style, width, color};
        return true;
    }
    const LOGPEN& GetLogPen() const { return m_logPen; }

private:
    LOGPEN m_logPen;
};
