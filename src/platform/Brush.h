/*
 * A brush holds only a style and a colour. CDC copies the LOGBRUSH when the brush is selected, and
 * the defaulted equality compares both fields.
 */
#pragma once

#include "platform/GdiObject.h"

enum BrushStyle { BS_SOLID = 0, BS_HOLLOW = 1 };

struct LOGBRUSH {
    int lbStyle = BS_SOLID;
    COLORREF lbColor = 0xFFFFFF;
    friend bool operator==(const LOGBRUSH&, const LOGBRUSH&) = default;
};

class CBrush : public CGdiObject {
public:
    CBrush() : CGdiObject(Kind::Brush) {}
    explicit CBrush(COLORREF color) : CGdiObject(Kind::Brush) { CreateSolidBrush(color); }

    /* Always succeeds; the colour is kept as given, without masking. */
    bool CreateSolidBrush(COLORREF color) {
        m_logBrush = {BS_SOLID, color};
        return true;
    }
    void CreateHollowBrush() { m_logBrush = {BS_HOLLOW, 0}; }
    const LOGBRUSH& GetLogBrush() const { return m_logBrush; }

private:
    LOGBRUSH m_logBrush;
};
